// Editing: the picture boxes on the right of the screen (the set being edited lives there),
// the magnified edit field on the left with its working copy, the whole-picture transforms and
// the rotation by any angle.
#pragma once
#include <cstdint>

namespace zq2 {

// ---- Picture boxes ---------------------------------------------------------------------------
// The picture panel: box 0's top-left pixel, and the right and bottom edges that no box passes.
// Within a row a box stands BoxStep(F.X, E.Gap) right of the one before, rows BoxStep(F.Y, E.Gap)
// apart.
inline constexpr int kBoxLeft = 367, kBoxTop = 33, kBoxRight = 630, kBoxBottom = 470;
// The spacing a session starts with, and the least spacing the boxes per row are counted with:
// the gaps below it give as many boxes per row as it does.
inline constexpr int kStartGap = 3, kColumnGap = 3;
inline constexpr int BoxStep(int size, int gap) { return size + gap; }

void EditPosition(int* x, int* y, int box);
void StepCheck();
int EditMax();
void EditCursor(int box);
// The marks that lie over the boxes for a while, -1 when there is none: the box the cursor frames
// (EditCursor draws and erases it) and the box shown inverted while it is edited. Pictures taken
// from the screen lift them.
extern int16_t FramedBox, InvertedBox;
void SetFontList(int reload);
void FontEditor();

// ---- Edit field --------------------------------------------------------------------------------
// Second pen-colour pair for Tab, and the screen corners of the last cut region.
extern int16_t TabCol1, TabCol2;
extern int16_t CutX1, CutY1, CutX2, CutY2;

// Grid scale and the places of grid and working copy for the current picture size.
void FieldGeometry();
void BarField(int redraw);
void ColorSet();
void SetColor1();
void SetColor2();
void FontToField(int box, int putMode);
void FieldReset();
void FillCell(int c, int r, int colour);
void PutPoint(int c, int r, int colour);
void FieldCursorPut(int x, int y);
void Undo(int kind);
void FieldScroll(int box);
// Alt-X ends the program from any wait, the edit loop's too. Before the offer to save, an edit
// in progress goes into its box as Enter stores it, so that the offer covers it; when the program
// goes on after all (the save failed), the box is shown again as the edit loop had it.
void StoreEditForQuit();
void ResumeEditAfterQuit();
// The cross through the centre of cell (c, r) that marks a rotation centre, drawn in XOR.
void CentreCross(int c, int r);
// Left edge of the scratch area beside the working copy.
int ScratchX();
// Keeps the scratch area after it received a cut or a turned picture: the texts above the grid
// overlap it for wide pictures, and the panel is redrawn between edits.
void KeepScratch();

// ---- Transforms ------------------------------------------------------------------------------
void ShiftUp();
void ShiftDown();
void ShiftLeft();
void ShiftRight();
void HorizInsert(int row);
void HorizDelete(int row);
void VertInsert(int column);
void VertDelete(int column);
void VertConvert();
void HorizConvert();
void Rotation();
void ReverseField();
void ColorChange(int oldColour, int newColour);
void TcToWinColor();
void InitFill(int x, int y);

// ---- Rotation by any angle -------------------------------------------------------------------
void RotationMesg();
void NdoRotationCall(int cx, int cy);
// The turn's rounding: up when the fraction is at least 0.7, then toward zero.
int RotationRound(double v);
// Turns the w x h picture `source` clockwise by `angle` degrees about (cx, cy) into `target`,
// pixel by pixel from source to target: where no source pixel lands, target keeps its value.
void TurnPicture(const uint8_t* source, int w, int h, int cx, int cy, int angle, uint8_t* target);

}  // namespace zq2
