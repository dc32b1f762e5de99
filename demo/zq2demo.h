// The slide show: seven scenes of pictures made with the editor, each in a freshly drawn window
// with captions and a progress bar, for ever.
#pragma once
#include <cstdint>
#include <vector>

namespace zq2demo {

// The right end of the white part of the progress bar drawn so far.
extern int16_t OldSet;

// The window and its texts as the slide show uses them.
void SetDemoWindow();
[[noreturn]] void DemoStart();

// Progress bar for step `Part` of `All`; `Od` 0 starts a new bar.
void Proceed(int Od, int All, int Part);
// A wait of `steps` progress steps, each after up to `polls` keyboard tests; a key ends it after
// the current step and is consumed. `eachStep`, when given, draws at the start of every step.
// `lastOd` is the Od of the final, full bar.
void WaitPhase(int steps = 100, int polls = 100, void (*eachStep)(int step) = nullptr, int lastOd = 1);

// Where the letter writer puts one character: which picture, at which position, and where the
// pen goes after it. `afterUpper` carries the pair rule from character to character.
enum : int { kNoLetter = -1, kUpperFile = 0, kLowerFile = 1 };
struct LetterStroke {
    int file;   // kUpperFile, kLowerFile or kNoLetter
    int index;  // picture within the file
    int x, y;
};
LetterStroke PlaceLetter(char c, int y, int* pen, bool* afterUpper);
// Writes text with the 40x40 letter pictures in XOR mode; the baseline row is y.
void Zq2Letter(int x, int y, const char* text);

// A 40x40 area of the screen at (sx, sy) shown as 6x6 blocks.
void Magnifier(int sx, int sy);

// A picture of a file of width x height pictures, read whole. False when the file ends before
// it or its header describes more than the record holds: such a picture is not drawn.
bool ReadPicture(int handle, int index, int width, int height, std::vector<uint8_t>* record);

void PrologDemo();
void ZQ2Demo();
void LetterDemo();
void GameDemo();
void Game2Demo();
void IconDemo();
void GraphicDemo();

}  // namespace zq2demo
