/*
 * Gives each fuzz input an emptied drive directory and a screen in the mode it asks for. Start has
 * to come before Put, because it clears the directory that Put fills. Both get the path from
 * Drive, which creates it on first use.
 */
#include "fuzz/harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bgi/graphics.h"
#include "pc/pc.h"
#include "pc/services/dos.h"
#include "pc/testing.h"

namespace fuzz {

namespace fs = std::filesystem;

const std::string& Drive() {
    // Never destroyed: the removal at exit still needs the name.
    static const std::string& dir = *new std::string([] {
        std::string name = (fs::temp_directory_path() / "zqfuzz.XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so name holds the real path
        // afterwards.
        if (mkdtemp(name.data()) == nullptr) Broken("a temporary directory can be made", __FILE__, __LINE__);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Drive(), ignored);
        });
        return fs::canonical(name).string();
    }());
    return dir;
}

void Start(bool graphics, const char* keys) {
    // A static initialiser runs once per process; later inputs skip it.
    [[maybe_unused]] static const bool machine = [] {
        setenv("PC_DRIVE_C", Drive().c_str(), 1);
        pc::testing::Reset();
        bgi::registerbgidriver(bgi::EGAVGA_driver);
        return true;
    }();
    std::error_code ignored;
    // Only the entries go; the directory itself stays, being the current one after the first
    // input.
    for (const auto& entry : fs::directory_iterator(Drive())) fs::remove_all(entry.path(), ignored);
    fs::current_path(Drive());
    pc::dos::Reset();
    if (keys[0] != 0) pc::testing::Reset(keys);
    // The graphics library's settings start anew with the screen.
    if (graphics) {
        int driver = bgi::VGA, mode = bgi::VGAHI;
        bgi::initgraph(&driver, &mode, "");
        return;
    }
    bgi::closegraph();
    if (pc::bios::VideoMode() != 3) pc::bios::SetVideoMode(3);
}

void Put(const char* name, const uint8_t* data, size_t size) {
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // Put returns.
    std::ofstream(fs::path(Drive()) / name, std::ios::binary).write(reinterpret_cast<const char*>(data), long(size));
}

void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz
