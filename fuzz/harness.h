// What the fuzzing harnesses share. Each harness is one file that defines LLVMFuzzerTestOneInput
// and feeds its input to the project's own parsing code, the way a program meets such a file.
// Parsers that read through pc/'s DOS layer get the input as a file on a drive C: of the
// process's own, which is also the current directory.
//
// The machine is set up once per process, at the first input, and kept: an input costs what its
// own code does, not a new machine. What only draws (a frame, a panel, a screen of tiles) is left
// out wherever the file's contents cannot change it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The host directory that is drive C:'s root, made when first asked for and removed at exit.
const std::string& Drive();
// Begins an input on the process's machine: headless, in virtual time, with the files the last
// input left removed from the drive, the DOS layer's handles and current directories forgotten,
// and the screen in graphics mode or in text mode as asked (its registers as a mode set leaves
// them). Without keys the key script is empty: a wait for a key throws pc::testing::Ended, as
// pc::Exit does. Keys start a machine of their own for the input.
void Start(bool graphics, const char* keys = "");
// Writes a file of the drive.
void Put(const char* name, const uint8_t* data, size_t size);

// A promise of the code under test that the input broke: the fuzzer keeps the input.
[[noreturn]] void Broken(const char* what, const char* file, int line);

}  // namespace fuzz

#define FUZZ_EXPECT(condition) ((condition) ? void(0) : ::fuzz::Broken(#condition, __FILE__, __LINE__))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
