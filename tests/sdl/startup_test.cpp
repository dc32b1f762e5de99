// What a program's start costs the desktop: the launcher's loader, which stays on the text screen,
// never talks to the X server (only the kernel, whose window it is, does), and the window's start
// launches no D-Bus bus where the session has none, while it uses one that the session has.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/faults.h"
#include "tests/support/run.h"
#include "window_program.h"

namespace {

namespace fs = std::filesystem;
using sdltest::ReadFile;

// A D-Bus bus that takes connections and closes them at once: the program sees no bus there, and
// the test sees that it looked.
class ClosingBus {
public:
    explicit ClosingBus(const fs::path& socketPath) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 8) != 0)
            throw std::runtime_error("cannot listen on " + socketPath.string());
        thread_ = std::thread([this] {
            for (int client; (client = accept(fd_, nullptr, nullptr)) >= 0;) {
                ++connections_;
                close(client);
            }
        });
    }
    ~ClosingBus() {
        shutdown(fd_, SHUT_RDWR);  // ends the accept
        thread_.join();
        close(fd_);
    }
    ClosingBus(const ClosingBus&) = delete;
    ClosingBus& operator=(const ClosingBus&) = delete;

    int Connections() const { return connections_; }

private:
    int fd_;
    std::atomic<int> connections_{0};
    std::thread thread_;
};

class Startup : public sdltest::XvfbTest {
protected:
    // The program's run in its window, from the test's directory, which is its drive C:.
    zqtest::Program InWindow(const std::string& path, std::vector<std::string> args,
                             std::map<std::string, std::string> env) const {
        env.insert({{"PC_DISPLAY", "sdl"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", server_->Display()}});
        return {.path = path,
                .args = std::move(args),
                .env = std::move(env),
                .cwd = dir_.Path(),
                .drives = {{'C', dir_.Path()}},
                .shot = false,
                .unset = {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}};
    }
};

// The process ids of a `strace -f` log that made a system call whose line holds `text`.
std::set<int> PidsWith(const std::string& log, const std::string& text) {
    std::set<int> pids;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) pids.insert(std::stoi(line));
    return pids;
}

TEST_F(Startup, OnlyTheKernelTalksToTheDisplay) {
    if (!zqtest::CanTrace()) GTEST_SKIP() << "strace cannot trace here";
    sdltest::CopyIn(dir_, sdltest::LauncherFiles());
    const fs::path trace = dir_ / "trace";
    zqtest::Program launcher = InWindow("./tlv", {}, zqtest::NoLeakCheck());
    launcher.keys = "Space F9";
    launcher.wrapper = {"strace", "-f", "-qq", "-e", "trace=execve,connect", "-o", trace.string()};
    const zqtest::Ran r = zqtest::RunProgram(launcher);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string log = ReadFile(trace);
    const std::set<int> loader = PidsWith(log, "execve(\"./tlv\""), kernel = PidsWith(log, "TLVKRNL.OVR\", [");
    ASSERT_EQ(loader.size(), 1u) << log;
    ASSERT_EQ(kernel.size(), 1u) << log;
    EXPECT_EQ(PidsWith(log, "X11-unix"), kernel) << log;
    // Not even a search along PATH for it.
    EXPECT_EQ(log.find("dbus-launch"), std::string::npos) << log;
}

enum class Bus { kNone, kNamed, kUsersOwn };

struct BusCase {
    const char* name;
    Bus bus;
    std::vector<std::string> start;  // what the program does first: each starts a part of SDL
};
void PrintTo(const BusCase& c, std::ostream* out) { *out << c.name; }

class SessionBus : public Startup, public ::testing::WithParamInterface<BusCase> {};

// A program starts its window and its speaker, in either order, then its shell child tells what
// it sees of the session's bus.
TEST_P(SessionBus, IsUsedWhereTheSessionHasOneAndNeverLaunched) {
    sdltest::CopyIn(dir_, {PC_PROBE});
    // A dbus-launch found first along PATH tells whether anything started it.
    fs::create_directory(dir_ / "bin");
    dir_.Write("bin/dbus-launch", "#!/bin/sh\necho launched >> \"" + (dir_ / "launched").string() + "\"\nexit 1\n");
    fs::permissions(dir_ / "bin/dbus-launch", fs::perms::owner_all);
    std::map<std::string, std::string> env{{"PATH", (dir_ / "bin").string() + ":" + std::getenv("PATH")}};
    fs::create_directory(dir_ / "run");
    std::unique_ptr<ClosingBus> bus;
    std::string address = "unset";
    if (GetParam().bus == Bus::kNamed) {
        bus = std::make_unique<ClosingBus>(dir_ / "run/named");
        address = "unix:path=" + (dir_ / "run/named").string();
        env["DBUS_SESSION_BUS_ADDRESS"] = address;
    } else if (GetParam().bus == Bus::kUsersOwn) {
        bus = std::make_unique<ClosingBus>(dir_ / "run/bus");
        env["XDG_RUNTIME_DIR"] = (dir_ / "run").string();
    }

    std::vector<std::string> args = GetParam().start;
    args.push_back("shell:echo ${DBUS_SESSION_BUS_ADDRESS-unset}");
    const zqtest::Ran r = zqtest::RunProgram(InWindow("./pc_probe", std::move(args), std::move(env)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "launched"));
    EXPECT_EQ(bus != nullptr && bus->Connections() > 0, bus != nullptr);
    // The programs it starts see the session as the user's environment has it.
    EXPECT_EQ(r.out, address + "\nstatus 0\n");
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionBus,
                         ::testing::Values(BusCase{"None", Bus::kNone, {"graphics", "beep:2000:1"}},
                                           BusCase{"NoneSpeakerFirst", Bus::kNone, {"beep:2000:1", "graphics"}},
                                           BusCase{"Named", Bus::kNamed, {"graphics", "beep:2000:1"}},
                                           BusCase{"NamedSpeakerFirst", Bus::kNamed, {"beep:2000:1", "graphics"}},
                                           BusCase{"UsersOwn", Bus::kUsersOwn, {"graphics", "beep:2000:1"}}),
                         [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

}  // namespace
