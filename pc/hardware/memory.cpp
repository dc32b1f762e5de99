/*
 * Backs a program's far addresses with host memory: the low 0x500 bytes sit in an array and each
 * allocated block in a mapped memory file. A peek tries the live clock, keyboard and video mode
 * first, then the array, then the blocks. For a child process, SharedBlocks writes as text the
 * vectors that point into blocks, and AdoptShared maps those files at the same linear addresses
 * before it sets the vectors.
 */
#include "pc/hardware/memory.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "pc/hardware/machine.h"

namespace pc {
namespace {

constexpr uint32_t kKeyFlags = 0x417, kKeyHeld = 0x418, kVideoModeByte = 0x449, kTickCount = 0x46C;

// Rounds up to whole 4096-byte pages: 4096 stays, 4097 gives 8192. AllocBlock and AdoptShared must
// round alike, as both map the same file.
size_t PageRound(size_t size) {
    const size_t page = 4096;
    return (size + page - 1) / page * page;
}

}  // namespace

// A vector takes four bytes, low byte first and the offset before the segment: vector 8 lies at
// 0x20 to 0x23, its segment at 0x22.
FarPtr Memory::GetVect(uint8_t n) const {
    const size_t at = n * 4u;
    auto word = [this](size_t i) { return static_cast<uint16_t>(low_[i] | low_[i + 1] << 8); };
    return {word(at + 2), word(at)};
}

void Memory::SetVect(uint8_t n, FarPtr p) {
    const size_t at = n * 4u;
    low_[at] = static_cast<uint8_t>(p.off);
    low_[at + 1] = static_cast<uint8_t>(p.off >> 8);
    low_[at + 2] = static_cast<uint8_t>(p.seg);
    low_[at + 3] = static_cast<uint8_t>(p.seg >> 8);
}

void* Memory::AllocBlock(size_t size, FarPtr* where) {
    // Blocks take whole paragraphs, at least one, so that each base is a multiple of 16 and has a
    // segment with offset 0. With 20 bytes asked at 0x10000, two paragraphs go, `where` gets
    // 1000:0000 and the next block starts at 0x10020.
    const size_t paragraphs = (std::max<size_t>(size, 1) + 15) / 16;
    if (nextFree_ + paragraphs * 16 > detail::kVideoBase) return nullptr;  // conventional memory is full
    Block b;
    b.base = nextFree_;
    b.size = size;
    b.file = MemFile::Create(PageRound(size));
    b.bytes = b.file.Map(PageRound(size));
    if (!b.bytes) return nullptr;
    // Moved on only once the mapping has succeeded, so a failed call uses up no address space.
    nextFree_ += static_cast<uint32_t>(paragraphs * 16);
    if (where) *where = {static_cast<uint16_t>(b.base >> 4), 0};
    blocks_.push_back(std::move(b));
    return blocks_.back().bytes;
}

// The whole range must lie in one block; the size tested is the one asked for, so the padding up
// to the paragraph or page is outside.
Memory::Block* Memory::BlockAt(uint32_t linear, size_t size) {
    for (Block& b : blocks_)
        if (linear >= b.base && linear + size <= b.base + b.size) return &b;
    return nullptr;
}

uint8_t* Memory::BlockBytes(uint32_t linear, size_t size) {
    Block* b = BlockAt(linear, size);
    return b ? b->bytes + (linear - b->base) : nullptr;
}

std::string Memory::SharedBlocks() {
    std::string text;
    for (int n = 0; n < 256; ++n) {
        const FarPtr p = GetVect(static_cast<uint8_t>(n));
        // A zero vector counts as unset. Two vectors into one block give two entries with the same
        // base and name.
        if (p == FarPtr{}) continue;
        const Block* b = BlockAt(Linear(p), 1);
        if (!b) continue;
        char entry[64];
        // For vector 0x60 at 1000:0005 in a 20-byte block at 0x10000 this gives
        // "60:1000:5:10000:14:", and the file's name follows.
        std::snprintf(entry, sizeof entry, "%X:%X:%X:%" PRIX32 ":%zX:", n, p.seg, p.off, b->base, b->size);
        if (!text.empty()) text += ';';
        text += entry + b->file.Name();
    }
    return text;
}

void Memory::AdoptShared(const std::string& text) {
    std::istringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ';');) {
        unsigned n = 0, seg = 0, off = 0;
        uint32_t base = 0;
        size_t size = 0;
        int nameAt = 0;
        // %n is not counted in sscanf's result and is reached only after the last colon, so nameAt
        // still 0 means that the colon before the name was missing.
        if (std::sscanf(entry.c_str(), "%X:%X:%X:%" SCNx32 ":%zx:%n", &n, &seg, &off, &base, &size, &nameAt) < 5 ||
            nameAt == 0 || n > 255 || size == 0)
            continue;
        // A block that an earlier entry mapped is used again, so vectors into one block share one
        // mapping.
        if (!BlockAt(base, size)) {
            Block b;
            b.base = base;
            b.size = size;
            b.file = MemFile::Open(entry.substr(static_cast<size_t>(nameAt)));
            b.bytes = b.file.Map(PageRound(size));
            if (!b.bytes) continue;
            blocks_.push_back(std::move(b));
            // Later allocations of this process must start beyond the adopted block, whatever
            // order the entries come in.
            nextFree_ = std::max(nextFree_, static_cast<uint32_t>(base + (size + 15) / 16 * 16));
        }
        SetVect(static_cast<uint8_t>(n), {static_cast<uint16_t>(seg), static_cast<uint16_t>(off)});
    }
}

