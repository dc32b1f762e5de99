// Screen areas as picture records: the size, reading an area and putting one back.
#include <cstdlib>
#include <utility>

#include "bgi/internal.h"

namespace bgi {
namespace {

using detail::Op;

constexpr int kHeaderSize = 4;
constexpr int kPlaneOrder[4] = {3, 2, 1, 0};

// Rounds up to whole bytes: 10 pixels need 2.
int BytesPerPlaneRow(int width) { return (width + 7) / 8; }

// The bits of the last byte of a plane row that belong to the picture.
uint8_t LastByteMask(int width) { return static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8)); }

void PutWord(uint8_t* at, int value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// The word is signed: 0xFFFF reads as -1, which putimage turns into a size of 0.
int GetSignedWord(const uint8_t* at) { return static_cast<int16_t>(at[0] | at[1] << 8); }

struct PutMode {
    Op op;
    bool invert;
};
// Indexed by the putimage operation, so the order must follow COPY_PUT to NOT_PUT. NOT_PUT is a
// copy of inverted bits.
constexpr PutMode kPutModes[] = {
    {Op::Copy, false},  // COPY_PUT
    {Op::Xor, false},   // XOR_PUT
    {Op::Or, false},    // OR_PUT
    {Op::And, false},   // AND_PUT
    {Op::Copy, true},   // NOT_PUT
};

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    // The corners may come in either order; the wider type keeps the difference of extreme
    // coordinates from overflowing.
    const long long width = std::llabs(static_cast<long long>(right) - left) + 1;
    const long long height = std::llabs(static_cast<long long>(bottom) - top) + 1;
    // The 6 is the header plus the spare bytes. A 40x40 area takes 6 + 40 * 4 * 5 = 806 bytes.
    return static_cast<unsigned>(6 + height * 4 * ((width + 7) / 8));
}

void getimage(int left, int top, int right, int bottom, void* record) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int width = right - left + 1, height = bottom - top + 1;
    const int bytes = BytesPerPlaneRow(width);
    // For a width of 10 the mask is 0xC0, the top two bits; for 16 it is 0xFF.
    const uint8_t lastMask = LastByteMask(width);
    auto* out = static_cast<uint8_t*>(record);
    PutWord(out, width - 1);
    PutWord(out + 2, height - 1);
    out += kHeaderSize;
    for (int y = top; y <= bottom; ++y)
        for (int plane : kPlaneOrder)
            for (int j = 0; j < bytes; ++j) {
                // The area may start at any pixel, so GetBits realigns the bits. The mask then
                // zeroes the pixels right of the area.
                const uint8_t bits = detail::GetBits(plane, left + 8 * j, y);
                *out++ = j == bytes - 1 ? bits & lastMask : bits;
            }
}

void putimage(int left, int top, const void* record, int op) {
    // Checked first because op indexes the table below.
    if (op < COPY_PUT || op > NOT_PUT) {
        detail::Fail(grError);
        return;
    }
    const PutMode mode = kPutModes[op];
    const auto* in = static_cast<const uint8_t*>(record);
    const int width = GetSignedWord(in) + 1, height = GetSignedWord(in + 2) + 1;
    if (width <= 0 || height <= 0) return;
    const int bytes = BytesPerPlaneRow(width);
    const uint8_t lastMask = LastByteMask(width);
    in += kHeaderSize;
    for (int row = 0; row < height; ++row)
        for (int plane : kPlaneOrder)
            for (int j = 0; j < bytes; ++j) {
                const uint8_t bits = mode.invert ? static_cast<uint8_t>(~*in) : *in;
                // The input advances even for bytes that fall off the screen, which keeps the
                // record in step with the clipped picture.
                ++in;
                // The mask also keeps out the padding bits, which NOT_PUT has turned to ones.
                detail::PutBits(plane, left + 8 * j, top + row, bits, j == bytes - 1 ? lastMask : 0xFF, mode.op);
            }
    detail::Changed();
}

}  // namespace bgi
