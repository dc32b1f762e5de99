// The mouse driver's services 0-4 (interrupt 0x33).
#include "pc/hardware/machine.h"

namespace pc::mouse {

int Reset(int* buttons) {
    Machine& m = TheMachine();
    if (!m.mouse.present) return 0;
    // The driver starts hidden with the pointer in the middle of the screen.
    m.mouse.active = true;
    m.mouse.shown = -1;
    m.MouseTo(320, 240);
    m.mouse.changed = false;
    m.UpdatePointer();
    if (buttons) *buttons = 2;
    return 0xFFFF;
}

void Show() {
    Machine& m = TheMachine();
    if (!m.mouse.present) return;
    if (m.mouse.shown < 0) ++m.mouse.shown;
    m.UpdatePointer();
}

void Hide() {
    Machine& m = TheMachine();
    if (!m.mouse.present) return;
    --m.mouse.shown;
    m.UpdatePointer();
}

int Read(int* x, int* y) {
    Machine& m = TheMachine();
    int px = 0, py = 0;
    const int buttons = m.mouse.present ? m.MouseRead(&px, &py) : 0;
    if (x) *x = px;
    if (y) *y = py;
    return buttons;
}

void MoveTo(int x, int y) {
    Machine& m = TheMachine();
    if (!m.mouse.present) return;
    m.MouseTo(x, y);
    m.mouse.changed = false;  // the program's own move is nothing new for it
}

}  // namespace pc::mouse
