/*
 * Plays the slide show: DemoStart runs the scenes in a fixed order, over and over, and each draws
 * a window, captions and pictures and waits behind a progress bar. Pictures are fixed-size records
 * that ReadPicture fetches by index and putimage draws. A key cuts a wait short; DropKeys then
 * hands it to GetCh, which ends the program on Escape or Alt-X. SetDemoWindow must run before
 * DemoStart because the scenes place things by W. Proceed keeps the bar's filled edge in OldSet
 * between calls, so a bar has to begin with Od = 0.
 */
#include "demo/zq2demo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "bgi/graphics.h"
#include "demo/johab_text.h"
#include "demo/mell_utl.h"
#include "hangul/mell_han.h"
#include "pc/host/install.h"
#include "pc/pc.h"
#include "pc/services/dos.h"

namespace zq2demo {

using namespace bgi;

// The x where the filled part of the progress bar ends; the next Proceed goes on from here.
int16_t OldSet;

namespace {

// The scenes were paced by counting keyboard tests; this many tests take a millisecond.
constexpr int kPollsPerMs = 50;
// Spent in every call of Proceed, so it is part of the length of each step of a wait.
constexpr unsigned kProceedMs = 20;
constexpr unsigned kFlashMs = 30;

constexpr const char* kResolution = J<" - 해상도 : 640 * 480         - 색깔 : 16 ">;

// ---- Pictures ---------------------------------------------------------------------------------

int OpenPictures(const char* name) { return pc::dos::Open(pc::install::Find(name, true).c_str(), pc::dos::kRead); }

// An empty record is how ReadPicture marks a failure, so a picture that could not be read is left
// out.
void DrawPicture(int x, int y, const std::vector<uint8_t>& record, int op) {
    if (!record.empty()) putimage(x, y, record.data(), op);
}

// Pictures 0 .. count - 1 of an open file, `perRow` to a row from (x, y), dx and dy apart.
void ShowPictures(int handle, int width, int height, int count, int x, int y, int perRow, int dx, int dy) {
    // One buffer serves all pictures. With perRow 10, picture 12 lands in column 2 of row 1; a
    // picture that cannot be read leaves its place blank and the others keep theirs.
    std::vector<uint8_t> record;
    for (int i = 0; i < count; ++i)
        if (ReadPicture(handle, i, width, height, &record))
            putimage(x + i % perRow * dx, y + i / perRow * dy, record.data(), COPY_PUT);
}

// ---- Captions ---------------------------------------------------------------------------------

void CaptionAt(int column, int row, int colour, const char* text) {
    ForColor = uint8_t(colour);
    BkColor = 0;
    // The column counts 8-pixel text columns from the screen's left edge, while the row counts
    // pixels from the window's top.
    HprintfXY(column, W.y + row, "%s", text);
}

void Caption(int row, int colour, const char* text) { CaptionAt(W.x / 8 + 7, row, colour, text); }

struct CaptionLine {
    int row;
    int colour;
    const char* text;
};

// Taking the array by reference gives its length, so the tables need no count and no end mark.
template <size_t N>
void Captions(const CaptionLine (&lines)[N]) {
    for (const CaptionLine& line : lines) Caption(line.row, line.colour, line.text);
}

// ---- The wait ---------------------------------------------------------------------------------

// Every waiting key is read: Escape and Alt-X end the program there.
void DropKeys() {
    while (pc::con::KbHit()) GetCh(kAnyKey);
}

void Flash() {
    for (int i = 0; i < 16; ++i) {
        // Scales 0..32767 to 0..15: 32767 * 16 / 32768 is 15. Only palette entry 0 changes, so the
        // drawn pixels stay as they are.
        setbkcolor((std::rand() & 0x7FFF) * 16 / 32768);
        pc::Delay(kFlashMs);
    }
    // Puts entry 0 back, or the last random colour would stay as the background.
    setbkcolor(0);
}

// ---- Letters ----------------------------------------------------------------------------------

struct LetterRule {
    // The characters that share this rule. Each letter stands in just one rule, so the order of
    // the table does not matter.
    std::string_view letters;
    int file;
    int dx, dy;  // where the picture goes from the pen
    int advance;
    bool fromDrawn;  // drawn no further left than 0, and the pen moves on from there
};

constexpr LetterRule kLetterRules[] = {
    {" ", kNoLetter, 0, 0, 20, false},
    {"IJ", kUpperFile, -7, 0, 21, false},
    {"ABCDEFGHKLMNOPQRSTUVWXYZ", kUpperFile, 0, 0, 35, false},
    {"frt", kLowerFile, -4, 0, 22, false},
    {"il", kLowerFile, -5, 0, 25, true},
    {"j", kLowerFile, -5, 4, 25, true},
    {"g", kLowerFile, 0, 4, 30, false},
    {"pq", kLowerFile, 0, 9, 30, false},
    {"y", kLowerFile, 2, 10, 35, false},
    {"v", kLowerFile, 2, 0, 34, false},
    {"w", kLowerFile, 4, 0, 37, false},
    {"m", kLowerFile, 5, 0, 39, false},
    {"abcdehknosuxz", kLowerFile, 0, 0, 30, false},
};

// ---- The scenes' pictures ----------------------------------------------------------------------

std::vector<uint8_t> AnimationFrames[5];

// WaitPhase takes a plain function pointer, which cannot carry captures, so the frames are kept
// outside the function. ZQ2Demo loads them before the wait.
void AnimationStep(int step) { DrawPicture(300, 300, AnimationFrames[step % 5], COPY_PUT); }

// The logo slides right to the edge, left to the other edge and back to its place; a waiting
// key cuts each remaining direction to one frame.
void SlideLogo(const std::vector<uint8_t>& logo) {
    // The logo's left edge is 220 + 4 * s and the logo is 200 wide. It goes right until s = 52 (x
    // = 428), left until s = -53 (x = 8) and back to s = 0, 211 frames in all; for the few beyond
    // kSteps, Proceed holds the bar at its end.
    constexpr int kSteps = 208, kHome = 220, kRight = 624, kLeft = 10;
    int step = 0, s = 0;
    const auto frame = [&] {
        DrawPicture(kHome + 4 * s, 280, logo, COPY_PUT);
        Proceed(1, kSteps, step++);
        // The key is only seen here, not read. It therefore stops the later loops as well, and
        // ZQ2Demo still finds it afterwards.
        return !pc::con::KbHit();
    };
    Proceed(0, kSteps, 0);
    while (frame() && kHome + 4 * s + 200 <= kRight) ++s;
    do --s;
    while (frame() && kHome + 4 * s >= kLeft);
    do ++s;
    while (frame() && kHome + 4 * s < kHome);
}

// The game scenes: 18 sprites in rows of 10, then a look at the second one through the magnifier.
template <size_t N>
void SpriteScene(const char* file, const CaptionLine (&lines)[N], const char* note) {
    // The file is opened before anything is drawn, so a missing one skips the scene and leaves the
    // previous picture standing.
    const int handle = OpenPictures(file);
    if (handle < 0) return;
    WMenuBox();
    Captions(lines);
    ShowPictures(handle, 40, 40, 18, W.x + 60, W.y + 150, 10, 50, 70);
    pc::dos::Close(handle);
    if (note) CaptionAt(W.x / 8 + 4, 300, 10, note);
    WaitPhase();
    // The sprites start at W.x + 60 and stand 50 apart, which puts the second at W.x + 110.
    Magnifier(W.x + 110, W.y + 150);
    WaitPhase();
}

}  // namespace

// ---- Reading pictures -------------------------------------------------------------------------

bool ReadPicture(int handle, int index, int width, int height, std::vector<uint8_t>* record) {
    // All records of a file have the same size, so the index gives the offset directly. A 40 x 40
    // picture takes 4 + 40 * 4 * 5 + 2 = 806 bytes, and picture 3 starts at 2418.
    const unsigned size = imagesize(0, 0, width - 1, height - 1);
    record->assign(size, 0);
    if (pc::dos::Seek(handle, long(index) * long(size), SEEK_SET) < 0 ||
        pc::dos::Read(handle, record->data(), size) != int(size)) {
        record->clear();
        return false;
    }
    // The words are stored low byte first and hold the size minus 1. Through int16_t a word of
    // 0xFFFF becomes -1, so w is 0 and the record is refused below.
    const int w = int16_t((*record)[0] | (*record)[1] << 8) + 1;
    const int h = int16_t((*record)[2] | (*record)[3] << 8) + 1;
    // putimage gets no buffer length and has only the record's own size to go by. A record that
    // claims more than was read is therefore refused; a smaller picture passes.
    if (w < 1 || h < 1 || imagesize(0, 0, w - 1, h - 1) > size) {
        record->clear();
        return false;
    }
    return true;
}

// ---- Progress bar and wait ----------------------------------------------------------------------

void Proceed(int Od, int All, int Part) {
    const int t = W.ey - 35;
    // Starts a new bar: the fill goes back to the left end and the old strip is wiped.
    if (Od == 0) {
        OldSet = int16_t(W.x + 20);
        setfillstyle(SOLID_FILL, 0);
        bar(W.x + 18, t, W.ex - 5, t + 7);
    }
    setcolor(8);
    rectangle(W.x + 18, t, W.ex - 18, t + 7);
    // With W.x = 0, W.ex = 632 and All = 200, Part 99 gives 0.5 * 592 + 20 = 316. The limit of 612
    // is reached at Part 199 and holds for larger parts, such as the closing call of WaitPhase
    // with Part equal to All.
    const int g = std::min(int(double(Part + 1) / All * (W.ex - W.x - 40)) + W.x + 20, W.ex - 20);
    setfillstyle(SOLID_FILL, 15);
    // Draws only from the last edge to the new one, so a smaller Part does not shorten the bar.
    bar(OldSet, t + 2, g, t + 5);
    OldSet = int16_t(g);
    pc::Delay(kProceedMs);
}

void WaitPhase(int steps, int polls, void (*eachStep)(int step), int lastOd) {
    Proceed(0, steps, 0);
    for (int i = 0; i < steps; ++i) {
        if (eachStep) eachStep(i);
        // 100 polls become 2 ms, and with the delay in Proceed such a step takes about 22 ms. The
        // key is not taken out here, so the test below still sees it.
        pc::con::KbHitWithin(unsigned(polls / kPollsPerMs));
        Proceed(1, steps, i);
        if (pc::con::KbHit()) break;
    }
    // Fills the bar to its end also after a key broke the loop. A lastOd of 0 wipes it and fills
    // it anew in one stroke; another value extends it from where it stood.
    Proceed(lastOd, steps, steps);
    // Takes the key that ended the wait, which would otherwise cut the next wait short too.
    DropKeys();
}

// ---- Letters, magnifier -----------------------------------------------------------------------

LetterStroke PlaceLetter(char c, int y, int* pen, bool* afterUpper) {
    for (const LetterRule& rule : kLetterRules) {
        const size_t at = rule.letters.find(c);
        if (at == std::string_view::npos || c == 0) continue;
        // A space returns before afterUpper is touched, so a small letter after "A " still moves
        // closer.
        if (rule.file == kNoLetter) {
            *pen += rule.advance;
            return {kNoLetter, 0, 0, 0};
        }
        // A small letter right after a capital moves 5 pixels closer. For "Ai" from pen 100, A
        // leaves the pen at 135; i takes it back to 130, is drawn at 125 and leaves it at 150.
        if (rule.file == kLowerFile && *afterUpper) *pen = std::max(*pen - 5, 0);
        *afterUpper = rule.file == kUpperFile;
        // The pictures stand in alphabetical order in each file, so the distance from the first
        // letter is the index.
        const int base = c >= 'a' ? 'a' : 'A';
        LetterStroke stroke{rule.file, c - base, *pen + rule.dx, y + rule.dy};
        // The pen follows the place really drawn, so a letter held at the left edge does not run
        // into the next one.
        if (rule.fromDrawn) {
            stroke.x = std::max(stroke.x, 0);
            *pen = stroke.x + rule.advance;
        } else {
            *pen += rule.advance;
        }
        return stroke;
    }
    *afterUpper = false;
    // A character without a rule leaves the pen where it is, and the next small letter is not
    // moved closer.
    return {kNoLetter, 0, 0, 0};
}

void Zq2Letter(int x, int y, const char* text) {
    // A stroke's file number indexes this array, so the order has to match the file constants.
    const int files[2] = {OpenPictures("UPLETTER.ZQ2"), OpenPictures("LWLETTER.ZQ2")};
    if (files[0] >= 0 && files[1] >= 0) {
        std::vector<uint8_t> record;
        int pen = x;
        bool afterUpper = false;
        for (const char* c = text; *c != 0; ++c) {
            const LetterStroke stroke = PlaceLetter(*c, y, &pen, &afterUpper);
            // The pictures are 40 wide but the pen often moves less, so neighbours overlap. XOR
            // leaves the screen as it is under pixels of index 0, where a copy would wipe part of
            // the letter before.
            if (stroke.file != kNoLetter && ReadPicture(files[stroke.file], stroke.index, 40, 40, &record))
                putimage(stroke.x, stroke.y, record.data(), XOR_PUT);
        }
    }
    // Each file is closed on its own, since one may be open when the other is not.
    for (int handle : files)
        if (handle >= 0) pc::dos::Close(handle);
}

// The 40 x 40 pixels are read back from the screen, so the source must already be drawn and lie
// outside the area cleared here, x 298..580 and y 88..370.
void Magnifier(int sx, int sy) {
    setfillstyle(SOLID_FILL, 0);
    bar(298, 88, 580, 370);
    setcolor(15);
    rectangle(299, 89, 579, 369);
    for (int j = 0; j < 40; ++j)
        for (int k = 0; k < 40; ++k) {
            setfillstyle(SOLID_FILL, int(getpixel(sx + j, sy + k)));
            // Each pixel becomes a 6 x 6 square in a grid of 7, which leaves a black line between
            // squares. The last one ends at x = 578, just inside the frame at 579.
            bar(300 + 7 * j, 90 + 7 * k, 305 + 7 * j, 95 + 7 * k);
        }
}

// ---- The scenes -------------------------------------------------------------------------------

void PrologDemo() {
    static const char* const kLines[19] = {
        J<" * ZQ 2.0 * ">,
        " ",
        J<" 이 프로그램은 ZQ 2.0의 데모 프로그램입니다. ">,
        " ",
        J<" ZQ 2.0 은 16색의 색깔을 이용하여 작은 그림을 그리는 도구입니다. ">,
        J<" 작은 그림들은 주로 메뉴용 ICON 이나 게임용 FONT 로 이용됩니다.  ">,
        " ",
        J<" * 제작할 FONT 의 크기는 5*5 에서 100*100 까지 가능합니다.     ">,
        J<" * 제작된 FONT 의 저장방식은 Bit Map 방식으로 저장됩니다.      ">,
        J<" * 16 색을 이용하며 팔레트의 조절이 가능합니다.                ">,
        J<" * Window 용 팔레트도 지원합니다.                              ">,
        J<" * 크기가 다른 여러가지 FONT 를 한 화일에서 편집이 가능합니다. ">,
        J<" * FONT 의 움직이는 모양을 선정하여 볼 수가 있습니다.          ">,
        J<" * FONT 들간의 간격을 조절할 수가 있습니다.                    ">,
        J<" * FONT 의 에디팅 기능이 많이 향상되었습니다.                  ">,
        J<" * 채우기, 선그리기, 2가지 색깔 사용, 크기 바꿔 저장하기, ...  ">,
        J<" * 메뉴 화면의 아이콘 처리와 편리한 메뉴 처리입니다.           ">,
        J<" * 만든 곳 : ZQ2 복원 프로젝트, 리눅스에서 C++ 로 다시 만듦    ">,
        J<" * 만든 이 : ZQ2 복원 프로젝트 팀                              ">,
    };
    // Goes line by line with kLines, so a line added there needs its colour here and both counts
    // changed.
    static const int8_t kColours[19] = {11, 7, 9, 7, 10, 10, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    WMenuBox();
    for (int i = 0; i < 19; ++i) Caption(35 + 16 * i, kColours[i], kLines[i]);
    // 200 steps of about 22 ms make some 4.4 seconds if no key is pressed.
    WaitPhase(200, 100, nullptr, 0);
}

void ZQ2Demo() {
    static const CaptionLine kLines[] = {
        {45, 10, J<"* ZQ 2.0 을 나타내는 폰트  *">},
        {75, 7, kResolution},
        {95, 7, J<" - 화일명 : 'DEMO_ZQ2.ZQ2'    - 크기 : 200 * 100        - 갯수 : 1 ">},
        {120, 9, J<" - 이 폰트는 크기가  200 * 100 으로 ZQ 2.0 에서 40 * 40 에서 여러개의 ">},
        {140, 9, J<"   폰트들을 폰트 간격을 0 으로하여 편집한 다음 다른 크기의 폰트로 재저 ">},
        {160, 9, J<"   장한 것으로 이러한 방식으로 200 * 200 의 크기까지 편집이 가능하다. ">},
        {180, 9, J<"   다시 수정할 경우 다른크기(40 * 40)의 화일로 다시 재저장한 다음 편집 ">},
        {200, 9, J<"   후 다시 200 * 200 의 크기로 재저장한다. ">},
    };
    const int logoFile = OpenPictures("DEMO_ZQ2.ZQ2");
    // Without the logo file the whole scene is skipped; without the animation file below it ends
    // after the logo has been shown.
    if (logoFile < 0) return;
    WMenuBox();
    Captions(kLines);
    Flash();
    std::vector<uint8_t> logo;
    ReadPicture(logoFile, 0, 200, 100, &logo);
    DrawPicture(220, 280, logo, COPY_PUT);
    Flash();
    pc::dos::Close(logoFile);

    const int frames = OpenPictures("GGAMBAGI.ZQ2");
    if (frames < 0) return;
    for (int i = 0; i < 5; ++i) ReadPicture(frames, i, 30, 30, &AnimationFrames[i]);
    pc::dos::Close(frames);
    // 50 steps over five frames show each frame ten times, about 26 ms a step.
    WaitPhase(50, 300, AnimationStep);

    SlideLogo(logo);
    // A key pressed during the slide is still waiting. GetCh reads it, ending the program on
    // Escape or Alt-X, and any other key skips the rest of the scene.
    if (pc::con::KbHit()) {
        GetCh(kAnyKey);
        return;
    }
    pc::Delay(100);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) pc::Delay(200);
        // The rectangle is centred on (320, 330), the middle of the resting logo, so it appears to
        // close on it three times before the bar below wipes the logo out.
        ZoomSwitch(204, 260, 436, 400, 1);
    }
    setfillstyle(SOLID_FILL, 0);
    bar(220, 280, 420, 380);
    WaitPhase(50);
}

