// The kernel's own state and the routines its modules share.
#pragma once
#include <cstdint>

inline constexpr double LauncherVersion = 1.1;

extern uint8_t* SharedBlock;  // behind vector 0xA2, taken once at start
extern bool LeaveMainLoop;

// The two pictures of the program's data, 16x16 picture records.
extern const unsigned char LogoPicture[];
extern const unsigned char BadgePicture[];

void MainLoop();
void SwitchWindow(int w);
void RunSelectedEntry();
void Quit();
