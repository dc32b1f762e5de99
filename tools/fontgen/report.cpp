/*
 * Measures how closely the combining Hangul font reproduces Unifont's syllables and draws the
 * fonts for inspection by eye. WriteReport first fetches all target syllables, then has Figures
 * compute the text and the editor's Fidelity, whose list of worst syllables WorstSheet later
 * draws. The sheet functions each size an Image from fixed cell pitches and fill it through
 * GlyphRow, Label and TextLine. Because sizes and drawing steps are separate sums, a changed pitch
 * has to be changed in both.
 */
#include "tools/fontgen/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "tools/fontgen/fidelity.h"
#include "tools/fontgen/image.h"

namespace fontgen {
namespace {

constexpr Rgb kPaper{255, 255, 255}, kInk{0, 0, 0}, kGrid{208, 208, 208}, kLabel{64, 64, 160};
constexpr Rgb kMissing{220, 40, 40}, kExtra{40, 110, 230};
constexpr int kScale = 2;
// Fills four rows of the ten-column sheet of worst syllables.
constexpr int kWorstShown = 40;

constexpr std::string_view kSample[] = {
    "다람쥐 헌 쳇바퀴에 타고파",
    "키스의 고유조건은 입술끼리 만나야 하고 특별한 기술은 필요치 않다",
    "그림 편집기 ZQ2 - 한글/English, 뷁 똠 쌰 꿹 읊",
};

// Decodes UTF-8; the sample text is ours and well formed.
std::u32string Utf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = uint8_t(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: for n = 3 it is 0x3F >> 2 = 0x0F, so
        // 0xEA gives 0xA, and two more bytes add six bits each.
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) c = c << 6 | (uint8_t(s[i + k]) & 0x3F);
        out.push_back(c);
        i += size_t(n);
    }
    return out;
}

void Label(Image& img, const SuiteFonts& f, std::string_view text, int x, int y) {
    for (char c : text) {
        // The English font starts at code 0x20, hence the subtraction. Characters outside the
        // printable range draw nothing but still take their 8 pixels.
        if (c > 0x20 && c < 0x7F) img.Draw(f.english[size_t(c - 0x20)], 8, x, y, kLabel);
        x += 8;
    }
}

// A row of 16x16 glyphs in grid cells.
void GlyphRow(Image& img, const Glyph* glyphs, int n, int x, int y) {
    for (int i = 0; i < n; ++i) {
        // A cell is 18 pixels wide, the glyph and a one-pixel frame on each side, so the glyph
        // itself starts at cx + 1.
        const int cx = x + i * 18;
        img.Box(cx, y, 18, 18, kGrid);
        img.Box(cx + 1, y + 1, 16, 16, kPaper);
        img.Draw(glyphs[i], 16, cx + 1, y + 1, kInk);
    }
}

Image SetsSheet(const SuiteFonts& f) {
    const HangulFont& h = f.hangul;
    // The width fits the longest row, 28 finals; the height fits 8 + 4 + 4 = 16 rows of 22 pixels
    // and three titles that take 20 above and 4 below.
    Image img(64 + 28 * 18 + 8, 16 * 22 + 3 * 24 + 8, kPaper);
    int y = 4;
    const auto part = [&](std::string_view title, const Glyph* glyphs, int sets, int per) {
        Label(img, f, title, 4, y);
        y += 20;
        for (int set = 0; set < sets; ++set) {
            char name[16];
            std::snprintf(name, sizeof name, "set %d", set);
            Label(img, f, name, 4, y + 1);
            // Sets lie one after another in the array, so set 2 of the initials starts at glyph 2
            // * 20 = 40.
            GlyphRow(img, glyphs + set * per, per, 64, y);
            y += 22;
        }
        y += 4;
    };
    part("initial sets", h.initial.data(), kInitialSets, kInitials);
    part("medial sets", h.medial.data(), kMedialSets, kMedials);
    part("final sets", h.final.data(), kFinalSets, kFinals);
    return img;
}

