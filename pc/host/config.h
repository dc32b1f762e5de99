// The machine's settings, read from the PC_* environment at start.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pc {

enum class Adapter { kVga, kEga, kMono, kNone };

struct Config {
    bool window = false;             // PC_DISPLAY=sdl, or the default without a key script
    bool virtualTime = true;         // PC_TIME; virtual is the headless default, real the window's
    bool hasScript = false;          // PC_KEYS or PC_KEYS_FILE given, or headless (an empty script)
    std::string script;              // the script text
    bool scriptHasComments = false;  // read from PC_KEYS_FILE, where '#' starts a comment
    std::string scriptOrigin;        // "PC_KEYS" or "PC_KEYS_FILE keys.txt", for messages
    std::string shot;                // PC_SHOT
    std::string audioWav;            // PC_AUDIO_WAV
    uint8_t videoMode = 3;           // PC_VIDEO_MODE
    Adapter adapter = Adapter::kVga;
    bool mouse = true;              // PC_MOUSE
    int scale = 0;                  // PC_SCALE
    int volume = 50;                // PC_VOLUME
    bool rightAltIsHangul = false;  // PC_HANGUL_KEY=ralt
};

// Reads the settings through `getenv`. On a bad value returns the message naming the variable.
using GetEnvFn = std::function<const char*(const char*)>;
std::optional<std::string> ReadConfig(const GetEnvFn& getenv, Config* config);

}  // namespace pc
