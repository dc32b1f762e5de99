// The status view of the editor's settings.
#include <cstdio>

#include "tests/editor_special/special_fixture.h"

namespace zq2 {
namespace {

class StatusView : public SpecialScreen {};

// Calls the view directly and sets the records by hand, so that each line can be tested with
// values that would take long key scripts to reach.
TEST_F(StatusView, ShowsTheSettings) {
    const struct {
        const char* name;
        int gap, outline, full, conMax, palMode;
        const char* palFile;
        const char *outlineText, *pagesText, *paletteText;
    } cases[] = {
        {"one page", 3, 1, 0, 0, 0, "", J<"있음">, J<"한 페이지">, "Turbo - C Palette"},
        {"several pages", 0, 0, 1, 0, 0, "", J<"없음">, J<"두 페이지 이상">, "Turbo - C Palette"},
        {"several sizes", 9, 1, 0, 2, 0, "", J<"있음">, J<"두 페이지 이상">, "Turbo - C Palette"},
        {"MS-Windows colours", 3, 1, 0, 0, 1, "", J<"있음">, J<"한 페이지">, "MS Windows Palette"},
        {"a palette file", 3, 1, 0, 0, 1, "MINE.PAL", J<"있음">, J<"한 페이지">, "MINE.PAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the assignments, because it resets the records they fill. The x is
        // the key that closes the view.
        Start("x");
        // Stands in for the menu window that is open when the view is reached through the menu.
        W = WinRecord{8, 50, 351, 250, WHITE, YELLOW, YELLOW, BLUE, ""};
        E.Gap = int16_t(c.gap);
        E.Outline = int16_t(c.outline);
        E.Full = int16_t(c.full);
        ConMax = int16_t(c.conMax);
        // In the last case the mode is 1 and a file is named as well: the file's name is what the
        // view must show.
        E.PalMode = int16_t(c.palMode);
        std::strcpy(E.PalFile, c.palFile);
        EXPECT_EQ(LookOrraEnv(), 'x');

        char line[140];
        std::snprintf(line, sizeof line, J<"* 폰트 간의  간격  : %d">, c.gap);
        EXPECT_TRUE(ShowsText(3, 90, DARKGRAY, WHITE, line));
        std::snprintf(line, sizeof line, J<"* 폰트의   외곽선  : %s">, c.outlineText);
        EXPECT_TRUE(ShowsText(3, 110, DARKGRAY, WHITE, line));
        std::snprintf(line, sizeof line, J<"* 폰트 사용페이지  : %s">, c.pagesText);
        EXPECT_TRUE(ShowsText(3, 130, DARKGRAY, WHITE, line));
        std::snprintf(line, sizeof line, J<"* 팔레트 설정상태  : %s">, c.paletteText);
        EXPECT_TRUE(ShowsText(3, 150, DARKGRAY, WHITE, line));
        // ConMax counts from 0, so 2 stands for three sizes. That case leaves E.Full at 0 and
        // still expects several pages, as either setting is enough.
        std::snprintf(line, sizeof line, J<"* %d가지 크기의 폰트를 가진 화일 편집 중">, c.conMax + 1);
        EXPECT_TRUE(ShowsText(3, 170, DARKGRAY, WHITE, line));
        EXPECT_TRUE(ShowsText(13, 60, YELLOW, BLUE, J<"ZQ 2.0의 설정 상태">));
    }
}

TEST_F(StatusView, ShowsTheCurrentDirectoryCutAt50Characters) {
    const std::string deep = "DIRECTRY\\SUBDIRS1\\SUBDIRS2\\SUBDIRS3\\SUBDIRS4";
    // Created in lower case but entered in upper case below, as DOS does not tell the two apart.
    fs::create_directories(Path("directry/subdirs1/subdirs2/subdirs3/subdirs4"));
    for (const std::string& where : {std::string(), deep}) {
        SCOPED_TRACE(where);
        Start("x");
        if (!where.empty()) {
            ASSERT_EQ(pc::dos::ChDir(where.c_str()), 0);
        }
        W = WinRecord{8, 50, 351, 250, WHITE, YELLOW, YELLOW, BLUE, ""};
        LookOrraEnv();
        const std::string cwd = pc::dos::GetCwd();
        char line[140];
        // A directory shorter than 50 characters comes through substr whole, so one expectation
        // serves both cases.
        std::snprintf(line, sizeof line, J<"* 현재 디렉토리 : %s">, cwd.substr(0, 50).c_str());
        EXPECT_TRUE(ShowsText(3, 210, DARKGRAY, WHITE, line));
        if (!where.empty()) {
            // Guards the test itself: with a shorter path the cut would never be put to use.
            EXPECT_GT(cwd.size(), 50u);
        }
    }
}

}  // namespace
}  // namespace zq2
