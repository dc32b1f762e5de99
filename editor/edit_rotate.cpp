// Turning the working copy by any whole angle about a chosen pixel. The result is composed in
// the scratch area, shown in the grid, and kept only when the user says so.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "hangul/orra.h"

namespace zq2 {

using namespace bgi;

namespace {

void Prompt(const char* text, int fore) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(BLACK);
    HputsXY(3, 425, text);
}

}  // namespace

// Rounds up only from a fraction of 0.7, then truncates toward zero: 2.6 gives 2, 2.75 gives 3,
// and -2.5 gives -2.
int RotationRound(double v) {
    if (v - std::floor(v) >= 0.7) v += 1;
    return int(v);
}

// Each source pixel is sent forward to its turned place, so a target pixel that none reaches keeps
// the caller's fill, and where two land together the later in row order wins. As y grows downward,
// a positive angle turns clockwise: at 90 about (5, 5), pixel (7, 5) goes to (5, 7).
void TurnPicture(const uint8_t* source, int w, int h, int cx, int cy, int angle, uint8_t* target) {
    const double a = angle * 0.017453294444444444;
    const double cosine = std::cos(a), sine = std::sin(a);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x - cx, dy = y - cy;
            const int tx = cx + RotationRound(dx * cosine - dy * sine);
            const int ty = cy + RotationRound(dx * sine + dy * cosine);
            if (tx >= 0 && tx < w && ty >= 0 && ty < h) target[ty * w + tx] = source[y * w + x];
        }
}

void RotationMesg() {
    setfillstyle(SOLID_FILL, BLACK);
    bar(14, 415, 345, 462);
    Prompt(J<" 회전할 중심점을 고르세요 [ENTER, ESC] ">, LIGHTMAGENTA);
    Beep(2000, 3);
}

void NdoRotationCall(int cx, int cy) {
    CentreCross(cx, cy);
    Prompt(J<"시계방향으로 회전각도는 [1-359]       ">, DARKGRAY);
    char text[8] = "";
    HanState = 0;
    ForColor = uint8_t(LIGHTGRAY);
    BkColor = uint8_t(BLACK);
    const bool cancelled = std::strcmp(Hgets(36, 425, text, 4), "ESC") == 0;
    const int angle = cancelled ? 0 : std::atoi(text);
    // Cancelling, empty input and text without a leading number all arrive here as 0 and leave
    // before anything is composed.
    if (angle < 1 || angle > 359) {
        CentreCross(cx, cy);
        return;
    }
    const int sx = ScratchX();
    setfillstyle(SOLID_FILL, BLACK);
    bar(sx, E.WorkY, sx + F.X - 1, E.WorkY + F.Y - 1);
    CentreCross(cx, cy);

    std::vector<uint8_t> source(size_t(F.X) * size_t(F.Y)), target(source.size(), uint8_t(BLACK));
    for (int y = 0; y < F.Y; ++y)
        for (int x = 0; x < F.X; ++x) source[size_t(y) * F.X + x] = uint8_t(getpixel(E.WorkX + x, E.WorkY + y));
    TurnPicture(source.data(), F.X, F.Y, cx, cy, angle, target.data());
    for (int y = 0; y < F.Y; ++y)
        for (int x = 0; x < F.X; ++x) {
            // Only the scratch area and the grid get the result; the working copy stays intact
            // until the answer, so a refusal has nothing to restore there.
            const int colour = target[size_t(y) * F.X + x];
            putpixel(sx + x, E.WorkY + y, colour);
            FillCell(x, y, colour);
        }
    KeepScratch();

    Prompt(J<" 회전을 저장한다  Yes    취소한다  No">, DARKGRAY);
    ForColor = uint8_t(LIGHTMAGENTA);
    // Repaints the two key letters over the prompt, so the columns depend on its wording: it
    // starts at 3 and Y stands 18 columns in, at 21.
    HputsXY(21, 425, "Y");
    HputsXY(38, 425, "N");
    KEY[0] = 'Y';
    KEY[1] = 'y';
    KEY[2] = 'N';
    KEY[3] = 'n';
    KEY[4] = 0;
    Beep(2000, 3);
    const int answer = GetCh(1);
    if (answer == 'Y' || answer == 'y') {
        // The grid already shows these pixels, so saving needs no redraw.
        std::vector<uint8_t> record(imagesize(0, 0, F.X - 1, F.Y - 1));
        getimage(sx, E.WorkY, sx + F.X - 1, E.WorkY + F.Y - 1, record.data());
        putimage(E.WorkX, E.WorkY, record.data(), COPY_PUT);
    } else {
        FieldReset();
    }
}

}  // namespace zq2
