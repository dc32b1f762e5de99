// The combining Hangul font: 8 initial, 4 medial and 4 final variant sets, and the two ways the
// programs compose a syllable from it: the editor's and slide show's engine (byte offsets from
// eight code tables) and the launcher's library (set choice tables by jamo index).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/fontgen/bitmap.h"

namespace fontgen {

constexpr int kInitialSets = 8, kInitials = 20;  // per set: glyph 0 blank, 19 initials
constexpr int kMedialSets = 4, kMedials = 22;    // glyph 0 blank, 21 vowels
constexpr int kFinalSets = 4, kFinals = 28;      // glyph 0 blank, 27 finals

struct HangulFont {
    std::array<Glyph, kInitialSets * kInitials> initial{};
    std::array<Glyph, kMedialSets * kMedials> medial{};
    std::array<Glyph, kFinalSets * kFinals> final{};
};

// The glyphs of one syllable, numbered from the start of the initial, medial and final sets.
struct Components {
    int initial = 0, medial = 0, final = 0;
    bool operator==(const Components&) const = default;
};

// The editor's engine: nothing when the code draws nothing.
std::optional<Components> EngineComponents(uint16_t johab);
// The launcher's library (it always draws something for a syllable code).
Components LauncherComponents(uint16_t johab);

Glyph Compose(const HangulFont& font, const Components& c);

// The Johab code of a modern syllable U+AC00..U+D7A3.
uint16_t JohabOfSyllable(char32_t syllable);
constexpr char32_t kFirstSyllable = 0xAC00;
constexpr int kSyllables = 11172;

// 11,520 bytes: initial, medial, then final sets, glyphs of 32 bytes.
std::vector<uint8_t> HangulBytes(const HangulFont& font);
// Reads the same layout; `bytes` must hold 11,520 bytes.
HangulFont HangulFromBytes(const uint8_t* bytes);

}  // namespace fontgen
