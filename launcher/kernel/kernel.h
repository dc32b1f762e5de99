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
// Both save TLV.DAT before the kernel leaves.
void RunSelectedEntry();
void Quit();
// After the main loop: 0, or 1 after a line on standard error when the user quit with changes that
// TLV.DAT could not take.
int ExitStatus();
