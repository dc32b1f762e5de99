#include "tests/launcher/program_runner.h"

#include <fcntl.h>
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

}  // namespace launcher_test