// Each jamo as the engine draws it alone: with fill components around it.
Image JamoSheet(const SuiteFonts& f) {
    std::vector<Glyph> initials, medials, finals;
    // The five-bit medial codes have gaps: 8, 9, 16, 17, 24 and 25 stand for no vowel and are left
    // out.
    constexpr int kMedialCodes[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    const auto draw = [&](int i, int m, int fin) {
        // A Johab code is the top bit and three five-bit fields. Initial 2 with the fill codes,
        // medial 2 and final 1, gives 0x8000 | 0x800 | 0x40 | 1 = 0x8841. The result is
        // dereferenced unchecked, so only codes that have components may be passed.
        return Compose(f.hangul, *EngineComponents(uint16_t(0x8000 | i << 10 | m << 5 | fin)));
    };
    for (int i = 2; i <= 20; ++i) initials.push_back(draw(i, 2, 1));
    for (int m : kMedialCodes) medials.push_back(draw(1, m, 1));
    for (int t = 2; t <= 29; ++t)
        if (t != 18) finals.push_back(draw(1, 2, t));
    Image img(72 + 27 * 18 + 8, 3 * 26 + 8, kPaper);
    Label(img, f, "initials", 4, 5);
    GlyphRow(img, initials.data(), int(initials.size()), 72, 4);
    Label(img, f, "medials", 4, 31);
    GlyphRow(img, medials.data(), int(medials.size()), 72, 30);
    Label(img, f, "finals", 4, 57);
    GlyphRow(img, finals.data(), int(finals.size()), 72, 56);
    return img;
}

// Unifont's glyph of a syllable: the report starts only once every syllable was found there.
Glyph UnifontSyllable(const Unifont& unifont, char32_t c) { return unifont.at(c).glyph; }

// One line of text as the programs draw it: ASCII from the English font, syllables composed.
int TextLine(Image& img, const SuiteFonts& f, std::u32string_view text, int x, int y, const Unifont* unifont) {
    for (char32_t c : text) {
        // Syllables are 16 pixels wide and everything else 8. TextWidth repeats this rule to size
        // the sheet, so the two must change together.
        if (c >= kFirstSyllable && c < kFirstSyllable + kSyllables) {
            const Glyph g =
                unifont ? UnifontSyllable(*unifont, c) : Compose(f.hangul, *EngineComponents(JohabOfSyllable(c)));
            img.Draw(g, 16, x, y, kInk);
            x += 16;
        } else {
            if (c > 0x20 && c < 0x7F) img.Draw(f.english[c - 0x20], 8, x, y, kInk);
            x += 8;
        }
    }
    return x;
}

int TextWidth(std::u32string_view text) {
    int w = 0;
    for (char32_t c : text) w += c >= kFirstSyllable && c < kFirstSyllable + kSyllables ? 16 : 8;
    return w;
}

// Each line composed, and under it Unifont's own syllables.
Image SampleSheet(const Sources& s, const SuiteFonts& f) {
    int width = 0;
    for (std::string_view line : kSample) width = std::max(width, TextWidth(Utf8(line)));
    Image img(16 + width, 8 + int(std::size(kSample)) * 44, kPaper);
    int y = 8;
    for (std::string_view line : kSample) {
        const std::u32string text = Utf8(line);
        TextLine(img, f, text, 8, y, nullptr);
        // The second copy starts 18 pixels down, 2 below the first; the 44-pixel step then leaves
        // 10 before the next pair.
        TextLine(img, f, text, 8, y + 18, &s.unifont);
        y += 44;
    }
    return img;
}

// The worst syllables: Unifont's, ours, and the difference.
Image WorstSheet(const Sources& s, const SuiteFonts& f, const Fidelity& fid) {
    const int columns = 10;
    // Rounds up, so a last row that is only partly filled still gets its space: 40 syllables take
    // 4 rows, 41 would take 5.
    const int rows = (int(fid.worst.size()) + columns - 1) / columns;
    Image img(8 + columns * 60, 8 + rows * 22, kPaper);
    for (size_t i = 0; i < fid.worst.size(); ++i) {
        const char32_t c = kFirstSyllable + char32_t(fid.worst[i].first);
        const Glyph want = UnifontSyllable(s.unifont, c);
        const Glyph got = Compose(f.hangul, *EngineComponents(JohabOfSyllable(c)));
        const int x = 8 + int(i % columns) * 60, y = 4 + int(i / columns) * 22;
        const Glyph both[2] = {want, got};
        GlyphRow(img, both, 2, x, y);
        // The second cell's glyph starts at 18 + 1 = 19. Over our black ink, red marks pixels only
        // Unifont has and blue those only ours has; what stays black is right.
        img.Draw(want & ~got, 16, x + 19, y + 1, kMissing);
        img.Draw(got & ~want, 16, x + 19, y + 1, kExtra);
    }
    return img;
}

// The launcher's English and special fonts, 32 glyphs a row by code; the editor's fonts are
// their codes 0x20..0x7F and 0x80..0xFF.
Image SymbolsSheet(const SuiteFonts& f) {
    Image img(8 + 32 * 18 + 8 + 32 * 10, 8 + 8 * 18, kPaper);
    for (int c = 0; c < 256; ++c) {
        const int x = 8 + (c % 32) * 18, y = 4 + (c / 32) * 18;
        GlyphRow(img, &f.launcherSpecial[size_t(c)], 1, x, y);
        // The 8-pixel font stands to the right of the 32 special cells, 8 + 576 + 8 = 592 pixels
        // in, with a pitch of 10 for its narrower cells.
        const int ex = 8 + 32 * 18 + 8 + (c % 32) * 10;
        img.Box(ex, y, 10, 18, kGrid);
        img.Box(ex + 1, y + 1, 8, 16, kPaper);
        img.Draw(f.pcEnglish[size_t(c)], 8, ex + 1, y + 1, kInk);
    }
    return img;
}

std::string Figures(const SuiteFonts& f, const std::vector<Glyph>& targets, Fidelity* editor) {
    *editor = Measure(f.hangul, EngineComponents, targets, kWorstShown);
    // The launcher picks its components by its own rules, so the same glyphs are measured a second
    // time; the editor and the slide show share one result.
    const Fidelity launcher = Measure(f.hangul, LauncherComposer, targets, kWorstShown);
    std::string out =
        "Combining Hangul fonts composed against GNU Unifont's 11,172 precomposed syllables\n\n"
        "font          drawn by                  pixels right   syllables exact\n";
    const auto row = [&](const char* font, const char* by, const Fidelity& fid) {
        char line[128];
        std::snprintf(line, sizeof line, "%-13s %-25s %8.3f %%   %6.2f %% (%d)\n", font, by, fid.pixelsRight, fid.exact,
                      fid.exactCount);
        out += line;
    };
    row("ORRA_HAN.DFT", "the editor (compiled in)", *editor);
    row("MELL_HAN.DFT", "the slide show", *editor);
    row("hangul.fnt", "the launcher", launcher);
    // Measured again with room for every syllable, because the spread below needs the wrong-pixel
    // count of each and not just of the worst 40.
    const Fidelity all = Measure(f.hangul, EngineComponents, targets, kSyllables);
    int within[4] = {};  // 0, 1..4, 5..16, more pixels wrong
    for (const auto& [syllable, wrong] : all.worst) within[wrong == 0 ? 0 : wrong <= 4 ? 1 : wrong <= 16 ? 2 : 3]++;
    char spread[160];
    std::snprintf(spread, sizeof spread,
                  "\nsyllables by pixels wrong: none %.2f %%, 1-4 %.2f %%, 5-16 %.2f %%, more %.2f %%\n",
                  100.0 * within[0] / kSyllables, 100.0 * within[1] / kSyllables, 100.0 * within[2] / kSyllables,
                  100.0 * within[3] / kSyllables);
    out += spread;
    out += "\nworst syllables (pixels wrong):";
    for (size_t i = 0; i < editor->worst.size() && i < 12; ++i) {
        const char32_t c = kFirstSyllable + char32_t(editor->worst[i].first);
        // A syllable is three bytes of UTF-8: 1110xxxx 10xxxxxx 10xxxxxx.
        char item[48];
        // For U+AC00 the three bytes are 0xE0 | 0xA = 0xEA, 0x80 | 0x30 = 0xB0 and 0x80.
        std::snprintf(item, sizeof item, " %c%c%c U+%04X %d", char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)),
                      char(0x80 | (c & 0x3F)), unsigned(c), editor->worst[i].second);
        out += item;
        out += i + 1 < 12 ? "," : "\n";
    }
    return out;
}

}  // namespace