void LetterDemo() {
    WMenuBox();
    Zq2Letter(W.x + 40, W.y + 45, "ABCDEFGHIJKLM");
    Zq2Letter(W.x + 40, W.y + 85, "NOPQRSTUVWXYZ");
    Caption(145, 11, J<"* ZQ 2.0 에서 40 * 40 의 크기를 가진 FONT 로서 'UPLETTER.ZQ2' 에">);
    Caption(165, 11, J<"  - 들어 있는 것으로 영문 대문자 26 자이다.">);
    Zq2Letter(W.x + 40, W.y + 195, "abcdefghijklm");
    Zq2Letter(W.x + 40, W.y + 235, "nopqrstuvwxyz");
    Caption(295, 11, J<"* ZQ 2.0 에서 40 * 40 의 크기를 가진 FONT 로서 'LWLETTER.ZQ2' 에">);
    Caption(315, 11, J<"  - 들어 있는 것으로 영문 소문자 26 자이다.">);
    WaitPhase();
    // The second row starts at W.x + 40 and its letters advance by 35, so the fourth, Q, stands at
    // W.x + 145. The view begins one pixel inside its picture.
    Magnifier(W.x + 146, W.y + 86);
    WaitPhase();
}

void GameDemo() {
    static const CaptionLine kLines[] = {
        {45, 15, J<"* 방울 쏘기 게임을 위해 그린 게임용 폰트들 *">},
        {75, 7, J<" - ZQ 2.0 로 게임용 폰트를 많이 그립니다. ">},
        {95, 7, kResolution},
        {115, 7, J<" - 화일명 : 'GAME_BUB.ZQ2'    - 크기 : 40 * 40 ">},
    };
    static const char* const kNote = J<" * 이 폰트들은 어느 게임의 그림도 아닌, 이 데모를 위해 그린 것입니다. ">;
    SpriteScene("GAME_BUB.ZQ2", kLines, kNote);
}