// ---- The program's view ------------------------------------------------------------------------

uint8_t detail::PeekMemory(uint32_t a) {
    Machine& m = TheMachine();
    // A read of the count's low byte is how a program watches the clock: it may idle (TickRead).
    if (a == kTickCount) return static_cast<uint8_t>(m.TickRead());
    // The upper three bytes come from TickCount, so reading them lets no time pass.
    if (a > kTickCount && a < kTickCount + 4) return static_cast<uint8_t>(m.TickCount() >> 8 * (a - kTickCount));
    if (a == kKeyFlags) return m.keyboard.Flags();
    if (a == kKeyHeld) return m.keyboard.HeldFlags();
    if (a == kVideoModeByte) return m.videoMode;
    if (a < Memory::kLowEnd) return m.memory.Low(a);
    if (const uint8_t* p = m.memory.BlockBytes(a, 1)) return *p;
    return 0;
}

uint16_t Peek(uint16_t seg, uint16_t off) {
    // The offset wraps within its segment: the high byte of a word at offset 0xFFFF is at offset
    // 0.
    return static_cast<uint16_t>(PeekB(seg, off) | PeekB(seg, static_cast<uint16_t>(off + 1)) << 8);
}

void detail::PokeMemory(uint32_t a, uint8_t value) {
    Machine& m = TheMachine();
    if (a == kKeyFlags) {
        m.keyboard.SetFlags(value);
    } else if (a < Memory::kLowEnd) {
        m.memory.Low(a) = value;
    } else if (uint8_t* p = m.memory.BlockBytes(a, 1)) {
        *p = value;
    }
}

void Poke(uint16_t seg, uint16_t off, uint16_t value) {
    PokeB(seg, off, static_cast<uint8_t>(value));
    PokeB(seg, static_cast<uint16_t>(off + 1), static_cast<uint8_t>(value >> 8));
}

FarPtr GetVect(uint8_t n) { return TheMachine().memory.GetVect(n); }
void SetVect(uint8_t n, FarPtr p) { TheMachine().memory.SetVect(n, p); }

void* AllocBlock(size_t size, FarPtr* where) { return TheMachine().memory.AllocBlock(size, where); }

void* FarToHost(FarPtr p, size_t size) {
    Machine& m = TheMachine();
    const uint32_t a = Linear(p);
    // A direct pointer is given for the interrupt table but not for the BIOS data area, since
    // PeekMemory answers some of those bytes from the machine's state and the array does not hold
    // them.
    if (a + size <= Memory::kBiosData) return &m.memory.Low(a);
    return m.memory.BlockBytes(a, size);
}

}  // namespace pc
