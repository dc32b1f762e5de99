#include "tools/fontgen/symbols.h"

#include <string_view>

namespace fontgen {
namespace {

// The special glyphs by group; every group is KS X 1001 except ░ ▓ █.
constexpr std::u32string_view kSpecialChars =
    U"☆★○●◎◇◆□■△▲▽▼◁◀▷▶◈▣◐◑⊙♨☏☎☜☞♩♪♬♭※"  // pictographs and shapes
    U"♤♠♡♥♧♣♂♀"                          // card suits and signs
    U"→←↑↓↔↕↗↙↖↘⇒⇔"                      // arrows
    U"─│┌┐┘└├┬┤┴┼━┃┏┓┛┗┣┳┫┻╋"            // box-drawing pieces
    U"░▒▓█▤▥▨▧▦▩"                        // shading
    U"αβγδεθλμπστφψωΓΔΘΛΠΣΦΩ"            // Greek letters
    U"±×÷≠≤≥∞∴∵√∫∪∩°℃"                   // mathematical signs
    U"日月火水木金土";                   // the days of the week

constexpr std::u32string_view kLauncherExtraChars =
    U"ⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ"          // Roman numerals
    U"①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮"               // circled numbers
    U"⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽⑾⑿⒀⒁⒂"               // numbers in parentheses
    U"ⓐⓑⓒⓓⓔⓕⓖⓗⓘⓙⓚⓛⓜⓝⓞⓟⓠⓡⓢⓣⓤⓥⓦⓧⓨⓩ"    // circled letters
    U"㉠㉡㉢㉣㉤㉥㉦㉧㉨㉩㉪㉫㉬㉭"  // circled jamo
    U"㉮㉯㉰㉱㉲㉳㉴㉵㉶㉷㉸㉹㉺㉻"  // circled syllables
    U"〈〉《》「」『』【】〔〕"      // brackets
    U"½⅓⅔¼¾⅛⅜⅝"                      // fractions
    U"‘’“”";                         // quotation marks
static_assert(kSpecialChars.size() == 128 && kLauncherExtraChars.size() == 128);

// The IBM PC character set: the pictures of the control codes, ASCII, then the upper half.
constexpr std::u32string_view kPcChars =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kPcChars.size() == 256);

bool IsBlockElement(char32_t c) { return c >= 0x2580 && c <= 0x259F; }
bool IsBoxDrawing(char32_t c) { return c >= 0x2500 && c <= 0x257F; }

// Batang draws box pieces 14 rows high; running their vertical strokes on to the bottom of the
// cell lets them join the piece in the next text row.
Glyph JoinDown(Glyph g) {
    int last = 15;
    while (last > 0 && g.rows[last] == 0) --last;
    if (last < 12) return g;  // the piece does not go down
    const uint16_t strokes = g.rows[last] & g.rows[last - 1];
    for (int y = last + 1; y < 16; ++y) g.rows[y] = strokes;
    return g;
}

tools::Result<Glyph> NarrowGlyph(const Sources& s, char32_t c) {
    const tools::Result<UnifontGlyph> u = UnifontAt(s.unifont, c);
    if (!u) return tools::Fail(u.Error());
    if (u->width != 8) return tools::Fail("Unifont's glyph for an 8-pixel font is 16 pixels wide");
    return u->glyph;
}

// The glyphs of `count` characters, character k given by `of(k)`, from glyph `first` on.
template <typename Of>
tools::Result<std::vector<Glyph>> Glyphs(size_t size, size_t first, size_t count, Of of) {
    std::vector<Glyph> out(size);
    for (size_t k = first; k < first + count; ++k) {
        const tools::Result<Glyph> g = of(k);
        if (!g) return tools::Fail(g.Error());
        out[k] = *g;
    }
    return out;
}

tools::Result<std::vector<Glyph>> Symbols(const Sources& s, std::u32string_view chars) {
    return Glyphs(chars.size(), 0, chars.size(), [&](size_t k) { return SymbolGlyph(s, chars[k]); });
}

}  // namespace

tools::Result<Glyph> SymbolGlyph(const Sources& s, char32_t c) {
    if (const uint16_t ks = KsCode(c)) {
        const auto it = s.batang.find(ks);
        if (it != s.batang.end()) return IsBoxDrawing(c) ? JoinDown(it->second) : it->second;
    }
    const tools::Result<UnifontGlyph> u = UnifontAt(s.unifont, c);
    if (!u) return tools::Fail(u.Error());
    if (u->width == 16) return u->glyph;
    Glyph g;
    for (int y = 0; y < 16; ++y) {
        const uint16_t left = u->glyph.rows[y] & 0xFF00;
        // A shading pattern repeats across the cell; any other narrow sign sits in its middle.
        g.rows[y] = IsBlockElement(c) ? uint16_t(left | left >> 8) : uint16_t(left >> 4);
    }
    return g;
}

tools::Result<std::vector<Glyph>> EnglishFont(const Sources& s) {
    return Glyphs(96, 1, 0x7F - 0x21, [&](size_t k) { return NarrowGlyph(s, char32_t(0x20 + k)); });
}

tools::Result<std::vector<Glyph>> PcEnglishFont(const Sources& s) {
    return Glyphs(256, 1, 255, [&](size_t k) { return NarrowGlyph(s, kPcChars[k]); });
}

tools::Result<std::vector<Glyph>> SpecialFont(const Sources& s) { return Symbols(s, kSpecialChars); }

tools::Result<std::vector<Glyph>> LauncherSpecialFont(const Sources& s) {
    tools::Result<std::vector<Glyph>> out = Symbols(s, kLauncherExtraChars);
    if (!out) return out;
    const tools::Result<std::vector<Glyph>> shared = SpecialFont(s);
    if (!shared) return shared;
    out->insert(out->end(), shared->begin(), shared->end());
    return out;
}

}  // namespace fontgen
