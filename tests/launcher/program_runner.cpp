#include "tests/launcher/program_runner.h"

#include <fcntl.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace launcher_test {

namespace {

constexpr unsigned kWatchdogSeconds = 120;

const uint8_t kStandardColours[16][3] = {
    {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},    {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

void CopyExecutable(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace

Drive::Drive() {
    char pattern[] = "/tmp/tlvtest-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary directory");
    root_ = pattern;
    fs::create_directory(LauncherDir());
    CopyExecutable(TLV_PROGRAM, LauncherDir() / "tlv");
    CopyExecutable(KERNEL_PROGRAM, LauncherDir() / "TLVKRNL.OVR");
    WriteTestFonts(LauncherDir());
}

Drive::~Drive() {
    std::error_code error;
    fs::remove_all(root_, error);
}

Result Drive::Run(const std::string& program, const std::string& script,
                  const std::map<std::string, std::string>& env) const {
    fs::path output = root_ / ".output";
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string v = *e;
        if (v.rfind("PC_", 0) == 0 || v.rfind("COMSPEC=", 0) == 0) continue;
        variables.push_back(v);
    }
    variables.push_back("PC_DRIVE_C=" + root_.string());
    variables.push_back("PC_KEYS=" + script);
    for (const auto& [name, value] : env) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = (LauncherDir() / program).string();
    char* argv[] = {path.data(), nullptr};

    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        if (chdir(root_.c_str()) != 0) _exit(126);
        alarm(kWatchdogSeconds);
        execve(path.c_str(), argv, envp.data());
        _exit(127);
    }
    Result result;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(output);
    result.output.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(output);
    return result;
}

std::vector<uint8_t> Drive::Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Drive::Write(const fs::path& path, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteTestFonts(const fs::path& dir) {
    auto write = [&](const char* name, size_t glyphs, size_t glyphSize, bool blankFirstOfSet, size_t setSize) {
        std::vector<uint8_t> bytes(glyphs * glyphSize, 0xFF);
        for (size_t g = 0; g < glyphs; ++g) {
            bool blank = blankFirstOfSet ? g % setSize == 0 : (g == 0 || g == ' ');
            if (blank) std::memset(&bytes[g * glyphSize], 0, glyphSize);
        }
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    write("english.fnt", 256, 16, false, 0);
    write("special.fnt", 256, 32, false, 0);
    // Initials, vowels and finals in their sets of 20, 22 and 28; glyph 0 of a set is empty.
    std::vector<uint8_t> hangul;
    for (auto [sets, size] : {std::pair{8, 20}, {4, 22}, {4, 28}})
        for (int g = 0; g < sets * size; ++g)
            for (int b = 0; b < 32; ++b) hangul.push_back(g % size == 0 ? 0 : 0xFF);
    std::ofstream(dir / "hangul.fnt", std::ios::binary)
        .write(reinterpret_cast<const char*>(hangul.data()), std::streamsize(hangul.size()));
}

Shot::Shot(const fs::path& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.c_str())) return;
    image.format = PNG_FORMAT_RGB;
    if (image.width != 640 || image.height != 480) {
        png_image_free(&image);
        return;
    }
    rgb_.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb_.data(), 0, nullptr)) rgb_.clear();
}

int Shot::Index(int x, int y) const {
    const uint8_t* p = &rgb_[(size_t(y) * 640 + size_t(x)) * 3];
    for (int k = 0; k < 16; ++k)
        if (std::memcmp(p, kStandardColours[k], 3) == 0) return k;
    return -1;
}

std::vector<uint8_t> SolidPicture(int width, int height, int colour) {
    int bytesPerPlane = (width + 7) / 8;
    std::vector<uint8_t> record = {uint8_t((width - 1) & 0xFF), uint8_t((width - 1) >> 8),
                                   uint8_t((height - 1) & 0xFF), uint8_t((height - 1) >> 8)};
    for (int y = 0; y < height; ++y)
        for (int plane = 3; plane >= 0; --plane)
            for (int b = 0; b < bytesPerPlane; ++b) {
                int bits = width - 8 * b >= 8 ? 8 : width - 8 * b;
                record.push_back((colour >> plane & 1) ? uint8_t(0xFF << (8 - bits)) : 0);
            }
    record.push_back(0);
    record.push_back(0);
    return record;
}

}  // namespace launcher_test
