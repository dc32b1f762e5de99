// Opening and closing the graphics screen, adapter detection, the library's settings and the
// palette.
#include <string>

#include "bgi/internal.h"
#include "bgi/testing.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"
#include "pc/services/dos.h"

namespace bgi {

// The driver is part of the library; this is only the token the programs register with.
const unsigned char EGAVGA_driver[] = "EGAVGA 640x480x16";

namespace detail {

// settings is replaced as a whole by each successful initgraph. result keeps only the latest
// failure, and startMode counts only while open is true.
struct Library {
    Settings settings;
    int result = grOk;
    bool driverRegistered = false;
    bool open = false;
    uint8_t startMode = 3;
};

// The local static is built on the first call, so use from another module's static initialisation
// finds it ready. The reference Current returns stays valid when initgraph or testing::Reset
// assigns new values.
Library& TheLibrary() {
    static Library library;
    return library;
}

Settings& Current() { return TheLibrary().settings; }
void Fail(int code) { TheLibrary().result = code; }

}  // namespace detail

namespace {

using detail::Fail;
using detail::TheLibrary;

constexpr uint8_t kGraphicsMode = 0x12;
// The DAC registers the sixteen colours have at power-on.
constexpr uint8_t kPowerOnPalette[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// Only tests that the file can be opened; its contents are not read. "C:\BGI" gets a backslash
// before the file name, "C:" does not, and a null or empty path leaves the bare name.
bool DriverFileThere(const char* path) {
    std::string name = path ? path : "";
    if (!name.empty() && name.back() != '\\' && name.back() != ':') name += '\\';
    name += "EGAVGA.BGI";
    const int handle = pc::dos::Open(name.c_str(), pc::dos::kRead);
    if (handle < 0) return false;
    pc::dos::Close(handle);
    return true;
}

}  // namespace

// Compares the address and not the text, so a copy of the token is refused.
int registerbgidriver(const void* driver) {
    if (driver != EGAVGA_driver) {
        Fail(grInvalidDriver);
        return grInvalidDriver;
    }
    TheLibrary().driverRegistered = true;
    return VGA;
}

void detectgraph(int* driver, int* mode) {
    uint8_t code = 0;
    int found = grNotDetected;
    // A return of 0x1A means the BIOS knows the display combination call, and then its code alone
    // decides: code 1, for example, ends as grNotDetected without the EGA query.
    if (pc::bios::DisplayCombination(&code) == 0x1A) {
        if (code == 7 || code == 8) found = VGA;
        if (code == 4 || code == 5) found = EGA;
    } else if (pc::bios::EgaInfo(0xFF) != 0xFF) {
        found = EGA;
    }
    *driver = found;
    *mode = found == VGA ? VGAHI : found == EGA ? EGAHI : 0;
    if (found == grNotDetected) Fail(grNotDetected);
}

void initgraph(int* driver, int* mode, const char* path) {
    if (*driver == DETECT) {
        detectgraph(driver, mode);
        if (*driver != VGA) {
            *driver = grNotDetected;
            Fail(grNotDetected);
            return;
        }
    }
    int error = grOk;
    if (*driver != VGA)
        error = grInvalidDriver;
    else if (*mode != VGAHI)
        error = grInvalidMode;
    else if (!TheLibrary().driverRegistered && !DriverFileThere(path))
        error = grFileNotFound;
    // A refused call reports the error both in *driver and to graphresult, and leaves the video
    // mode and the settings as they were.
    if (error != grOk) {
        *driver = error;
        Fail(error);
        return;
    }
    detail::Library& library = TheLibrary();
    // Taken only while closed: a second initgraph without closegraph would otherwise record the
    // graphics mode as the one to go back to.
    if (!library.open) library.startMode = pc::bios::VideoMode();
    pc::bios::SetVideoMode(kGraphicsMode);
    library.settings = detail::Settings{};
    library.open = true;
    library.result = grOk;
}

int graphresult() {
    const int result = TheLibrary().result;
    TheLibrary().result = grOk;
    return result;
}

void closegraph() {
    detail::Library& library = TheLibrary();
    if (!library.open) return;
    library.open = false;
    // A program started in the graphics mode itself is sent to text mode 3.
    pc::bios::SetVideoMode(library.startMode == kGraphicsMode ? 3 : library.startMode);
}

int getmaxx() { return pc::Vga::kWidth - 1; }
int getmaxy() { return pc::Vga::kHeight - 1; }

void getpalette(palettetype* palette) {
    palette->size = 16;
    for (int k = 0; k < 16; ++k) palette->colors[k] = static_cast<signed char>(pc::TheVga().PaletteEntry(k));
}

void setpalette(int entry, int dacIndex) {
    if (entry < 0 || entry > 15 || dacIndex < 0 || dacIndex > 63) {
        Fail(grError);
        return;
    }
    pc::TheVga().SetPaletteEntry(entry, static_cast<uint8_t>(dacIndex));
}

void setallpalette(const palettetype* palette) {
    // A colour of -1 leaves its entry alone. Another value outside 0..63 makes setpalette record
    // grError, and the loop goes on with the next entry.
    for (int k = 0; k < palette->size && k < 16; ++k)
        if (palette->colors[k] != -1) setpalette(k, palette->colors[k]);
}

void setrgbpalette(int reg, int red, int green, int blue) {
    // Values are masked, not refused: a red of 64 becomes 0.
    pc::TheVga().SetDacRgb(reg & 0xFF, static_cast<uint8_t>(red & 0x3F), static_cast<uint8_t>(green & 0x3F),
                           static_cast<uint8_t>(blue & 0x3F));
}

// Points palette entry 0 at another DAC register, so pixels of index 0 change without redrawing.
// Colour 6 selects register 0x14, and 22 does the same because only the low four bits count.
void setbkcolor(int colour) { pc::TheVga().SetPaletteEntry(0, kPowerOnPalette[colour & 15]); }

void testing::Reset() { TheLibrary() = detail::Library{}; }

}  // namespace bgi
