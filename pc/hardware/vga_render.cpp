// The planes to 0xAARRGGBB pixels, a band of rows at a time. Both converters first turn plane
// bits into 4-bit colour indices with the same bit-merging steps, eight plane bytes (64 pixels)
// or sixteen (128 pixels) at once, then look the indices up: two pixels a lookup in a table of
// pairs, or 32 pixels at once with byte shuffles over the colours' channels.
#include "pc/hardware/vga_render.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define PC_VGA_AVX2 1
#endif

namespace pc::render {
namespace {

constexpr int kBytesPerRow = 80;

// Swaps the bits of `hi` shifted right by `shift` with the bits of `lo` where `mask` has a 1:
// one step of turning four planes into pixels of four bits.
template <typename Word, typename Ops>
void Merge(Word& hi, Word& lo, int shift, Word mask, Ops ops) {
    const Word t = ops.And(ops.Xor(ops.Right(hi, shift), lo), mask);
    lo = ops.Xor(lo, t);
    hi = ops.Xor(hi, ops.Left(t, shift));
}

// Planes 0..3 in a, b, c, d become, for each byte position k (pixels 8k..8k+7), a byte of two
// colour indices (left pixel in the high nibble): d pixels 0-1, b 2-3, c 4-5, a 6-7.
template <typename Word, typename Ops>
void PlanesToNibbles(Word& a, Word& b, Word& c, Word& d, Word m1, Word m2, Word m4, Ops ops) {
    Merge(a, b, 1, m1, ops);
    Merge(c, d, 1, m1, ops);
    Merge(b, d, 2, m2, ops);
    Merge(a, c, 2, m2, ops);
    Merge(c, d, 4, m4, ops);
    Merge(a, b, 4, m4, ops);
}

struct ScalarOps {
    static uint64_t And(uint64_t x, uint64_t y) { return x & y; }
    static uint64_t Xor(uint64_t x, uint64_t y) { return x ^ y; }
    static uint64_t Right(uint64_t x, int n) { return x >> n; }
    static uint64_t Left(uint64_t x, int n) { return x << n; }
};

}  // namespace

void Portable(const Planes& planes, const Colours& colours, uint32_t* out, size_t pitch, int rows) {
    static_assert(std::endian::native == std::endian::little, "plane bytes are read eight at a time");
    // Two pixels per lookup: the byte of two indices (left pixel high) names both colours.
    std::array<uint64_t, 256> pairs;
    for (int i = 0; i < 256; ++i) pairs[i] = colours[i >> 4] | uint64_t{colours[i & 15]} << 32;
    for (int y = 0; y < rows; ++y, out += pitch) {
        const size_t row = static_cast<size_t>(y) * kBytesPerRow;
        for (int i = 0; i < kBytesPerRow; i += 8) {
            uint64_t a, b, c, d;
            std::memcpy(&a, planes[0] + row + i, 8);
            std::memcpy(&b, planes[1] + row + i, 8);
            std::memcpy(&c, planes[2] + row + i, 8);
            std::memcpy(&d, planes[3] + row + i, 8);
            PlanesToNibbles(a, b, c, d, uint64_t{0x5555555555555555}, uint64_t{0x3333333333333333},
                            uint64_t{0x0F0F0F0F0F0F0F0F}, ScalarOps{});
            uint32_t* pixel = out + i * 8;
            for (int k = 0; k < 8; ++k, pixel += 8) {
                const int s = 8 * k;
                const uint64_t eight[4] = {pairs[d >> s & 0xFF], pairs[b >> s & 0xFF], pairs[c >> s & 0xFF],
                                           pairs[a >> s & 0xFF]};
                std::memcpy(pixel, eight, sizeof eight);
            }
        }
    }
}

#ifdef PC_VGA_AVX2

namespace {

struct VectorOps {
    static __m128i And(__m128i x, __m128i y) { return _mm_and_si128(x, y); }
    static __m128i Xor(__m128i x, __m128i y) { return _mm_xor_si128(x, y); }
    static __m128i Right(__m128i x, int n) { return _mm_srli_epi64(x, n); }
    static __m128i Left(__m128i x, int n) { return _mm_slli_epi64(x, n); }
};

// The colour tables, one byte per colour index and channel, in both halves of a vector.
struct ColourTables {
    __m256i blue, green, red, alpha;
};

__attribute__((target("avx2"))) inline __m256i BothHalves(const std::array<uint8_t, 16>& bytes) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())));
}

