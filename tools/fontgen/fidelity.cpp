/*
 * Scores a font by composing each syllable through a given composer and counting the pixels that
 * differ from the target glyph. The targets are indexed by syllable number, the order in which
 * UnifontSyllables collects them.
 */
#include "tools/fontgen/fidelity.h"

#include <algorithm>

#include "tools/fontgen/sources.h"

namespace fontgen {

std::optional<Components> LauncherComposer(uint16_t johab) { return LauncherComponents(johab); }

Fidelity Measure(const HangulFont& font, Composer compose, const std::vector<Glyph>& targets, int worst) {
    Fidelity f;
    long right = 0;
    std::vector<std::pair<int, int>> wrong;
    for (int s = 0; s < kSyllables; ++s) {
        const auto c = compose(JohabOfSyllable(kFirstSyllable + char32_t(s)));
        // A code the composer rejects counts as all 256 pixels wrong.
        const int d = c ? Distance(Compose(font, *c), targets[s]) : 256;
        right += 256 - d;
        f.exactCount += d == 0;
        wrong.push_back({s, d});
    }
    f.pixelsRight = 100.0 * double(right) / (256.0 * kSyllables);
    f.exact = 100.0 * f.exactCount / kSyllables;
    // The stable sort leaves syllables with equal error in Unicode order, so the list is the same
    // on every run.
    std::stable_sort(wrong.begin(), wrong.end(), [](auto& a, auto& b) { return a.second > b.second; });
    wrong.resize(size_t(std::min<int>(worst, kSyllables)));
    f.worst = wrong;
    return f;
}

tools::Result<std::vector<Glyph>> UnifontSyllables(const Sources& s) {
    std::vector<Glyph> out;
    for (int i = 0; i < kSyllables; ++i) {
        const tools::Result<UnifontGlyph> u = UnifontAt(s.unifont, kFirstSyllable + char32_t(i));
        if (!u) return tools::Fail(u.Error());
        out.push_back(u->glyph);
    }
    return out;
}

}  // namespace fontgen
