// The PC the programs were written for: ports, conventional memory, BIOS services, time, mouse.
// Programs call these as they would call the real machine; the backends make them real.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pc/hardware/vga.h"

namespace pc {

// ---- Start and end ---------------------------------------------------------------------------

// Whose window it is, as the desktop shows it; what is not given is the program file's name.
struct WindowIdentity {
    const char* windowClass = nullptr;    // WM_CLASS, the StartupWMClass of the program's menu entry
    const char* title = nullptr;          // what a person calls the program
    const unsigned char* icon = nullptr;  // a 16-colour picture record in the power-on colours
};

struct Program {
    const char* name;  // used in messages ("zq2", "TLVKRNL.OVR" ...)
    uint16_t quitKey;  // BIOS key word (scan << 8 | ASCII) delivered when the window is closed
    WindowIdentity window = {};
};

// Reads the PC_* environment and the key script, picks the backend, joins a key script that a
// parent process left off. A bad setting or script token prints one line naming it and ends the
// process with status 2. Registers the end-of-process work (PC_SHOT, audio, script position) so
// that it runs however the program ends (return from main, exit(), pc::Exit).
void Boot(int argc, char** argv, const Program& program);

// The program's own path as DOS gives it in argv[0]: a full DOS path ("C:\UTIL\TLV.EXE" style,
// with the host file name as the DOS layer shows it).
const char* ProgramPath();

// Ends the process with the end-of-process work; under pc::testing it throws testing::Ended.
[[noreturn]] void Exit(int status);

// Work that cannot wait for the user: run once when the session ends under the program (the
// display is lost, a hang-up, SIGTERM or Ctrl-C from the terminal), from an ordinary call into
// pc/ and never inside a signal handler, just before the process ends with status 1 (display
// lost) or 128 + signal. It may use the DOS services; the screen is gone by then.
void OnSessionLost(void (*rescue)());

// ---- I/O ports (VGA 0x3C0-0x3CF, timer 0x42/0x43, speaker 0x61, keyboard 0x60) ------------------
// The VGA's ports and video memory are reached inline: the text engines set a register and
// write a byte for every eight pixels they draw. The rest of the machine is a call away.

namespace detail {
uint8_t InMachine(uint16_t port);
void OutMachine(uint16_t port, uint8_t value);
uint8_t PeekMemory(uint32_t linear);
void PokeMemory(uint32_t linear, uint8_t value);
inline constexpr uint32_t kVideoBase = 0xA0000, kVideoSize = 0x10000;
}  // namespace detail

inline uint8_t In(uint16_t port) { return vga::IsPort(port) ? TheVga().In(port) : detail::InMachine(port); }

inline void Out(uint16_t port, uint8_t value) {
    if (vga::IsPort(port))
        TheVga().Out(port, value);
    else
        detail::OutMachine(port, value);
}

// Low byte to port, high byte to port + 1.
inline void OutW(uint16_t port, uint16_t value) {
    Out(port, static_cast<uint8_t>(value));
    Out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

// ---- Conventional memory ---------------------------------------------------------------------
// 0000:0000 the interrupt table (far pointers, offset word then segment word),
// 0040:0000 the BIOS data area (0x17 keyboard flags, 0x6C tick counter dword),
// A000:0000 video memory through the VGA's pipeline, and blocks made by AllocBlock.

struct FarPtr {
    uint16_t seg = 0;
    uint16_t off = 0;
    friend bool operator==(FarPtr, FarPtr) = default;
};

inline uint8_t PeekB(uint16_t seg, uint16_t off) {
    const uint32_t video = uint32_t{seg} * 16 + off - detail::kVideoBase;
    if (video < detail::kVideoSize) return TheVga().Read(static_cast<uint16_t>(video));
    return detail::PeekMemory(uint32_t{seg} * 16 + off);
}

inline void PokeB(uint16_t seg, uint16_t off, uint8_t value) {
    const uint32_t video = uint32_t{seg} * 16 + off - detail::kVideoBase;
    if (video < detail::kVideoSize)
        TheVga().Write(static_cast<uint16_t>(video), value);
    else
        detail::PokeMemory(uint32_t{seg} * 16 + off, value);
}

uint16_t Peek(uint16_t seg, uint16_t off);
void Poke(uint16_t seg, uint16_t off, uint16_t value);

FarPtr GetVect(uint8_t n);          // reads the interrupt table
void SetVect(uint8_t n, FarPtr p);  // writes it

// A zero-filled block of conventional memory at a far address of its own. While an interrupt
// vector points into it, programs started from this one (and theirs) reach the same memory.
void* AllocBlock(size_t size, FarPtr* where);
// The host memory behind a far pointer, or nullptr when nothing of `size` bytes is there.
void* FarToHost(FarPtr p, size_t size);

// ---- BIOS video (interrupt 0x10) ---------------------------------------------------------------

namespace bios {
uint8_t VideoMode();              // AH=0x0F: current mode
void SetVideoMode(uint8_t mode);  // AH=0x00: 0x12 graphics, 3 text (clears the screen)
// AX=0x1A00: returns AL (0x1A when supported) and sets the active display code (BL).
uint8_t DisplayCombination(uint8_t* activeCode);
// AH=0x12, BL=0x10, BH as given: returns BH as the BIOS leaves it (changed on an EGA or better).
uint8_t EgaInfo(uint8_t bh);

// ---- BIOS keyboard (interrupt 0x16) -------------------------------------------------------------
// Key words are scan code << 8 | ASCII, as the enhanced keyboard gives them: every key with
// every Shift/Ctrl/Alt combination has the IBM enhanced keyboard's word (F1 0x3B00, Shift-F1
// 0x5400, Ctrl-F1 0x5E00, Alt-F1 0x6800, Alt-X 0x2D00, Ctrl-PgUp 0x84E0 ...). The buffer holds 15
// keys. Which service a reader takes decides the codes it sees:
//  - the standard ones (ReadKey, KeyReady) give the gray keys with ASCII 0 (Up 0x4800) and
//    throw away what only the enhanced keyboard has (F11/F12, Ctrl-Del, Alt-Left, Ctrl-Up,
//    Alt-Esc ...): the editor's text engine reads here (GetKey: 0x100 + scan, Home 0x147).
//  - the enhanced ones (ReadKeyEx, and the key test of con::KbHit) give everything, gray keys
//    with ASCII 0xE0.
//  - con::GetCh reads the enhanced service as DOS does, with the gray keys' 0xE0 made 0: the
//    editor's and the demo's GetCh read here (F1 187, Ctrl-PgUp 260, Ctrl-Del 275, Alt-Left 283).
// A test that finds nothing lets 1 ms pass (idling in the host), so polling loops neither spin
// nor stand still in virtual time. With a key script, a key enters the buffer at a blocking read
// or at a test that follows a test which found the buffer empty; a script that has run out ends
// the process there with status 124. Pause holds the program in its next keyboard call until
// another key, which does nothing else. The flag byte shows the modifiers a scripted key was
// typed with until the program next waits for a key.
uint16_t ReadKey();                      // AH=0x00: waits
bool KeyReady(uint16_t* key = nullptr);  // AH=0x01: looks without taking
uint8_t ShiftFlags();                    // AH=0x02: the byte at 0040:0017
uint16_t ReadKeyEx();                    // AH=0x10
uint16_t ShiftFlagsEx();                 // AH=0x12: AH bits 0-3 left Ctrl, left Alt, right Ctrl, right Alt
// KeyReady that looks again for up to `ms`, idling in the host between looks: true as soon as a
// key is waiting (it is not taken), false when the time passed without one.
bool KeyReadyWithin(unsigned ms);
}  // namespace bios

// Shift-flag bits of 0040:0017.
enum : uint8_t {
    kRightShift = 0x01,
    kLeftShift = 0x02,
    kCtrl = 0x04,
    kAlt = 0x08,
    kScrollLock = 0x10,
    kNumLock = 0x20,
    kCapsLock = 0x40,
    kInsert = 0x80,
};

// The Han/Eng key of a Korean keyboard has no BIOS code of its own; every keyboard service
// reports it as this key word so the text engines can take it as their toggle. Through
// con::GetCh it reads as 0 and then 0xF2 (the editor's GetCh sees 128 + 0xF2 = 370).
inline constexpr uint16_t kHangulKey = 0xF200;

// ---- Console input (DOS functions 0x07/0x08/0x0B, as getch and kbhit) ---------------------------
namespace con {
int GetCh();       // waits; an extended key gives 0, then its scan code on the next call
bool KbHit();      // a key test of the enhanced service, AH=0x11 (true also while GetCh owes the scan code)
void FlushKeys();  // empties the keyboard buffer
// KbHit that waits for a key as bios::KeyReadyWithin does.
bool KbHitWithin(unsigned ms);

// The text screen is the terminal the program was started from (standard output).
// TextAttr sets the colours of what CPuts writes next, as a text-mode attribute byte (ink in the
// low nibble, background in the high one); 0x07 and 0x0F are the terminal's own colours.
// CPuts writes bytes 0x80..0xFF as the PC's character set (code page 437) shows them. The colours
// reach a terminal only: written to a file or a pipe, the text comes plain.
void TextAttr(uint8_t attribute);
void CPuts(const char* text);
}  // namespace con

// ---- Time --------------------------------------------------------------------------------------
// Nothing spins: every wait sleeps in the host, pumps its events and refreshes the window. In
// virtual time (headless) the clock moves only by waits: delays jump ahead at once, and a
// process that makes no keyboard call for 600 virtual seconds ends with status 124.
// A read of the tick count (Ticks(), or the byte at 0040:006C) that finds it unchanged since the
// last read lets 1 ms pass, so a loop waiting for the next tick ends and does not spin.
uint32_t Ticks();   // the dword at 0040:006C, 18.2065 Hz
uint64_t Millis();  // milliseconds since start, virtual or real
void Delay(unsigned ms);
// A keyboard call: true when a key (or, once the program has reset the mouse driver, a mouse
// change) is waiting. With a key script the next key comes here at once.
bool WaitInput(unsigned timeoutMs);

// ---- Mouse driver (interrupt 0x33) -------------------------------------------------------------
namespace mouse {
int Reset(int* buttons = nullptr);  // service 0: 0xFFFF when present, 0 when not (PC_MOUSE=0)
void Show();                        // service 1: show/hide counter +1 (shown at 0)
void Hide();                        // service 2: counter -1
// Service 3: button bits (1 left, 2 right, 4 middle). A read that finds nothing new lets 1 ms
// pass; a mouse step of the key script comes at a read that follows a read that took none.
int Read(int* x, int* y);
void MoveTo(int x, int y);  // service 4
}  // namespace mouse

// ---- Screen pictures ---------------------------------------------------------------------------
// Writes the screen as the user sees it (palette and DAC applied, no mouse pointer) as a 640x480
// PNG. Returns false when the file cannot be written.
bool Screenshot(const char* hostPath);

}  // namespace pc