// 32 colour indices (one per byte, pixels left to right, in two halves) to 32 pixels.
__attribute__((target("avx2"))) inline void Emit(__m128i first, __m128i second, const ColourTables& t, uint32_t* out) {
    // The unpacking below works within each half of the vector; with the indices in this order
    // its four results are the pixels 0-7, 8-15, 16-23 and 24-31.
    const __m256i index =
        _mm256_permutevar8x32_epi32(_mm256_set_m128i(second, first), _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    const __m256i b = _mm256_shuffle_epi8(t.blue, index), g = _mm256_shuffle_epi8(t.green, index);
    const __m256i r = _mm256_shuffle_epi8(t.red, index), a = _mm256_shuffle_epi8(t.alpha, index);
    const __m256i bgLow = _mm256_unpacklo_epi8(b, g), bgHigh = _mm256_unpackhi_epi8(b, g);
    const __m256i raLow = _mm256_unpacklo_epi8(r, a), raHigh = _mm256_unpackhi_epi8(r, a);
    auto* v = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(v + 0, _mm256_unpacklo_epi16(bgLow, raLow));
    _mm256_storeu_si256(v + 1, _mm256_unpackhi_epi16(bgLow, raLow));
    _mm256_storeu_si256(v + 2, _mm256_unpacklo_epi16(bgHigh, raHigh));
    _mm256_storeu_si256(v + 3, _mm256_unpackhi_epi16(bgHigh, raHigh));
}

// Sixteen bytes of index pairs (32 pixels) to 32 pixels.
__attribute__((target("avx2"))) inline void EmitPairs(__m128i pairs, const ColourTables& t, uint32_t* out) {
    const __m128i low = _mm_set1_epi8(0x0F);
    const __m128i left = _mm_and_si128(_mm_srli_epi16(pairs, 4), low), right = _mm_and_si128(pairs, low);
    Emit(_mm_unpacklo_epi8(left, right), _mm_unpackhi_epi8(left, right), t, out);
}

__attribute__((target("avx2"))) void Avx2Frame(const Planes& planes, const Colours& colours, uint32_t* out,
                                               size_t pitch, int rows) {
    std::array<std::array<uint8_t, 16>, 4> channels;
    for (int k = 0; k < 16; ++k)
        for (int ch = 0; ch < 4; ++ch) channels[ch][k] = static_cast<uint8_t>(colours[k] >> (8 * ch));
    const ColourTables tables = {BothHalves(channels[0]), BothHalves(channels[1]), BothHalves(channels[2]),
                                 BothHalves(channels[3])};
    const __m128i m1 = _mm_set1_epi8(0x55), m2 = _mm_set1_epi8(0x33), m4 = _mm_set1_epi8(0x0F);
    auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (int y = 0; y < rows; ++y, out += pitch) {
        const size_t row = static_cast<size_t>(y) * kBytesPerRow;
        for (int i = 0; i < kBytesPerRow; i += 16) {
            __m128i a = load(planes[0] + row + i), b = load(planes[1] + row + i);
            __m128i c = load(planes[2] + row + i), d = load(planes[3] + row + i);
            PlanesToNibbles(a, b, c, d, m1, m2, m4, VectorOps{});
            // Put the pairs back in pixel order: d b c a for each byte position.
            const __m128i dbLow = _mm_unpacklo_epi8(d, b), caLow = _mm_unpacklo_epi8(c, a);
            const __m128i dbHigh = _mm_unpackhi_epi8(d, b), caHigh = _mm_unpackhi_epi8(c, a);
            uint32_t* pixel = out + i * 8;
            EmitPairs(_mm_unpacklo_epi16(dbLow, caLow), tables, pixel);
            EmitPairs(_mm_unpackhi_epi16(dbLow, caLow), tables, pixel + 32);
            EmitPairs(_mm_unpacklo_epi16(dbHigh, caHigh), tables, pixel + 64);
            EmitPairs(_mm_unpackhi_epi16(dbHigh, caHigh), tables, pixel + 96);
        }
    }
}

}  // namespace

bool Avx2(const Planes& planes, const Colours& colours, uint32_t* out, size_t pitch, int rows) {
    if (!__builtin_cpu_supports("avx2")) return false;
    Avx2Frame(planes, colours, out, pitch, rows);
    return true;
}

#else

bool Avx2(const Planes&, const Colours&, uint32_t*, size_t, int) { return false; }

#endif

}  // namespace pc::render
