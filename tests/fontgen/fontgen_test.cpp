// The generated fonts: their files, layouts, composition fidelity and cleanliness, and the
// readers and checks the generator is made of.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hangul/orra_font_data.h"
#include "tests/support/run.h"
#include "tests/support/workdir.h"
#include "tools/fontgen/charset.h"
#include "tools/fontgen/fidelity.h"
#include "tools/fontgen/hangul.h"
#include "tools/fontgen/hanja.h"
#include "tools/fontgen/pcf.h"
#include "tools/fontgen/sources.h"
#include "tools/fontgen/unifont.h"

namespace fontgen {
namespace {

namespace fs = std::filesystem;

using zqtest::ReadBytes;

// Dist and Editor point into two separate directories set at build time. The same kinds of font
// lie in both, so several tests below check a MELL_ file and its ORRA_ counterpart by the same
// rules.
std::string Dist(const char* name) { return std::string(ZQ_DIST) + "/" + name; }
std::string Editor(const char* name) { return std::string(ZQ_FONTS_DIR) + "/" + name; }

// True when the bytes from offset to offset + size are all zero. Reading through at() makes a file
// that is too short throw and fail the test, where plain indexing would read past the vector.
bool Blank(const std::vector<uint8_t>& font, size_t offset, size_t size) {
    for (size_t i = offset; i < offset + size; ++i)
        if (font.at(i)) return false;
    return true;
}

// The two source files are loaded once, on the first call, and the reference stays valid until the
// program ends. The expectation runs on each call, so a failed load is reported in every test that
// asks for the sources.
const Sources& TheSources() {
    static const tools::Result<Sources> s = LoadSources(ZQ_UNIFONT_HEX, ZQ_BATANG16);
    EXPECT_TRUE(s) << s.Error();
    return *s;
}

TEST(FontFiles, HaveTheirSizes) {
    const struct {
        std::string path;
        // Sizes follow from the layouts. A Hangul font has 8 sets of 20 initials, 4 of 22 medials
        // and 4 of 28 finals: 160 + 88 + 112 = 360 glyphs of 32 bytes, 11520 in all. English
        // glyphs take 16 bytes, so 96 of them make 1536 and 256 make 4096; special fonts hold 128
        // or 256 glyphs of 32 bytes.
        uintmax_t size;
    } files[] = {
        {Dist("MELL_HAN.DFT"), 11520},  {Dist("MELL_ENG.DFT"), 1536},    {Dist("MELL_ETC.DFT"), 4096},
        {Dist("hangul.fnt"), 11520},    {Dist("english.fnt"), 4096},     {Dist("special.fnt"), 8192},
        {Dist("hanja.fnt"), 4888 * 32}, {Editor("ORRA_HAN.DFT"), 11520}, {Editor("ORRA_ENG.DFT"), 1536},
        {Editor("ORRA_ETC.DFT"), 4096},
    };
    for (const auto& f : files) {
        // Must stop the test here, because fs::file_size throws for a file that does not exist.
        ASSERT_TRUE(fs::exists(f.path)) << f.path;
        EXPECT_EQ(fs::file_size(f.path), f.size) << f.path;
    }
    const auto license = ReadBytes(Dist("FONTS-LICENSE"));
    const std::string text(license.begin(), license.end());
    EXPECT_NE(text.find("GNU Unifont"), std::string::npos);
    EXPECT_NE(text.find("registered trademarks owned by"), std::string::npos);  // Baekmuk's notice
}

TEST(FontFiles, FirstGlyphOfEveryVariantSetIsBlank) {
    // Byte offsets of glyph 0 in each of the 16 sets: eight initial sets 20 * 32 = 640 apart, four
    // medial sets from 5120 on, 22 * 32 = 704 apart, and four final sets from 7936 on, 28 * 32 =
    // 896 apart. A syllable lacking a part takes glyph 0 for it, so ink there would show up in
    // syllables that do not have the jamo.
    const size_t offsets[] = {0,    640,  1280, 1920, 2560, 3200, 3840, 4480,
                              5120, 5824, 6528, 7232, 7936, 8832, 9728, 10624};
    for (const char* path : {"MELL_HAN.DFT", "hangul.fnt"}) {
        const auto font = ReadBytes(Dist(path));
        for (size_t at : offsets) EXPECT_TRUE(Blank(font, at, 32)) << path << " at " << at;
    }
    const auto editor = ReadBytes(Editor("ORRA_HAN.DFT"));
    for (size_t at : offsets) EXPECT_TRUE(Blank(editor, at, 32)) << "ORRA_HAN.DFT at " << at;
}

TEST(FontFiles, EnglishBlanksAreBlankAndOthersInked) {
    for (const std::string& path : {Dist("MELL_ENG.DFT"), Editor("ORRA_ENG.DFT")}) {
        const auto font = ReadBytes(path);
        EXPECT_TRUE(Blank(font, 0, 16)) << path;        // 0x20
        // This font starts at code 0x20, so a glyph's number is its code less 0x20, and 0x7F is
        // glyph 95.
        EXPECT_TRUE(Blank(font, 95 * 16, 16)) << path;  // 0x7F
        for (size_t g = 1; g < 95; ++g) EXPECT_FALSE(Blank(font, g * 16, 16)) << path << " glyph " << g;
    }
    // The launcher's English font starts at code 0 and is indexed by the code itself, so the space
    // sits at 0x20 * 16 and glyph 0 is a blank of its own.
    const auto pc = ReadBytes(Dist("english.fnt"));
    EXPECT_TRUE(Blank(pc, 0, 16));
    EXPECT_TRUE(Blank(pc, 0x20 * 16, 16));
}

TEST(FontFiles, NoSpecialGlyphIsBlank) {
    const auto editor = ReadBytes(Dist("MELL_ETC.DFT"));
    const auto launcher = ReadBytes(Dist("special.fnt"));
    for (size_t g = 0; g < 128; ++g) EXPECT_FALSE(Blank(editor, g * 32, 32)) << "glyph " << g;
    for (size_t g = 0; g < 256; ++g) EXPECT_FALSE(Blank(launcher, g * 32, 32)) << "glyph " << g;
}

// A text with codes 0xD480.. shows the same symbols in the launcher as in the editor.
TEST(FontFiles, LauncherSpecialUpperHalfIsTheEditorsSpecialFont) {
    const auto editor = ReadBytes(Dist("MELL_ETC.DFT"));
    const auto launcher = ReadBytes(Dist("special.fnt"));
    // The upper half begins at glyph 128, byte 4096. The comparison runs for the editor font's
    // whole length, so the launcher font must hold at least that many bytes after the offset.
    EXPECT_TRUE(std::equal(editor.begin(), editor.end(), launcher.begin() + 128 * 32));
}

TEST(FontFiles, CompiledInDataIsWhatTheEditorFilesHold) {
    const auto han = ReadBytes(Editor("ORRA_HAN.DFT"));
    const auto eng = ReadBytes(Editor("ORRA_ENG.DFT"));
    const auto etc = ReadBytes(Editor("ORRA_ETC.DFT"));
    // Guards the three comparisons below, which read as many bytes as the compiled arrays hold.
    // The parts lie back to back: initials fill 8 * 20 * 32 = 5120 bytes, medials 4 * 22 * 32 =
    // 2816 more, so the finals start at 7936.
    ASSERT_EQ(han.size(), 11520u);
    EXPECT_TRUE(std::equal(std::begin(orra_fonts::Initial), std::end(orra_fonts::Initial), han.begin()));
    EXPECT_TRUE(std::equal(std::begin(orra_fonts::Medial), std::end(orra_fonts::Medial), han.begin() + 5120));
    EXPECT_TRUE(std::equal(std::begin(orra_fonts::Final), std::end(orra_fonts::Final), han.begin() + 7936));
    EXPECT_TRUE(std::equal(std::begin(orra_fonts::English), std::end(orra_fonts::English), eng.begin()));
    EXPECT_TRUE(std::equal(std::begin(orra_fonts::Special), std::end(orra_fonts::Special), etc.begin()));
}

TEST(Composition, VariantSetsOfTheKnownSyllables) {
    const struct {
        uint16_t code;
        // Each number is set * glyphs per set + glyph. For 0xD065 the five-bit fields are initial
        // 20, medial 3 and final 5, which stand for glyphs 19, 1 and 4; with sets 5, 3 and 0 that
        // gives 119, 67 and 4.
        int initial, medial, final;  // glyph numbers from the start of each part
    } cases[] = {
        {0xD065, 5 * 20 + 19, 3 * 22 + 1, 0 * 28 + 4},  // 한: ㅎ set 5, ㅏ set 3, ㄴ set 0
        {0x8B69, 6 * 20 + 1, 2 * 22 + 19, 3 * 28 + 8},  // 글: ㄱ set 6, ㅡ set 2, ㄹ set 3
        {0xA6CA, 7 * 20 + 8, 3 * 22 + 16, 2 * 28 + 9},  // 뷁: ㅂ set 7, ㅞ set 3, ㄺ set 2
        {0x8461, 0, 0 * 22 + 1, 0},                     // fill, ㅏ, fill: the vowel alone
        {0x8441, 0, 0, 0},                              // the empty syllable
        {0x8841, 1, 0, 0},                              // ㄱ alone: set 0
    };
    for (const auto& c : cases) {
        const auto got = EngineComponents(c.code);
        ASSERT_TRUE(got) << std::hex << c.code;
        EXPECT_EQ(*got, (Components{c.initial, c.medial, c.final})) << std::hex << c.code;
    }
    // Final 18, initial 22, initial 0, final 0, medial 8: no jamo there.
    for (uint16_t none : {0xD072, 0xD861, 0x8001, 0xD020, 0x8901})
        EXPECT_FALSE(EngineComponents(none)) << std::hex << none;
}

TEST(Composition, JohabOfEverySyllableIsIconvs) {
    for (int s = 0; s < kSyllables; ++s) {
        const uint16_t j = JohabOfSyllable(kFirstSyllable + char32_t(s));
        // The code is split high byte first, as Johab text stores it, and decoded by a path that
        // does not use JohabOfSyllable, so a mistake in that function cannot hide itself.
        const auto c = DecodeChar(std::string{char(j >> 8), char(j & 0xFF)}, "JOHAB");
        ASSERT_TRUE(c && *c == kFirstSyllable + char32_t(s)) << "syllable " << s;
    }
}

// The launcher takes a syllable without final from glyph 0 of some final set; every glyph 0 is blank.
TEST(Composition, LauncherChoosesTheSameGlyphsForModernSyllables) {
    for (int s = 0; s < kSyllables; ++s) {
        const uint16_t j = JohabOfSyllable(kFirstSyllable + char32_t(s));
        const Components engine = *EngineComponents(j), launcher = LauncherComponents(j);
        ASSERT_EQ(engine.initial, launcher.initial) << "syllable " << s;
        ASSERT_EQ(engine.medial, launcher.medial) << "syllable " << s;
        // The numbers may differ when both are glyph 0 of their set. With 28 finals to a set, 0
        // and 56 both pass, since either draws nothing; a real final must match in set and glyph.
        ASSERT_TRUE(engine.final == launcher.final || (engine.final % kFinals == 0 && launcher.final % kFinals == 0))
            << "syllable " << s;
    }
}

TEST(Fonts, ComposedSyllablesAreCloseToUnifonts) {
    const tools::Result<std::vector<Glyph>> syllables = UnifontSyllables(TheSources());
    ASSERT_TRUE(syllables) << syllables.Error();
    const std::vector<Glyph>& targets = *syllables;
    const auto engine = ReadBytes(Dist("MELL_HAN.DFT"));
    const auto launcher = ReadBytes(Dist("hangul.fnt"));
    const auto editor = ReadBytes(Editor("ORRA_HAN.DFT"));
    const struct {
        const std::vector<uint8_t>& bytes;
        // Each font is measured with the composer of the program that draws it: the two editor
        // fonts share EngineComponents, and the launcher font has its own choice of sets.
        Composer compose;
    } fonts[] = {{engine, EngineComponents}, {editor, EngineComponents}, {launcher, LauncherComposer}};
    for (const auto& f : fonts) {
        // HangulFromBytes gets a bare pointer and no length, so the size has to be checked first.
        ASSERT_EQ(f.bytes.size(), 11520u);
        const Fidelity fid = Measure(HangulFromBytes(f.bytes.data()), f.compose, targets, 0);
        // Both figures are lower bounds. A regenerated font may differ from the previous one as
        // long as neither falls below its limit for any of the three fonts.
        EXPECT_GE(fid.pixelsRight, 98.5);
        EXPECT_GE(fid.exact, 70.0);
    }
}

TEST(Cleanliness, EveryComponentIsAWholeDrawing) {
    for (const std::string& path : {Dist("MELL_HAN.DFT"), Dist("hangul.fnt"), Editor("ORRA_HAN.DFT")}) {
        const auto bytes = ReadBytes(path);
        ASSERT_EQ(bytes.size(), 11520u);
        const HangulFont f = HangulFromBytes(bytes.data());
        for (size_t g = 0; g < f.initial.size(); ++g) {
            EXPECT_EQ(Isolated(f.initial[g]).Ink(), 0) << path << " initial " << g;
            // Only glyph 0 of a set may be empty; an empty glyph elsewhere would make a jamo
            // vanish from the syllables that use it.
            EXPECT_TRUE(g % kInitials == 0 || !f.initial[g].Empty()) << path << " initial " << g;
        }
        for (size_t g = 0; g < f.final.size(); ++g) {
            EXPECT_EQ(Isolated(f.final[g]).Ink(), 0) << path << " final " << g;
            EXPECT_TRUE(g % kFinals == 0 || !f.final[g].Empty()) << path << " final " << g;
        }
        for (size_t g = 0; g < f.medial.size(); ++g) {
            EXPECT_EQ(Isolated(f.medial[g]).Ink(), 0) << path << " medial " << g;
            EXPECT_TRUE(g % kMedials == 0 || !f.medial[g].Empty()) << path << " medial " << g;
            const size_t set = g / kMedials;
            // Medial sets are compared in pairs, 0 with 1 and 2 with 3, by adding kMedials to the
            // glyph number: glyph 1 is held against glyph 23, the same vowel. Ink outside the
            // grown partner counts as stray. Sets 1 and 3 are skipped because they are the
            // partners, and from set 3 the sum would run past the last glyph.
            if (set == 0 || set == 2) {
                const Glyph stray = f.medial[g] & ~Grown(f.medial[g + kMedials]);
                EXPECT_TRUE(stray.Empty()) << path << " medial " << g << " strays from its vowel";
            }
        }
    }
}

// The glyph number is the launcher's, from the Johab code; the glyph must be Batang's drawing
// of the character iconv reads from that code.
TEST(Fonts, HanjaFollowTheirJohabCodes) {
    const auto hanja = ReadBytes(Dist("hanja.fnt"));
    ASSERT_EQ(hanja.size(), 4888u * 32);
    int checked = 0;
    for (int lead = 0xE0; lead <= 0xF9; ++lead)
        for (int second = 0x31; second <= 0xFE; second += 7) {
            // Second bytes 0x7F to 0x90 belong to no hanja. The loop samples every seventh second
            // byte, not each one.
            if (second > 0x7E && second < 0x91) continue;
            // Columns run on across the gap: 0x31 to 0x7E are 0 to 77, and 0x91 to 0xFE are 78 to
            // 187. So each lead byte has 188 columns, and 26 leads make the 4888 glyphs of the
            // file.
            const int column = second <= 0x90 ? second - 0x31 : second - 0x91 + 78;
            const int number = (lead & 0x1F) * 188 + column;
            const auto c = DecodeChar(std::string{char(lead), char(second)}, "JOHAB");
            ASSERT_TRUE(c) << std::hex << lead << second;
            const auto drawn = TheSources().batang.at(KsCode(*c));
            EXPECT_EQ(Read16(&hanja[size_t(number) * 32]), drawn) << std::hex << lead << " " << second;
            ++checked;
        }
    // Keeps the test from passing on loops that skip nearly everything; 26 leads with 28 sampled
    // second bytes each give 728 checks.
    EXPECT_GT(checked, 600);
    // 日 is Johab F1 7D, glyph 17 * 188 + 76.
    EXPECT_EQ(Read16(&hanja[size_t(17 * 188 + 76) * 32]), TheSources().batang.at(KsCode(U'日')));
    // The way back from number to code: 17 gives lead 0xE0 + 17 = 0xF1, and column 76, being below
    // 78, gives 0x31 + 76 = 0x7D.
    EXPECT_EQ(HanjaJohab(17 * 188 + 76), 0xF17D);
}

TEST(Fonts, SpecialFontHoldsTheWeekdaySigns) {
    const auto special = ReadBytes(Dist("MELL_ETC.DFT"));
    for (char32_t day : std::u32string(U"日月火水木金土")) {
        const Glyph want = TheSources().batang.at(KsCode(day));
        bool found = false;
        // Searches the whole font, so the signs may move to other places without breaking this
        // test; what matters is that each is there.
        for (size_t g = 0; g < 128 && !found; ++g) found = Read16(&special[g * 32]) == want;
        EXPECT_TRUE(found) << "U+" << std::hex << unsigned(day);
    }
}

TEST(Fonts, EnglishFontIsUnifonts) {
    const auto eng = ReadBytes(Dist("MELL_ENG.DFT"));
    for (char32_t c : {U'!', U'A', U'g', U'~'}) {
        const Glyph want = UnifontAt(TheSources().unifont, c)->glyph;
        // Unifont's narrow glyphs occupy the high byte of a 16-bit row, hence the shift by 8 to
        // compare with the font's single byte per row.
        for (int y = 0; y < 16; ++y) EXPECT_EQ(eng[(c - 0x20) * 16 + y], want.rows[y] >> 8) << char(c);
    }
}

// The launcher draws its desktop with code 177 and its error box with 199 and 182.
TEST(Fonts, PcEnglishFontFollowsTheIbmCharacterSet) {
    const auto pc = ReadBytes(Dist("english.fnt"));
    const struct {
        int code;
        char32_t c;
    } cases[] = {{0x01, U'☺'}, {0x41, U'A'}, {0x7F, U'⌂'}, {0xB1, U'▒'},
                 {0xB6, U'╢'}, {0xC7, U'╟'}, {0xDB, U'█'}, {0xFE, U'■'}};
    for (const auto& c : cases) {
        const Glyph want = UnifontAt(TheSources().unifont, c.c)->glyph;
        // Indexed by the code with no 0x20 taken off, unlike MELL_ENG.DFT: 0xB1 starts at byte 177
        // * 16 = 2832.
        for (int y = 0; y < 16; ++y) EXPECT_EQ(pc[size_t(c.code) * 16 + y], want.rows[y] >> 8) << std::hex << c.code;
    }
}

// A file holding `bytes` for as long as the object lives.
struct Fixture {
    Fixture(const std::string& name, const std::string& bytes) : path((dir / name).string()) { dir.Write(name, bytes); }
    // Must stay declared before path: members are initialized in this order, and the constructor
    // builds path from dir.
    zqtest::WorkDir dir;
    std::string path;
};

TEST(Readers, RejectBrokenFiles) {
    const struct {
        // Loaded while the table is being built. Each Fixture is a temporary that outlives the
        // loader call it is passed to, so the file is still there when it is read. The first text
        // has too few digits, the second a G among them.
        tools::Result<Unifont> font;
        const char* message;
    } unifonts[] = {
        {LoadUnifont(Fixture("bad.hex", "0041:0000\n").path), "bad.hex:1: not a glyph line"},
        {LoadUnifont(Fixture("nohex.hex", "0041:00000000000000000000000000000G00\n").path), "nohex.hex:1: not a glyph"},
        {LoadUnifont("/nonexistent/unifont.hex"), "cannot read /nonexistent/unifont.hex"},
    };
    for (const auto& c : unifonts) {
        EXPECT_FALSE(c.font) << c.message;
        // The message is looked for inside the error, so the directory in front of the file name
        // does not matter.
        EXPECT_NE(c.font.Error().find(c.message), std::string::npos) << c.font.Error();
    }
    const tools::Result<PcfFont> notPcf = LoadPcf(Fixture("notpcf.pcf", "STARTFONT 2.1\n").path);
    EXPECT_NE(notPcf.Error().find("notpcf.pcf: not a PCF font"), std::string::npos) << notPcf.Error();
    EXPECT_FALSE(LoadPcf("/nonexistent/batang16.pcf.gz"));
}

std::string Le32(uint32_t v) {
    std::string s;
    // Lowest byte first, the byte order of the PCF header; Le32(100) is the byte 100 followed by
    // three zero bytes.
    for (int b = 0; b < 4; ++b) s += char(v >> (8 * b) & 0xFF);
    return s;
}

TEST(Readers, RejectACutPcf) {
    // A table of contents promising more tables than the file holds.
    EXPECT_FALSE(LoadPcf(Fixture("cut-toc.pcf", "\1fcp" + Le32(0x7FFFFFFF)).path));
    // Tables that lie beyond the end of the file.
    std::string beyond = "\1fcp" + Le32(8);
    // Each entry is type, format, size and offset, 16 bytes in all, with one type bit per entry.
    // The offset of 1 << 20 lies far beyond a file of 8 + 9 * 16 = 152 bytes, so the entries can
    // be read but the tables cannot.
    for (int i = 0; i < 9; ++i) beyond += Le32(1u << i) + Le32(0) + Le32(100) + Le32(1u << 20);
    const tools::Result<PcfFont> cut = LoadPcf(Fixture("cut-tables.pcf", beyond).path);
    EXPECT_NE(cut.Error().find("cut-tables.pcf: PCF table out of the file"), std::string::npos) << cut.Error();
}

TEST(Program, ReportWritesTheFiguresAndSheets) {
    const zqtest::WorkDir dir;
    const std::vector<std::string> args = {"--unifont", ZQ_UNIFONT_HEX, "--batang",
                                           ZQ_BATANG16, "--report",     dir.Path()};
    const zqtest::Ran r = zqtest::RunProgram({.path = FONTGEN, .args = args, .shot = false});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* sheet :
         {"hangul-sets.png", "hangul-jamo.png", "hangul-sample.png", "hangul-worst.png", "symbols.png"})
        EXPECT_GT(fs::file_size(dir / sheet), 1000u) << sheet;
    EXPECT_NE(r.out.find("hangul.fnt"), std::string::npos);
    EXPECT_NE(r.out.find("worst syllables"), std::string::npos);
    // What the program prints and what it saves must be the same text, byte for byte.
    EXPECT_EQ(dir.Read("fidelity.txt"), r.out);
}

TEST(Program, RefusesBadArguments) {
    // In turn: an option without its value, one source without the other, and two sources that do
    // not exist.
    const std::vector<std::string> cases[] = {
        {"--unifont"}, {"--batang", "x"}, {"--unifont", "/nonexistent", "--batang", "/nonexistent"}};
    for (const auto& args : cases)
        EXPECT_NE(zqtest::RunProgram({.path = FONTGEN, .args = args, .shot = false}).status, 0) << args[0];
}

}  // namespace
}  // namespace fontgen