tools::Result<std::string> WriteReport(const Sources& s, const SuiteFonts& f, const std::string& dir) {
    // This comes before any drawing because the sheets look syllables up in Unifont without
    // handling a missing one.
    const tools::Result<std::vector<Glyph>> targets = UnifontSyllables(s);
    if (!targets) return tools::Fail(targets.Error());
    Fidelity editor;
    const std::string text = Figures(f, *targets, &editor);
    std::ofstream out(dir + "/fidelity.txt");
    out << text;
    // Closing flushes the buffer, so a write that fails only then is still seen by the test below.
    out.close();
    if (!out) return tools::Fail("cannot write " + dir + "/fidelity.txt");
    // WorstSheet needs `editor` as filled in by Figures, so the sheets are made after the text.
    const std::pair<const char*, Image> sheets[] = {
        {"hangul-sets.png", SetsSheet(f)},        {"hangul-jamo.png", JamoSheet(f)},
        {"hangul-sample.png", SampleSheet(s, f)}, {"hangul-worst.png", WorstSheet(s, f, editor)},
        {"symbols.png", SymbolsSheet(f)},
    };
    for (const auto& [name, sheet] : sheets)
        if (tools::Result<> saved = sheet.Scaled(kScale).WritePng(dir + "/" + name); !saved)
            return tools::Fail(saved.Error());
    return text;
}

}  // namespace fontgen
