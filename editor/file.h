// Picture files: the file format and the several-size store, the file selector, and the load,
// new, save and copy commands of the main menu.
//
// A picture file is nothing but picture records one after the other (the graphics library's
// getimage layout: W - 1, H - 1, four plane rows per pixel row, two spare bytes). Runs of
// records of one size are size groups; a file of several sizes is edited through the store,
// one file per size in the current directory: TEMPICON.CO1 ... TEMPICON.CO9.
#pragma once
#include <cstdint>
#include <vector>

#include "editor/shell.h"

namespace zq2 {

// ---- Format and store ----------------------------------------------------------------------------

// Number of size groups of the open file minus one; 0 for a file of one size.
extern int16_t ConMax;
// File offsets of the size groups' first records; the entry after the last group's holds the
// file length.
extern int32_t ConFontPtr[30];

// Scans F.Name for size groups and, when it holds several, splits it into the store. On success
// sets ConMax and ConFontPtr, gives the first group's picture size and returns 0; else returns
// as SetLoadData does and changes nothing.
int FontConTest(int* width, int* height);
// Prepares the file named in F.Name as the set to edit: sets E.SizeNo, ConMax, F.X, F.Y, F.Num.
// Returns 0, or a negative value when the file cannot be used, which leaves everything as it
// was (the store of the set open before included): -1 when it is unreadable or its first record
// has no picture size of 2..201; -2 when it was refused for a reason already told to the user
// with a beep and a message (more than nine sizes, more pictures of one size than the editor
// counts, a store that cannot be written).
int SetLoadData();
// Makes the size E.SizeNo the current one and shows it.
void ConFileChange();
// Removes size group g from the store; the later groups move down one number.
void DelConFile(int g);
// The picture file as the store makes it: its size groups in order, a missing one left out, and
// the group E.SizeNo taken from `current` when that is given. False when a group cannot be read.
bool JoinStore(std::vector<uint8_t>* bytes, const std::vector<uint8_t>* current);
// Rebuilds F.Name from the store. Returns 0, or -1 when the file could not be written whole, in
// which case F.Name is left as it was.
int ConFileCat();
// Draws the status line across the top of the screen.
void ShawFileData();

// The whole file; false when it cannot be read.
bool ReadWhole(const char* name, std::vector<uint8_t>* bytes);
// The bytes of the existing file `name` up to where pictures of w x h are appended (AppendPlace).
// False when it cannot take them, which has been told.
bool AppendBase(const char* name, int w, int h, std::vector<uint8_t>* bytes);
// Where pictures of w x h are to be appended to the existing file `name` so that the editor can
// still load it: the end of its last whole record (a cut-off tail is no picture). When it cannot
// take them (no picture file, or a tenth size), says why with a beep and a message and returns -1.
long AppendPlace(const char* name, int w, int h);
// Describes a dialog window in W, aligned to text columns as WinBox draws it.
void SetFileWindow(int x, int y, int ex, int ey, int back, int line, int titleFore, int titleBack, const char* title);
// A short message in a box: a beep, the text, and a key to go on. The screen under the box and
// W are kept.
void FileMessage(const char* text);

// ---- File selector -------------------------------------------------------------------------------

// The name prompt's text and, once checked, the full path or pattern. Initially "*.zq2".
extern char FilePath[kPathRoom];
// 1 while the selector picks a palette file: the chosen name goes into FilePath, not F.Name.
extern int16_t PalLoad;

// The position of a path's last backslash at position 1 or later, or -1. Only a backslash that
// is a character of its own counts: the second byte of a two-byte character may have its code.
int LastBackslash(const char* path);
// How many bytes of a text fill at most `columns` columns without splitting a two-byte character.
int TextFit(const char* text, int columns);
// Whether a checked name opens as a file: then it is the file taken, read-only or not (a save
// tells when it cannot write it); else it is a pattern for the selector.
bool OpensAsFile(const char* name);
// Removes every blank from FilePath.
void SkipSpace();
// The name prompt. 0, or -1 when the user pressed Esc.
int SetFileName();
// Turns FilePath into a full path or pattern in `destination` (kPathRoom bytes), appending the default
// pattern to a drive or directory. -1 when the drive or directory cannot be used or the result
// does not fit, else 0 or 1 (both success).
int SetPathName(char* destination, const char* pattern);
// 1 when the drive (0 = A, 1 = B, ...) is ready, else 0.
int DriveSeek(int drive);
// Makes FilePath and F.Name relative to the current directory when they lie in it.
void SkipCurPath();
// The directory part of a path (everything before its last backslash).
void SetPathOnly(char* destination, const char* path);
// The same pattern one directory higher.
void CdParents(char* path);
// The same pattern in the subdirectory `entry` ("SUB\"); -1, with path unchanged, when the
// result would not fit in kPathRoom bytes.
int CdSubdir(char* path, const char* entry);
// A selector entry: a name padded with blanks to 12 characters; a directory's is its name and a
// backslash, which for a name of 8 + 3 characters makes 13.
using ListEntry = char[14];
// Sorts the entries first ... end - 1.
void ListSort(ListEntry* list, int first, int end);
// The selector window (drawn by the caller, described by W). 0 when a file was chosen, -1 when
// cancelled or nothing could be listed.
int FileSelect();

// ---- Load, new, save, copy -------------------------------------------------------------------------

// The previous F while a load is tried.
extern FontRecord Of;

// Two-way choice: kind 0 Yes (0) / No (1); kind 1 Append (0) / Overwrite (1) / Esc (-1).
int SwitchYN(int x, int y, const char* title, int kind);
// mode 0: nothing to save; 1: ask first; 2: save without asking. Returns 0, or -1 when a save
// was tried and failed: that has been told to the user and E.Saved is 0.
int SaveToFile(int mode);
// The working file's bytes with the shown pictures written into their places, as a save leaves
// it; false when it cannot be read.
bool ShownIntoWorking(std::vector<uint8_t>* bytes);
// The picture file as a save would write it, all its sizes included.
bool SavedSet(std::vector<uint8_t>* bytes);
// Room for a name's sibling: the name and an extension of four (".BAK") in place of none.
inline constexpr size_t kSiblingRoom = kPathRoom + 4;
// `name` with everything from the first dot of its last part replaced by `extension` (".BAK"),
// into `sibling` (kSiblingRoom bytes). False when that is the name itself.
bool SiblingName(char* sibling, const char* name, const char* extension);
// Run when the session ends under the editor: unsaved pictures go to a recovery file beside the
// picture file (its name with ".SAV"), and one line names it.
void RescuePictures();
void FileLoader();
void StartPointSet();
void NewFileSet();
void WriteToFile();

}  // namespace zq2