void Game2Demo() {
    static const CaptionLine kLines[] = {
        {45, 15, J<"* 화살표 폰트들을 이용한 게임의 폰트들 *">},
        {75, 7, kResolution},
        {95, 7, J<" - 화일명 : 'ARROWGAM.ZQ2'    - 크기 : 40 * 40        - 갯수 : 18 ">},
    };
    SpriteScene("ARROWGAM.ZQ2", kLines, nullptr);
}

void IconDemo() {
    static const CaptionLine kLines[] = {
        {45, 15, J<"* 여러가지 시험용 폰트들 *">},
        {75, 7, kResolution},
        {95, 7, J<" - 화일명 : 'ICON_ETC.ZQ2'    - 크기 : 30 * 30        - 갯수 : 54 ">},
    };
    const int handle = OpenPictures("ICON_ETC.ZQ2");
    if (handle < 0) return;
    WMenuBox();
    Captions(kLines);
    // 54 pictures at 15 to a row make three full rows and one of nine.
    ShowPictures(handle, 30, 30, 54, W.x + 60, W.y + 150, 15, 35, 40);
    pc::dos::Close(handle);
    WaitPhase();
}

void GraphicDemo() {
    static const CaptionLine kTools[] = {
        {45, 10, J<"* 그래픽 에디터에서 사용할 수 있는 폰트들 *">},
        {75, 7, kResolution},
        {95, 7, J<" - 화일명 : 'GRAPHICN.ZQ2'    - 크기 : 30 * 30        - 갯수 : 24 ">},
    };
    static const CaptionLine kCursors[] = {
        {230, 10, J<"* 마우스 커서로 사용할 수 있는 폰트들 *">},
        {260, 7, kResolution},
        {280, 7, J<" - 화일명 : 'MOUSEALL.ZQ2'    - 크기 : 16 * 16        - 갯수 : 21 ">},
    };
    const int tools = OpenPictures("GRAPHICN.ZQ2");
    if (tools < 0) return;
    WMenuBox();
    Captions(kTools);
    ShowPictures(tools, 30, 30, 24, W.x + 60, W.y + 130, 15, 35, 40);
    pc::dos::Close(tools);

    const int cursors = OpenPictures("MOUSEALL.ZQ2");
    if (cursors < 0) return;
    Captions(kCursors);
    // All 21 cursors fit in one row, so the row distance of 0 has no effect.
    ShowPictures(cursors, 16, 16, 21, W.x + 60, W.y + 320, 21, 20, 0);
    pc::dos::Close(cursors);
    WaitPhase();
}

// ---- The show ---------------------------------------------------------------------------------

void SetDemoWindow() {
    // WDefault sets the size, the colours and the texts, so it has to come first; called later it
    // would undo the changes below.
    WDefault();
    W.FillColor = 0;
    WSizeSet(0, 40, 639, 439);
    std::strcpy(W.Title, J<"ZQ 2.0 로 제작된 ICON 들과 FONT 들을 이용한 ZQ 2.0의 데모 풀그림">);
    std::strcpy(W.MsgStr, J<"* 데모 빠져나가기 [ESC, ALT_X]   * 다음 장면으로 [SPACE BAR]   * 멈춤 [PAUSE]">);
}

void DemoStart() {
    // The first scene and LetterDemo wait even when no picture file can be opened, so every round
    // still reaches a place where keys are read.
    static void (*const kScenes[])() = {PrologDemo, ZQ2Demo, LetterDemo, GameDemo, Game2Demo, IconDemo, GraphicDemo};
    for (;;)
        for (auto scene : kScenes) scene();
}

}  // namespace zq2demo
