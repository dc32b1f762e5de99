// Every program ends at once with status 2 and one line naming a setting it cannot use: a drive
// folder that is not there, a key file that cannot be read.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out, err;
};

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
    close(fd);
    return text;
}

// The program headless in `dir`, with the given settings and none of the caller's PC_* ones.
Ran Start(const char* program, const fs::path& dir, const std::vector<std::string>& settings) {
    std::vector<std::string> env{"PC_DISPLAY=headless"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PC_", 0) != 0) env.emplace_back(*e);
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> argv{const_cast<char*>(program), nullptr}, envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    Ran r;
    r.out = ReadAll(out[0]);
    r.err = ReadAll(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TEST(ProgramSettings, AnUnusableFolderOrKeyFileEndsWithOneLine) {
    std::string tmpl = (fs::temp_directory_path() / "pc-settings.XXXXXX").string();
    const fs::path dir = fs::canonical(mkdtemp(tmpl.data()));
    std::ofstream(dir / "file") << "Enter";
    const std::string missing = (dir / "missing").string(), file = (dir / "file").string();
    const struct {
        std::string setting;  // NAME=VALUE
        std::string message;  // after "PROGRAM: "
    } cases[] = {
        {"PC_DRIVE_C=" + missing, "PC_DRIVE_C=" + missing + ": cannot use it as a drive (No such file or directory)"},
        {"PC_DRIVE_C=" + file, "PC_DRIVE_C=" + file + ": cannot use it as a drive (Not a directory)"},
        {"PC_DRIVE_D=" + missing, "PC_DRIVE_D=" + missing + ": cannot use it as a drive (No such file or directory)"},
        {"PC_DRIVE_A=" + missing, "PC_DRIVE_A=" + missing + ": cannot use it as a drive (No such file or directory)"},
        {"PC_KEYS_FILE=" + missing, "PC_KEYS_FILE=" + missing + ": cannot read it (No such file or directory)"},
        {"PC_KEYS_FILE=" + dir.string(), "PC_KEYS_FILE=" + dir.string() + ": cannot read it (Is a directory)"},
    };
    const struct {
        const char* name;
        const char* path;
    } programs[] = {{"zq2", ZQ2_PROGRAM}, {"zq2demo", ZQ2DEMO_PROGRAM}, {"tlv", TLV_PROGRAM}};
    for (const auto& p : programs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " with " + c.setting);
            std::vector<std::string> settings{c.setting};
            if (c.setting.rfind("PC_KEYS_FILE=", 0) != 0) settings.push_back("PC_KEYS=Enter");
            const Ran r = Start(p.path, dir, settings);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, std::string(p.name) + ": " + c.message + "\n");
            EXPECT_EQ(r.out, "");
        }
    }
    fs::remove_all(dir);
}

}  // namespace
