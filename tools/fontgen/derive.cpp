#include "tools/fontgen/derive.h"

namespace fontgen {
namespace {

enum Part { kInitial, kMedial, kFinal };

// How the pixels of one part's glyphs are chosen from the syllables drawn with them.
struct Rule {
    // A pixel is on for a group of syllables when at least this share of them want it ...
    double share;
    // ... the syllables grouped by their vowel (true) or all in one group (false) ...
    bool byVowel;
    // ... not counting strokes that only continue the ink of the other two components.
    bool detached;
};

// A vowel pixel is kept only where nearly all its syllables have it, so that no piece of the
// consonants around it (which differ from syllable to syllable) creeps in. The consonants are
// judged vowel by vowel: Unifont draws a consonant alike before one vowel, and the variant that
// most vowels of the set agree on wins. A final does not take over the lengthened vowel strokes
// Unifont draws above short finals.
constexpr Rule kRules[3] = {
    {0.5, true, false},   // initial
    {0.9, false, false},  // medial
    {0.5, true, true},    // final
};

constexpr int kGlyphsPerSet[3] = {kInitials, kMedials, kFinals};
constexpr int kSets[3] = {kInitialSets, kMedialSets, kFinalSets};
constexpr int kRounds = 50;

struct Problem {
    const std::vector<Glyph>& target;
    std::vector<Components> uses;            // per syllable
    std::vector<std::vector<int>> users[3];  // per part and glyph: the syllables drawn with it
};

Glyph& At(HangulFont& f, Part part, int g) {
    return part == kInitial ? f.initial[g] : part == kMedial ? f.medial[g] : f.final[g];
}

int GlyphOf(const Components& c, Part part) {
    return part == kInitial ? c.initial : part == kMedial ? c.medial : c.final;
}

Glyph Others(const HangulFont& f, const Components& c, Part part) {
    Glyph g;
    if (part != kInitial) g = g | f.initial[c.initial];
    if (part != kMedial) g = g | f.medial[c.medial];
    if (part != kFinal) g = g | f.final[c.final];
    return g;
}

// The target's ink left to this component, less the strokes connected to the others' ink.
Glyph Detached(const Glyph& rest, const Glyph& covered) {
    Glyph attached = rest & Grown(covered);
    for (;;) {
        const Glyph next = rest & Grown(attached);
        if (next == attached) return rest & ~attached;
        attached = next;
    }
}

// Pixels that the other components cover in every syllable are the fallback's.
Glyph Decide(const Problem& p, const HangulFont& f, Part part, int g, const Glyph& fallback) {
    const Rule& rule = kRules[part];
    struct Tally {
        int on[256] = {}, off[256] = {};
    };
    std::vector<Tally> groups(rule.byVowel ? 21 : 1);
    for (int s : p.users[part][g]) {
        Tally& t = groups[rule.byVowel ? s / 28 % 21 : 0];
        const Glyph others = Others(f, p.uses[s], part);
        const Glyph& want = p.target[s];
        Glyph own = want & ~others;
        if (rule.detached) own = Detached(own, want & others);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (others.At(x, y)) continue;
                (own.At(x, y) ? t.on : t.off)[y * 16 + x]++;
            }
    }
    Glyph out;
    for (int i = 0; i < 256; ++i) {
        int yes = 0, no = 0;
        for (const Tally& t : groups) {
            const int n = t.on[i] + t.off[i];
            (t.on[i] > t.off[i] && t.on[i] >= rule.share * n ? yes : no) += n;
        }
        const bool ink = yes + no == 0 ? fallback.At(i % 16, i / 16) : yes > no;
        if (ink) out.Set(i % 16, i / 16, true);
    }
    return out;
}

// Sets 0 and 2 of the medials serve only the fill initial, ㄱ and ㅋ; tying each of their vowels
// to the same vowel of set 1 or 3 keeps ㄱ's strokes out of them, since a vowel typed alone is
// drawn from set 0. That vowel is also what they show where ㄱ and ㅋ always cover them.
bool Tied(int g) { return g / kMedials == 0 || g / kMedials == 2; }
const Glyph& Counterpart(const HangulFont& f, int g) { return f.medial[g + kMedials]; }

Glyph MedialBound(const HangulFont& f, int g) { return Tied(g) ? Grown(Counterpart(f, g)) : ~Glyph{}; }

bool Update(const Problem& p, HangulFont& f, Part part, int g) {
    if (g % kGlyphsPerSet[part] == 0) return false;  // glyph 0 of every set stays blank
    const bool tied = part == kMedial && Tied(g);
    Glyph next = Decide(p, f, part, g, tied ? Counterpart(f, g) : Glyph{});
    if (part == kMedial) next = next & MedialBound(f, g);
    Glyph& cur = At(f, part, g);
    const bool changed = !(cur == next);
    cur = next;
    return changed;
}

bool UpdateMedials(const Problem& p, HangulFont& f) {
    bool changed = false;
    for (int set : {1, 3, 0, 2})
        for (int v = 1; v < kMedials; ++v) changed |= Update(p, f, kMedial, set * kMedials + v);
    return changed;
}

bool UpdateConsonants(const Problem& p, HangulFont& f) {
    bool changed = false;
    for (int g = 0; g < kFinalSets * kFinals; ++g) changed |= Update(p, f, kFinal, g);
    for (int g = 0; g < kInitialSets * kInitials; ++g) changed |= Update(p, f, kInitial, g);
    return changed;
}

void RemoveIsolated(Glyph& g) { g = g & ~Isolated(g); }

}  // namespace

tools::Result<HangulFont> DeriveHangul(const std::vector<Glyph>& syllables) {
    if (syllables.size() != size_t(kSyllables)) return tools::Fail("need the 11,172 syllables");
    Problem p{syllables, {}, {}};
    for (Part part : {kInitial, kMedial, kFinal}) p.users[part].resize(size_t(kSets[part] * kGlyphsPerSet[part]));
    for (int s = 0; s < kSyllables; ++s) {
        const Components c = *EngineComponents(JohabOfSyllable(kFirstSyllable + char32_t(s)));
        p.uses.push_back(c);
        for (Part part : {kInitial, kMedial, kFinal}) p.users[part][GlyphOf(c, part)].push_back(s);
    }

    HangulFont f;
    UpdateMedials(p, f);
    for (int round = 0; round < kRounds; ++round) {
        const bool consonants = UpdateConsonants(p, f);
        const bool medials = UpdateMedials(p, f);
        if (!consonants && !medials) break;
    }

    for (Glyph& g : f.initial) RemoveIsolated(g);
    for (Glyph& g : f.final) RemoveIsolated(g);
    for (Glyph& g : f.medial) RemoveIsolated(g);
    for (int g = 0; g < kMedialSets * kMedials; ++g) {
        f.medial[g] = f.medial[g] & MedialBound(f, g);
        RemoveIsolated(f.medial[g]);
    }
    for (int g = 0; g < kInitialSets * kInitials; ++g)
        if (g % kInitials && f.initial[g].Empty()) return tools::Fail("an initial came out empty");
    for (int g = 0; g < kFinalSets * kFinals; ++g)
        if (g % kFinals && f.final[g].Empty()) return tools::Fail("a final came out empty");
    return f;
}

}  // namespace fontgen
