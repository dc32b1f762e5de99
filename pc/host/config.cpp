/*
 * Turns the PC_* variables into a Config, stopping at the first bad value with a message that
 * names it. The helpers return nullopt both for success and for an unset variable, in which case
 * the target keeps what it held; that is how defaults work. Display and key script are settled
 * first, because the window they imply decides the default clock. On failure, settings read
 * earlier are already stored in the Config.
 */
#include "pc/host/config.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace pc {
namespace {

template <typename T>
struct Choice {
    std::string_view word;
    T value;
};

// The value of an enumerated variable; a missing or empty variable keeps the default.
template <typename T, size_t N>
std::optional<std::string> ReadChoice(const GetEnvFn& getenv, const char* name, const std::array<Choice<T>, N>& choices,
                                      T* out) {
    const char* text = getenv(name);
    if (!text || !*text) return std::nullopt;
    // Words match exactly, case included. A miss lists the choices in array order, as in
    // "PC_MOUSE=yes: not one of 1, 0".
    for (const Choice<T>& c : choices)
        if (c.word == text) {
            *out = c.value;
            return std::nullopt;
        }
    std::string message = std::string(name) + "=" + text + ": not one of";
    for (size_t i = 0; i < N; ++i) message += (i ? ", " : " ") + std::string(choices[i].word);
    return message;
}

// A whole number in [low, high], decimal or 0x-prefixed hexadecimal.
std::optional<std::string> ReadNumber(const GetEnvFn& getenv, const char* name, long low, long high, int* out) {
    const char* text = getenv(name);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose the base: "0x10" is 16, and a leading 0 means octal, so "010"
    // is 8.
    const long value = std::strtol(text, &end, 0);
    // Each test catches something strtol lets through: errno an overflow, *end trailing text such
    // as "50%", and isdigit the leading spaces and signs it would accept. The range check also
    // makes the cast to int lossless.
    if (errno != 0 || *end != '\0' || value < low || value > high || !std::isdigit(static_cast<unsigned char>(*text)))
        return std::string(name) + "=" + text + ": not a whole number from " + std::to_string(low) + " to " +
               std::to_string(high);
    *out = static_cast<int>(value);
    return std::nullopt;
}

std::string Text(const GetEnvFn& getenv, const char* name) {
    const char* text = getenv(name);
    return text ? text : "";
}

std::string CannotUse(const char* name, const char* value, const char* what, int error) {
    return std::string(name) + "=" + value + ": " + what + " (" + std::strerror(error) + ")";
}

// A drive's folder must be there: a program on a drive that is not would fail in ways that
// never name the setting. An empty value is no drive.
std::optional<std::string> CheckFolder(const GetEnvFn& getenv, const char* name) {
    const char* path = getenv(name);
    if (!path || !*path) return std::nullopt;
    struct stat st;
    if (stat(path, &st) != 0) return CannotUse(name, path, "cannot use it as a drive", errno);
    // stat succeeded here, so errno says nothing useful and the reason is supplied by hand.
    if (!S_ISDIR(st.st_mode)) return CannotUse(name, path, "cannot use it as a drive", ENOTDIR);
    return std::nullopt;
}

// The whole file; a folder or a file that fails while being read is an error, not an empty script.
std::optional<std::string> ReadKeysFile(const char* path, std::string* text) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return CannotUse("PC_KEYS_FILE", path, "cannot read it", errno);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, n);
    // errno is saved before fclose, which may overwrite it. Opening a folder can succeed and fail
    // only at the first read, so this check is what catches it.
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error) return CannotUse("PC_KEYS_FILE", path, "cannot read it", error);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadConfig(const GetEnvFn& getenv, Config* config) {
    // kDefault keeps "not set" apart from an explicit "sdl", which matters once a key script is
    // given.
    enum class Display { kDefault, kSdl, kHeadless };
    Display display = Display::kDefault;
    if (auto e = ReadChoice(
            getenv, "PC_DISPLAY",
            std::array{Choice<Display>{"sdl", Display::kSdl}, Choice<Display>{"headless", Display::kHeadless}},
            &display))
        return e;

    const char* keys = getenv("PC_KEYS");
    const char* keysFile = getenv("PC_KEYS_FILE");
    // Presence counts here, not content: an empty PC_KEYS is still a given script, unlike the
    // variables read through ReadChoice, where empty means unset.
    if (keys && keysFile) return std::string("PC_KEYS and PC_KEYS_FILE: give only one of them");
    if (keys) {
        config->script = keys;
        config->scriptOrigin = "PC_KEYS";
    } else if (keysFile) {
        if (auto e = ReadKeysFile(keysFile, &config->script)) return e;
        config->scriptHasComments = true;
        config->scriptOrigin = std::string("PC_KEYS_FILE ") + keysFile;
    }
    // With nothing set there is a window and no script. PC_KEYS alone gives no window; PC_KEYS
    // with PC_DISPLAY=sdl gives both. Headless without keys still has a script, an empty one.
    config->window = display == Display::kSdl || (display == Display::kDefault && !keys && !keysFile);
    config->hasScript = keys || keysFile || !config->window;

    bool virtualTime = !config->window;
    if (auto e = ReadChoice(getenv, "PC_TIME", std::array{Choice<bool>{"virtual", true}, Choice<bool>{"real", false}},
                            &virtualTime))
        return e;
    config->virtualTime = virtualTime;

    config->shot = Text(getenv, "PC_SHOT");
    config->audioWav = Text(getenv, "PC_AUDIO_WAV");

    // ReadNumber writes an int, so the byte field goes through a local that starts at its default;
    // the limit of 255 keeps the cast back exact.
    int mode = config->videoMode;
    if (auto e = ReadNumber(getenv, "PC_VIDEO_MODE", 0, 255, &mode)) return e;
    config->videoMode = static_cast<uint8_t>(mode);

    if (auto e =
            ReadChoice(getenv, "PC_ADAPTER",
                       std::array{Choice<Adapter>{"vga", Adapter::kVga}, Choice<Adapter>{"ega", Adapter::kEga},
                                  Choice<Adapter>{"mono", Adapter::kMono}, Choice<Adapter>{"none", Adapter::kNone}},
                       &config->adapter))
        return e;
    if (auto e = ReadChoice(getenv, "PC_MOUSE", std::array{Choice<bool>{"1", true}, Choice<bool>{"0", false}},
                            &config->mouse))
        return e;
    // An unset PC_SCALE leaves the field alone, and its initial 0 lies outside the accepted range,
    // so it stays distinct from any chosen scale.
    if (auto e = ReadNumber(getenv, "PC_SCALE", 1, 16, &config->scale)) return e;
    if (auto e = ReadNumber(getenv, "PC_VOLUME", 0, 100, &config->volume)) return e;
    if (auto e =
            ReadChoice(getenv, "PC_HANGUL_KEY", std::array{Choice<bool>{"ralt", true}, Choice<bool>{"lang1", false}},
                       &config->rightAltIsHangul))
        return e;
    // The folders are only checked here; their paths are not stored in the Config.
    for (const char* drive : {"PC_DRIVE_C", "PC_DRIVE_D", "PC_DRIVE_A"})
        if (auto e = CheckFolder(getenv, drive)) return e;
    return std::nullopt;
}

}  // namespace pc
