// The animation preview: a range of the picture boxes played in a loop on a small stage.
#include <cstdint>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/pc.h"

namespace zq2 {

using namespace bgi;

namespace {

constexpr int kStageTop = 124, kStageBottom = 244;

void ShowInterval(int interval) {
    TextColours(DARKGRAY, WHITE);
    HprintfXY(3, 220, J<"시 간 간 격: %4d ms">, interval);
}

// Left and Right step by 10 ms from 100 ms up and by 5 ms below; a step below 0 gives 1, and the
// pause never grows beyond 1000.
int ShorterInterval(int interval) {
    const int shorter = interval - (interval >= 100 ? 10 : 5);
    return shorter < 0 ? 1 : shorter;
}

int LongerInterval(int interval) {
    const int longer = interval + (interval >= 100 ? 10 : 5);
    return longer > 1000 ? 1000 : longer;
}

}  // namespace

void PlayFrame(int box, int x, int y, uint8_t* frame) {
    int bx, by;
    EditPosition(&bx, &by, box);
    getimage(bx, by, bx + F.X - 1, by + F.Y - 1, frame);
    putimage(x, y, frame, COPY_PUT);
}

bool AnimationPause(int interval, bool watchKeys) {
    if (!watchKeys) {
        pc::Delay(unsigned(interval));
        return false;
    }
    // No pause at all: one key test, as fast as the machine goes.
    if (interval == 0) return pc::con::KbHit();
    // A key ends the wait for keys, not the pause: it waits in the buffer until the pause is over.
    const uint64_t end = pc::Millis() + unsigned(interval);
    if (!pc::WaitInput(unsigned(interval))) return false;
    const uint64_t now = pc::Millis();
    if (now < end) pc::Delay(unsigned(end - now));
    return pc::con::KbHit();
}

void Animation() {
    SetFileWindow(10, 50, 351, 123, DARKGRAY, YELLOW, YELLOW, BLUE, J<"그림 움직여 보기">);
    WinBox();
    int stage = WHITE;
    setfillstyle(SOLID_FILL, stage);
    bar(W.x + 5, kStageTop, W.ex - 5, kStageBottom);
    HanState = 0;
    TextColours(LIGHTGRAY, DARKGRAY);
    HputsXY(3, 83, J<"순서대로 돌려볼 영역은 ?">);
    HputsXY(3, 99, J<"시작:         끝:         ">);
    int a, b;
    if (!AskRange(&a, &b)) return;

    int interval = 200;
    TextColours(DARKGRAY, WHITE);
    HputsXY(3, 140, J<"빠르기 조절: 좌우화살표">);
    HputsXY(3, 160, J<"구 분 동 작: SPACE bar">);
    HputsXY(3, 180, J<"배경색 조절: 'C'">);
    HputsXY(3, 200, J<"빠 져 나 감: ESC">);
    ShowInterval(interval);
    if (F.X > 100 || F.Y > 100) return;

    std::vector<uint8_t> frame(imagesize(0, 0, F.X - 1, F.Y - 1));
    const int first = a - F.Start - 1, end = b - F.Start;
    const int stageX = (W.x + W.ex - F.X) / 2 + 100, stageY = (368 - F.Y) / 2;
    bool step = false;
    for (int i = first;; ++i) {
        if (i == end) i = first;
        PlayFrame(i, stageX, stageY, frame.data());
        if (!AnimationPause(interval, !step) && !step) continue;
        const int key = step ? kSpace : GetCh(0);
        // Keys typed while a frame was shown act as one.
        pc::con::FlushKeys();
        switch (key) {
        case kEsc: return;
        case kSpace: step = GetCh(0) == kSpace; break;
        case 'C':
        case 'c':
            stage = (stage + 1) % 16;
            setfillstyle(SOLID_FILL, stage);
            bar(W.x + 205, kStageTop, W.ex - 5, kStageBottom);
            break;
        case kLeft:
            interval = ShorterInterval(interval);
            ShowInterval(interval);
            break;
        case kRight:
            interval = LongerInterval(interval);
            ShowInterval(interval);
            break;
        default: break;
        }
    }
}

}  // namespace zq2
