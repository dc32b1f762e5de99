// The key codes of GetCh, the editor's and the slide show's keyboard reader: the ASCII code, or
// 128 + the scan code for an extended key. Both programs build on this text engine, so the codes
// they share are kept beside it.
#pragma once

namespace getch_keys {

enum : int {
    kCtrlA = 1,
    kCtrlC = 3,
    kCtrlG = 7,
    kCtrlH = 8,
    kTab = 9,
    kEnter = 13,
    kCtrlN = 14,
    kCtrlO = 15,
    kCtrlV = 22,
    kCtrlW = 23,
    kCtrlX = 24,
    kEsc = 27,
    kSpace = 32,
    kAltX = 173,
    kF1 = 187,
    kF2 = 188,
    kUp = 200,
    kPgUp = 201,
    kLeft = 203,
    kRight = 205,
    kDown = 208,
    kPgDn = 209,
    kIns = 210,
    kDel = 211,
    kCtrlPgDn = 246,
    kCtrlPgUp = 260,
    kCtrlDel = 275,
    kAltLeft = 283,
    kAltRight = 285,
};

}  // namespace getch_keys
