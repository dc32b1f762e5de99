// Every program ends at once with status 2 and one line naming a setting it cannot use: a drive
// folder that is not there, a key file that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;

// Each program meets each setting, so six cases and three programs make 18 runs. The setting has
// to be refused before anything else shows: status 2, one line on stderr and nothing on stdout.
TEST(ProgramSettings, AnUnusableFolderOrKeyFileEndsWithOneLine) {
    const zqtest::WorkDir work;
    const fs::path& dir = work.Path();
    // An ordinary file, to be given where a folder is wanted. Because the path exists, the reason
    // must read "Not a directory" and not "No such file or directory".
    work.Write("file", "Enter");
    const std::string missing = (dir / "missing").string(), file = (dir / "file").string();
    const struct {
        std::string name, value;
        std::string message;  // after "PROGRAM: "
    } cases[] = {
        {"PC_DRIVE_C", missing, "PC_DRIVE_C=" + missing + ": cannot use it as a drive (No such file or directory)"},
        {"PC_DRIVE_C", file, "PC_DRIVE_C=" + file + ": cannot use it as a drive (Not a directory)"},
        {"PC_DRIVE_D", missing, "PC_DRIVE_D=" + missing + ": cannot use it as a drive (No such file or directory)"},
        {"PC_DRIVE_A", missing, "PC_DRIVE_A=" + missing + ": cannot use it as a drive (No such file or directory)"},
        {"PC_KEYS_FILE", missing, "PC_KEYS_FILE=" + missing + ": cannot read it (No such file or directory)"},
        {"PC_KEYS_FILE", dir.string(), "PC_KEYS_FILE=" + dir.string() + ": cannot read it (Is a directory)"},
    };
    const struct {
        const char* name;
        const char* path;
    } programs[] = {{"zq2", ZQ2_PROGRAM}, {"zq2demo", ZQ2DEMO_PROGRAM}, {"tlv", TLV_PROGRAM}};
    for (const auto& p : programs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " with " + c.name + "=" + c.value);
            zqtest::Program run{
                .path = p.path, .env = {{"PC_DISPLAY", "headless"}, {c.name, c.value}}, .cwd = dir, .shot = false};
            // The key file is itself a source of keys. Typed keys beside it would make two
            // scripts, an error of its own that would hide the message expected here.
            if (c.name != "PC_KEYS_FILE") run.keys = "Enter";
            const zqtest::Ran r = zqtest::RunProgram(run);
            EXPECT_EQ(r.status, 2);
            // The whole of stderr is compared, so a second line or a missing newline fails too.
            EXPECT_EQ(r.err, std::string(p.name) + ": " + c.message + "\n");
            EXPECT_EQ(r.out, "");
        }
    }
}

}  // namespace
