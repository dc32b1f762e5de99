#include "launcher/loader/loader.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/loader/handshake.h"
#include "pc/services/dos.h"

namespace {

// The DOS command tail holds at most 128 bytes: switch, "c ", the path and a carriage return.
constexpr size_t kMaxTail = 128;

void RunBatchFile(const char* batchPath) {
    const char* comspec = pc::dos::GetEnv("COMSPEC");
    // The tail adds "/c " and a carriage return, 4 characters, so the longest path accepted, 123,
    // makes a tail of 127, the most Exec takes.
    if (comspec == nullptr || std::strlen(batchPath) + 5 > kMaxTail) return;
    std::string tail = "/c ";
    tail += batchPath;
    tail += '\r';
    pc::dos::Exec(comspec, tail.c_str());
}

}  // namespace

int RunLoader() {
    const char* self = pc::ProgramPath();
    if (static_cast<signed char>(self[0]) < 'C') {
        std::printf("Run on Hard Disk !\n");
        return 0;
    }

    pc::FarPtr blockAddress;
    auto* block = static_cast<uint8_t*>(pc::AllocBlock(kSharedBlockSize, &blockAddress));
    // The block has room for a short home directory only; the loader goes back to its own copy.
    const std::string homeDir = pc::dos::GetCwd();
    if (homeDir.size() < kHomeDirSize) std::memcpy(block + kHomeDirAt, homeDir.c_str(), homeDir.size() + 1);
    std::memcpy(block + kMagicAt, kMagicText, sizeof kMagicText);
    pc::FarPtr savedVector = ReadVectorA2();
    PutBlockWord(block, kStartKindAt, 0);

    char kernelPath[kPathSize];
    char batchPath[kPathSize];
    MakeKernelPath(kernelPath);
    MakeBatchPath(batchPath);

    int status = 0;
    uint16_t request;
    do {
        WriteVectorA2(blockAddress);
        // A kernel that never gets as far as asking leaves this, so the launcher ends instead of
        // running the previous command again.
        PutBlockWord(block, kRequestAt, kNoRequest);
        std::fflush(stdout);
        const int kernelStatus = pc::dos::Exec(kernelPath, "");
        request = GetBlockWord(block, kRequestAt);
        if (kernelStatus < 0) {
            std::printf("Program not found or Can not run %s\n", kernelPath);
            status = 1;
        } else if (request == kRequestRun) {
            RunBatchFile(batchPath);
            if (!homeDir.empty()) pc::dos::ChDir(homeDir.c_str());
        } else if (request == kRequestQuit) {
            // A kernel that asked to quit has said itself what went wrong, if anything did.
            status = kernelStatus == 0 ? 0 : 1;
        } else {
            std::printf("%s ended with status %d before asking anything; the launcher stops.\n", kernelPath,
                        kernelStatus);
            status = 1;
        }
        WriteVectorA2(savedVector);
        PutBlockWord(block, kStartKindAt, kStartAgain);
    } while (request == kRequestRun);

    pc::dos::Delete(batchPath);
    return status;
}
