// Picture files: the file format and the several-size store, the file selector, and the load,
// new, save and copy commands of the main menu.
//
// A picture file is nothing but picture records one after the other (the graphics library's
// getimage layout: W - 1, H - 1, four plane rows per pixel row, two spare bytes). Runs of
// records of one size are size groups; a file of several sizes is edited through the store,
// one file per size in the program's private folder: TEMPICON.CO1 ... TEMPICON.CO9.
//
// The file a set was loaded from (or last saved into) stays open while it is the set's: what the
// editor reads of it later, and what a save copies of it, is what it loaded, whatever another
// program has put under its name meanwhile.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "editor/shell.h"
#include "pc/services/dos.h"

namespace zq2 {

// ---- Format and store ----------------------------------------------------------------------------

// Number of size groups of the open file minus one; 0 for a file of one size.
extern int16_t ConMax;
// File offsets of the size groups' first records; the entry after the last group's holds the
// file length.
extern int32_t ConFontPtr[30];

// The set's file, open for reading since it was loaded or last saved (-1 for a set that has no
// file yet), and its stamp then: a file of that name with another stamp is no longer the one the
// set holds.
extern int16_t HeldFile;
extern pc::dos::FileStamp HeldStamp;
// Holds the open file `handle` as the set's file (-1: none), closing the one held before.
void HoldFile(int handle);

// Scans the open picture file for size groups and, when it holds several, splits it into the
// store. On success sets ConMax and ConFontPtr, gives the first group's picture size and returns
// 0; else returns as SetLoadData does and changes nothing.
int FontConTest(int handle, int* width, int* height);
// Prepares the file named in F.Name as the set to edit and holds it: sets E.SizeNo, ConMax, F.X,
// F.Y, F.Num. With `handle` (a handle of that file, which it takes over), that very file is used.
// Returns 0, or a negative value when the file cannot be used, which leaves everything as it was
// (the store and the file held of the set open before included): -1 when it is unreadable or its
// first record has no picture size of 2..201; -2 when it was refused for a reason already told to
// the user with a beep and a message (more than nine sizes, more pictures of one size than the
// editor counts, a store that cannot be written).
int SetLoadData(int handle = -1);
// Makes the size E.SizeNo the current one and shows it.
void ConFileChange();
// Removes size group g from the store; the later groups move down one number.
void DelConFile(int g);
// Writes the picture file as the store makes it into the open handle: its size groups in order, a
// missing one left out, and the group E.SizeNo as a save leaves it (WriteWorking) when `shown`.
// False when a group cannot be read or the bytes written.
bool JoinStore(int to, bool shown);
// Rebuilds F.Name from the store and holds the new file. Returns 0, or -1 when the file could not
// be written whole, in which case F.Name is left as it was.
int ConFileCat();
// Draws the status line across the top of the screen.
void ShawFileData();

// The DOS path of the store's file of size group g (E:\TEMPICON.CO1 ...), or of its stand-in while
// a split is made (extension "NW" instead of "CO"); "" when the program has no private folder.
std::string StorePath(int g, const char* extension = "CO");
// Replaces the file `name` with the bytes `write` gives and holds the new file as the set's file.
bool ReplaceHeld(const char* name, const pc::dos::FileWriter& write);
// The working file (the pictures of the size being edited: the file held, or the store's file of
// that size) open for reading; `owned` tells whether the caller closes it. -1 for a set without one.
int OpenWorking(bool* owned);
// Up to `size` bytes of the working file from offset `at` on: the count read, -1 without one.
long ReadWorking(long at, uint8_t* buffer, long size);
// `count` bytes of the open file `from`, from offset `at` on, to the end of the open file `to`.
bool CopyRecords(int from, long at, long count, int to);
// Replaces the file `name` with the first `place` bytes of the open file `from` (nothing of it
// when -1; closed here) and the pictures `write` gives after them, keeping the old file as `backup`
// when that is given. The handle of the new file (ReplaceFileFrom), or -1.
int ReplaceAppended(const char* name, int from, long place, const pc::dos::FileWriter& write,
                    const char* backup = nullptr);
// The existing picture file `name` open for reading, and in `place` where pictures of w x h are
// to be appended to it so that the editor can still load it: the end of its last whole record (a
// cut-off tail is no picture). An empty file takes them at 0. When it cannot take them (unreadable,
// no picture file, or a tenth size), says why with a beep and a message and returns -1.
int OpenForAppend(const char* name, int w, int h, long* place);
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

// The choice box: kind 0 Yes (0) / No (1); kind 1 Append (0) / Overwrite (1) / Esc (-1); kind 2,
// for a file that is not the one the set holds, Overwrite (0) / another name (1) / Esc (-1).
int SwitchYN(int x, int y, const char* title, int kind);
// mode 0: nothing to save; 1: ask first; 2: save without asking. Returns 0, or -1 when a save
// was tried and did not happen: it failed, which has been told and leaves E.Saved 0, or the user
// chose not to write over a file that is not the one the set holds.
int SaveToFile(int mode);
// Writes the working file into the open handle as a save leaves it: the shown pictures in their
// places, the others copied from the working file. False when it cannot be read or written.
bool WriteWorking(int to);
// Writes the picture file as a save would, all its sizes included, into the open handle.
bool WriteSet(int to);
// `name` with everything from the first dot of its last part replaced by `extension` (".BAK"); ""
// when that is the name itself.
std::string SiblingName(const char* name, const char* extension);
// Run when the session ends under the editor: the picture being edited goes into its box, and
// unsaved pictures go to a recovery file under a name no file has (the picture file's name with
// ".SAV", ".SA1" ...), beside the picture file or, where that folder cannot be written, in the
// user's state folder; one line names it.
void RescuePictures();
void FileLoader();
void StartPointSet();
void NewFileSet();
void WriteToFile();

}  // namespace zq2
