// The help boxes that F1 opens in every screen, and the credits box made the same way.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/pc.h"

namespace zq2 {

using namespace bgi;

// The screen under a help box, kept in two halves: one image of the whole area could be larger
// than an image may be.
uint8_t* buff[2];

namespace {

struct HelpPage {
    int x, y, ex, ey;
    const char* text[22];  // the title, then the lines, then nullptr
};

// A line starting with "[" is a heading; one starting with a grave accent stands on a red bar.
const HelpPage kPages[5] = {
    {40,
     80,
     360,
     450,
     {J<"* ZQ2.0 전체도움말 *">, J<"[화일 부르기]">, J<": 화일을 부를 때 쓰입니다.">,
      J<"  부른것을 또 부르면 중간부터 편집.">, J<"[폰트 에디팅]">, J<": 여기서 그림을 고칠 수 있습니다.">,
      J<"[화일로 저장]">, J<": 편집하던 그림을 현재이름으로 저장.">, J<"[새로운 화일]">,
      J<": 새 그림을 만들때 쓰입니다.">, J<"[다른 화일로]">, J<": 화면의 그림만 다른화일로 옮김.">,
      J<"  있던화일에는 '이어쓰기'(다른크기),">, J<"  '덮어쓰기'중에 고를 수 있습니다.">, J<"[특 수 기 능]">,
      J<": 크기바꾸기,팔레트바꾸기등 특수기능">, J<"  이 있습니다.">, nullptr}},
    {32,
     60,
     378,
     455,
     {J<"* 그림상자 편집창 도움말 *">, J<"화살표: 고칠 상자 이동.">, J<"ENTER : 현재 상자속의 그림을 고친다.">,
      J<"ESC   : 큰차림판으로 돌아간다.">, J<"A,Ins : 그림상자 추가(화면에 꽉차면불가능)">, J<"D,Del : 그림상자 삭제">,
      J<"CTRL_G: 그림주변의 외곽선을 토글한다.">, J<" '+'  : 그림들의 간격을 넓힌다.(최대 9)">,
      J<" '-'  : 그림들의 간격을 좁힌다.(최소 0)">, J<" PgUp : 여러 페이지 화일일때 윗 페이지로">,
      J<" PgDn : 여러 페이지 화일일때 아래 페이지로">, J<"^PgUp : 복합화일(여러크기)일때 전 크기로.">,
      J<"^PgDn : 복합화일일때 다음 크기로.">, J<"^Del  : 복합화일일때 그 크기를 모두 지움.">,
      J<" 'C'  : 왼쪽버퍼 내용을 현재상자로 복사.">, J<"[ 현재 상자속 내용을 왼쪽버퍼로 ]">,
      J<"CTRL_C : COPY_PUT    CTRL_O : OR_PUT ">, J<"CTRL_X : XOR_PUT     CTRL_N : NOT_PUT ">, nullptr}},
    {280,
     30,
     610,
     475,
     {J<"* 그림 편집창 도움말 *">,
      J<"화살표: 커서 이동     TAB : 색조합바꿈">,
      J<"ENTER : 고친것 저장   U : 되무르기">,
      J<"SPACE ,Sft_화살표: 1번색깔 바꿈">,
      J<"Shf_SP,Alt_화살표: 2번색깔 바꿈">,
      J<"Z : 1번색 한점그림    X : 2번색한점그림">,
      J<"ZZ,XX : 1,2번색 연속그리기">,
      J<"L : 선긋기(Z/X)  LL:연속  LLL:중심고정">,
      J<"1 : 가로줄 추가       2 : 가로줄 삭제">,
      J<"3 : 세로줄 추가       4 : 세로줄 삭제">,
      J<"R : 가로 뒤집기       T : 세로 뒤집기">,
      J<"B : 반전              G : 격자무늬 바꿈">,
      J<"H : 반시계 회전       CTRL_H : N도 회전">,
      J<"C : 커서위치색 1번색으로 [SHIFT] : 2번색">,
      J<"F : 1번색으로 색칠       [SHIFT] : 2번색">,
      J<"N : 위로 이동         < : 왼쪽 이동">,
      J<"M : 아래로 이동       > : 오른쪽 이동">,
      J<"CTRL_W : 윈도우<->TC 색깔 변환">,
      J<"CTRL_X : 영역 오려두기">,
      J<"CTRL_V : 오린영역을 오려온 좌표에 복사">,
      J<"CTRL_C : 1번색으로 화면지우기">,
      nullptr}},
    {40,
     70,
     390,
     450,
     {J<"* 특수기능 도움말 *">, J<"[모양꼴 상태보기] ">, J<": 팔레트, 크기/페이지상태등의 정보 보여줌.">,
      J<"[ 크기바꿔 저장 ]">, J<": 화면의 그림을 크기/간격 바꿔서 저장한다.">,
      J<"  (예) 20*20그림4개를 40*40그림1개로 저장.">, J<"[움직임 보여주기]">,
      J<": 그림들을 연속적으로 보여줘서 움직이는 ">, J<"  효과를 내준다.">, J<"[ 팔레트 고치기 ]">,
      J<": 16색으로 제한된 팔레트를 고칠수 있다.">, J<"[팔레트화일 읽기]">, J<": 저장된 팔레트 화일을 읽어 온다.">,
      J<"[ 도스 나들이 ]">, J<": 편집내용은 그대로 두고 도스로 갔다온다.">, J<"[ 안녕! ]">, J<": ZQ 2.0을 끝낸다.">,
      nullptr}},
    {80,
     60,
     365,
     323,
     {J<"* ZQ2 복원팀 *">, J<"`          [   ZQ 2.0   ]          ">, "", J<" 16색 아이콘과 작은 그림 편집기">,
      J<" 점 하나에도 정성을 담아서!">, "", J<"[ 만 든 이 ]">, J<" ZQ2 복원 프로젝트">, J<" 팀    : ZQ2 복원팀">,
      J<" 만든이: 편집기 담당 엔지니어">, J<" 도움  : 함께 일한 엔지니어들">, J<" 2026년 12월, 리눅스에서 다시">,
      nullptr}},
};

// The two halves of the help box on screen, while one is open.
struct Half {
    int x1, y1, x2, y2;
};
Half OpenHalves[2];
bool HelpOpen = false;

void KeepHalf(int half, int x1, int y1, int x2, int y2) {
    buff[half] = static_cast<uint8_t*>(std::malloc(imagesize(x1, y1, x2, y2)));
    if (buff[half] == nullptr) {
        Beep(2000, 3);
        pc::Exit(255);
    }
    getimage(x1, y1, x2, y2, buff[half]);
    OpenHalves[half] = {x1, y1, x2, y2};
}

void HelpLine(int i, const char* text) {
    ForColor = uint8_t(BLACK);
    BkColor = uint8_t(LIGHTGRAY);
    if (text[0] == '[') {
        ForColor = uint8_t(WHITE);
        BkColor = uint8_t(DARKGRAY);
    } else if (text[0] == '`') {
        ForColor = uint8_t(WHITE);
        BkColor = uint8_t(RED);
        ++text;
    }
    HputsXY(W.x / 8 + 1, W.y + 30 + 20 * (i - 1), text);
}

}  // namespace

void HelpMesg(int page) {
    const HelpPage& p = kPages[page];
    W.x = int16_t(p.x);
    W.y = int16_t(p.y);
    W.ex = int16_t(p.ex);
    W.ey = int16_t(p.ey);
    // The window is widened to a text column by WinBox: 9 more pixels on the right cover it.
    KeepHalf(0, W.x, W.y, W.ex + 9, W.ey / 2);
    KeepHalf(1, W.x, W.ey / 2 + 1, W.ex + 9, W.ey);

    W.BckCol = LIGHTGRAY;
    W.LineCol = CYAN;
    W.TitForCol = WHITE;
    W.TitBckCol = BLUE;
    std::strcpy(W.Title, p.text[0]);
    WinBox();
    HanState = 0;
    for (int i = 1; p.text[i] != nullptr; ++i) HelpLine(i, p.text[i]);

    HelpOpen = true;
    while (GetCh(0) == kEnter) {}
    HelpOpen = false;

    // Where the box was kept: a dialog opened from under it (Alt-X's offer) has moved W since.
    for (int half = 0; half < 2; ++half) putimage(OpenHalves[half].x1, OpenHalves[half].y1, buff[half], COPY_PUT);
    std::free(buff[0]);
    std::free(buff[1]);
}

bool SwapHelpBox() {
    if (!HelpOpen) return false;
    for (int half = 0; half < 2; ++half) {
        const Half& h = OpenHalves[half];
        const size_t size = imagesize(h.x1, h.y1, h.x2, h.y2);
        std::vector<uint8_t> box(size);
        getimage(h.x1, h.y1, h.x2, h.y2, box.data());
        putimage(h.x1, h.y1, buff[half], COPY_PUT);
        std::memcpy(buff[half], box.data(), size);
    }
    return true;
}

}  // namespace zq2
