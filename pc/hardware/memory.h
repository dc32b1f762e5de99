// Conventional memory as far as programs reach it: the interrupt table, the BIOS data area and
// the blocks made by AllocBlock. A block lives in a memory file, so that a child process can map
// it at the same far address while a vector points into it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/host/memfile.h"
#include "pc/pc.h"

namespace pc {

inline uint32_t Linear(FarPtr p) { return static_cast<uint32_t>(p.seg) * 16 + p.off; }

class Memory {
public:
    static constexpr uint32_t kBiosData = 0x400, kLowEnd = 0x500;

    // The interrupt table and the BIOS data area as stored bytes (0000:0000 to 0050:0000).
    uint8_t& Low(uint32_t linear) { return low_[linear]; }
    FarPtr GetVect(uint8_t n) const;
    void SetVect(uint8_t n, FarPtr p);

    void* AllocBlock(size_t size, FarPtr* where);
    // The host bytes from a linear address on, when `size` of them lie in one block.
    uint8_t* BlockBytes(uint32_t linear, size_t size);

    // The blocks that vectors point into now, as a child finds them in its environment:
    // "VECTOR:SEG:OFF:BASE:SIZE:NAME" entries separated by ';', numbers in hexadecimal.
    std::string SharedBlocks();
    // Maps the blocks a parent shared and points the vectors at them as the parent had them.
    void AdoptShared(const std::string& text);

private:
    struct Block {
        uint32_t base = 0;  // linear address
        size_t size = 0;
        MemFile file;
        uint8_t* bytes = nullptr;
    };
    Block* BlockAt(uint32_t linear, size_t size);

    std::array<uint8_t, kLowEnd> low_{};
    std::vector<Block> blocks_;
    uint32_t nextFree_ = 0x10000;  // where the next block goes: segment 0x1000
};

}  // namespace pc
