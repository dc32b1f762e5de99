// Runs the real zq2 headless with drive C: at a test's own directory, from a directory in it,
// with a key script, and reads back the screen it left.
#pragma once
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/editor_file/files.h"

namespace filetest {

// The screen in the Turbo-C colours: each pixel as its palette index, -1 for any other colour.
struct Screen {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    int Index(int x, int y) const {
        static const uint8_t kDac[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                            {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                            {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
        if (x < 0 || y < 0 || x >= width || y >= height) return -1;
        const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        for (int k = 0; k < 16; ++k)
            if (p[0] == kDac[k][0] * 255 / 63 && p[1] == kDac[k][1] * 255 / 63 && p[2] == kDac[k][2] * 255 / 63)
                return k;
        return -1;
    }
    int Count(int x1, int y1, int x2, int y2, int k) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += Index(x, y) == k;
        return n;
    }
};

inline bool ReadScreen(const fs::path& path, Screen* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out->width = int(image.width);
    out->height = int(image.height);
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

struct Result {
    int status = -1;  // exit status, or 128 + signal
    Screen shot;      // the screen at the end
};

struct Run {
    fs::path root;    // drive C:
    std::string cwd;  // below the root
    std::string keys;
    std::vector<std::string> env = {};  // more NAME=VALUE settings
};

// A copy of the resource file in the directory the program starts in.
inline Result RunZq2(const Run& run) {
    const fs::path cwd = run.root / run.cwd, shot = run.root / ".shot.png";
    fs::create_directories(cwd);
    if (!fs::exists(cwd / "ZQ2.ZQT")) fs::copy_file(ZQ2_RESOURCES, cwd / "ZQ2.ZQT");
    fs::remove(shot);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(120);
        for (const char* name : {"PC_KEYS_FILE", "PC_DRIVE_A", "PC_DRIVE_D", "PC_VIDEO_MODE", "PC_ADAPTER", "PC_TIME",
                                 "PC_AUDIO_WAV", "DISPLAY", "WAYLAND_DISPLAY", "SHELL"})
            unsetenv(name);
        setenv("PC_DRIVE_C", run.root.c_str(), 1);
        setenv("PC_DISPLAY", "headless", 1);
        setenv("PC_KEYS", run.keys.c_str(), 1);
        setenv("PC_SHOT", shot.c_str(), 1);
        for (const auto& e : run.env) putenv(const_cast<char*>(e.c_str()));
        if (!freopen("/dev/null", "w", stdout)) _exit(121);
        alarm(120);  // a program that never waits for a key must not hold the tests up
        execl(ZQ2_PROGRAM, ZQ2_PROGRAM, static_cast<char*>(nullptr));
        _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ReadScreen(shot, &r.shot);
    fs::remove(shot);
    return r;
}

// ---- Where the picture boxes are (gap 3) ---------------------------------------------------------
inline int BoxColumns(int w) {
    int k = 0;
    while (k * (w + 3) + w + 367 <= 630) ++k;
    return k;
}
inline int BoxX(int i, int w) { return 367 + i % BoxColumns(w) * (w + 3); }
inline int BoxY(int i, int w, int h) { return 33 + i / BoxColumns(w) * (h + 3); }

// Box i shows the pattern picture of that seed.
inline ::testing::AssertionResult BoxShows(const Screen& s, int i, int w, int h, int seed) {
    if (s.width != 640) return ::testing::AssertionFailure() << "no screen";
    const picture::Picture p = Pattern(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int shown = s.Index(BoxX(i, w) + x, BoxY(i, w, h) + y);
            if (shown != p.At(x, y))
                return ::testing::AssertionFailure() << "box " << i << " pixel (" << x << ", " << y << ") is " << shown
                                                     << ", picture " << seed << " has " << int(p.At(x, y));
        }
    return ::testing::AssertionSuccess();
}

inline bool BoxBlack(const Screen& s, int i, int w, int h) {
    return s.Count(BoxX(i, w), BoxY(i, w, h), BoxX(i, w) + w - 1, BoxY(i, w, h) + h - 1, 0) == w * h;
}

// A key n times.
inline std::string Times(int n, const std::string& key) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}

}  // namespace filetest
