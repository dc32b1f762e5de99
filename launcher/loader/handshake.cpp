/*
 * Passes words and a far pointer between loader and kernel, and builds the paths of their files.
 * Each path function picks a directory, and JoinSiblingPath then appends the base name or leaves
 * the result empty.
 */
#include "launcher/loader/handshake.h"

#include <cstring>
#include <string>

#include "pc/host/install.h"

// Assembled byte by byte, so neither the host's byte order nor the alignment of `at` matters.
uint16_t GetBlockWord(const uint8_t* block, size_t at) { return uint16_t(block[at] | block[at + 1] << 8); }

void PutBlockWord(uint8_t* block, size_t at, uint16_t value) {
    block[at] = uint8_t(value & 0xFF);
    block[at + 1] = uint8_t(value >> 8);
}

pc::FarPtr ReadVectorA2() {
    pc::FarPtr p;
    p.off = pc::Peek(0, kVectorA2At);
    p.seg = pc::Peek(0, kVectorA2At + 2);
    return p;
}

void WriteVectorA2(pc::FarPtr p) {
    pc::Poke(0, kVectorA2At, p.off);
    pc::Poke(0, kVectorA2At + 2, p.seg);
}

size_t DirectoryLength(const char* path) {
    size_t end = 0;
    size_t i = 0;
    while (path[i] != 0) {
        char c = path[i];
        if (c == '\\' || c == '/' || c == ':') end = i + 1;
        // Skips the second byte of a two-byte character, which may equal a separator. A lead byte
        // right before the end advances by one, so the terminator is not jumped over.
        i += (uint8_t(c) >= 0x80 && path[i + 1] != 0) ? 2 : 1;
    }
    return end;
}

// Whatever follows the last separator of `programPath` is dropped, so a bare directory must end
// with one. `result` must not overlap the inputs.
void JoinSiblingPath(char* result, const char* programPath, const char* name) {
    size_t dir = DirectoryLength(programPath);
    const char* base = name + DirectoryLength(name);
    size_t baseLength = std::strlen(base);
    // The equal case is refused too, as the terminating zero needs a byte.
    if (dir + baseLength >= kPathSize) {
        result[0] = 0;
        return;
    }
    std::memcpy(result, programPath, dir);
    std::memcpy(result + dir, base, baseLength + 1);
}

void MakeSiblingPath(char* result, const char* name) { JoinSiblingPath(result, pc::ProgramPath(), name); }

namespace {

// `name` in the directory `dir`, or an empty path, which opens nothing, when there is no such
// directory.
void MakePathIn(char* result, const std::string& dir, const char* name) {
    if (dir.empty())
        result[0] = 0;
    else
        JoinSiblingPath(result, dir.c_str(), name);
}

// `name` in the installed directory `dir`, or beside the program when it is not installed.
void MakeInstalledPath(char* result, const std::string& dir, const char* name) {
    if (pc::install::Installed())
        MakePathIn(result, dir, name);
    else
        MakeSiblingPath(result, name);
}

}  // namespace

void MakeKernelPath(char* result) { MakeInstalledPath(result, pc::install::HelperDir(), "TLVKRNL.OVR"); }

void MakeResourcePath(char* result, const char* name) { MakeInstalledPath(result, pc::install::DataDir(), name); }

void MakeDataPath(char* result, const char* name, bool make) {
    MakeInstalledPath(result, pc::install::ConfigDir(make), name);
}

// There is no fallback beside the program: without a session directory the path is empty.
void MakeBatchPath(char* result) { MakePathIn(result, pc::install::SessionDir(), "$TLV$CMD.BAT"); }
