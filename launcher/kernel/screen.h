// The kernel's screen: panels, buttons, the windows of icons, the mouse, the sounds and the
// screen save that every dialog uses.
#pragma once

struct KeyBarButton {
    int Column, Row;
    const char* Label;  // nullptr ends a table
};
extern const KeyBarButton KeyBar[];

void DrawPanel(int x1, int y1, int x2, int y2, int fill, bool raised);
void DrawBevel(int x1, int y1, int x2, int y2, bool raised);
void DrawButtons(const KeyBarButton* table, int text, int fill);
// The index of the button under pixel (x, y), shown pressed until the mouse button is let go;
// -1 when there is none.
int HitButton(const KeyBarButton* table, int x, int y);

void FallingBeep();

// Buffers of one plane each, allocated at start: false when memory is short.
bool AllocScreenBuffers();
void FreeScreenBuffers();
void SaveScreen();
void RestoreScreen();

// The mouse driver's services, each step of the show counter taken once.
void MouseReset();
void MouseShow();
void MouseHide();
void MouseMoveTo(int x, int y);
int MouseState(int* x, int* y);  // button bits: 1 left, 2 right
void WaitNoButton();
// Waits until a key is waiting or a mouse button is down.
void WaitKeyOrButton();

void DrawScreen();
void DrawWindowFrame(int w);
void DrawWindowTitle(int w);
void DrawWindow(int w);
void DrawCaptions();
// Pixel (x, y) lies in the area of window w, as clicks on it are taken.
bool InWindowArea(int w, int x, int y);
// Draws the picture of an icon file at pixel (x, y) when it can be read.
void DrawIcon(const char* iconFile, int x, int y);
