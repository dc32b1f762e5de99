// Picture files: the file format and the several-size store, the file selector, and the load,
// new, save and copy commands of the main menu.
#pragma once
#include <cstdint>

namespace zq2 {

// Number of size groups of the open file minus one; 0 for a file of one size.
extern int16_t ConMax;

// Draws the status line across the top of the screen.
void ShawFileData();
// Makes the size E.SizeNo the current one and shows it.
void ConFileChange();
// Removes size group g from the store; the later groups move down one number.
void DelConFile(int g);
// mode 0: nothing to save; 1: ask first; 2: save without asking.
void SaveToFile(int mode);
void FileLoader();
void NewFileSet();
void WriteToFile();

}  // namespace zq2
