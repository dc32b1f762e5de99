// What the fuzzing harnesses share. Each harness is one file that defines LLVMFuzzerTestOneInput
// and feeds its input to the project's own parsing code, the way a program meets such a file.
// Parsers that read through pc/'s DOS layer get the input as a file on a drive C: of the
// process's own, which is also the current directory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The host directory that is drive C:'s root, made when first asked for and removed at exit.
const std::string& Drive();
// Empties the drive and starts a fresh headless machine with this key script (the end of the
// script throws pc::testing::Ended, as does pc::Exit), with the graphics screen open when asked.
void Start(const char* keys, bool graphics);
// Writes a file of the drive.
void Put(const char* name, const uint8_t* data, size_t size);

// A promise of the code under test that the input broke: the fuzzer keeps the input.
[[noreturn]] void Broken(const char* what, const char* file, int line);

}  // namespace fuzz

#define FUZZ_EXPECT(condition) ((condition) ? void(0) : ::fuzz::Broken(#condition, __FILE__, __LINE__))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
