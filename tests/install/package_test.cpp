// The Debian package: cpack makes it from this build, and lintian finds no error in it.
#include <gtest/gtest.h>

#include "tests/install/run.h"

namespace installtest {
namespace {

// Command output ends in a line break, which would spoil a file name or an exact comparison.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

TEST(Package, BuildsAndLintianFindsNoError) {
    const WorkDir here;
    // The -B option puts the package into the test's own folder, so the build directory named by
    // the configuration does not collect it.
    const Ran made = RunProgram({CPACK_PROGRAM, "-G", "DEB", "--config",
                                 std::string(ZQ_BUILD_DIR) + "/CPackConfig.cmake", "-B", here.Path().string()},
                                here.Path());
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // The architecture is part of the package's file name, as in zq2_VERSION_amd64.deb, so it is
    // asked of dpkg and the test is not tied to one machine.
    const std::string arch = Trimmed(RunProgram({"/usr/bin/dpkg", "--print-architecture"}, here.Path()).out);
    const fs::path deb = here / ("zq2_" + std::string(ZQ_VERSION) + "_" + arch + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << made.out;

    const auto field = [&](const char* name) {
        // Given a single field name, dpkg-deb prints the value without the name, so it can be
        // compared directly.
        return Trimmed(RunProgram({"/usr/bin/dpkg-deb", "--field", deb.string(), name}, here.Path()).out);
    };
    EXPECT_EQ(field("Package"), "zq2");
    EXPECT_EQ(field("Version"), ZQ_VERSION);
    EXPECT_EQ(field("Section"), "graphics");
    const std::string depends = field("Depends");
    // The names are searched for within the line because entries in Depends may carry version
    // conditions.
    for (const char* library : {"libsdl2-2.0-0", "libpng16-16", "libgif7", "libstdc++6"})
        EXPECT_NE(depends.find(library), std::string::npos) << depends;

    const std::string contents = RunProgram({"/usr/bin/dpkg-deb", "--contents", deb.string()}, here.Path()).out;
    for (const char* path :
         {"./usr/bin/zq2", "./usr/bin/zq2tool", "./usr/libexec/zq2/TLVKRNL.OVR", "./usr/share/zq2/ZQ2.ZQT",
          "./usr/share/doc/zq2/copyright", "./usr/share/doc/zq2/changelog.gz", "./usr/share/man/man1/zq2tool.1.gz",
          "./usr/share/thumbnailers/zq2.thumbnailer", "./usr/share/mime/packages/zq2.xml",
          "./usr/share/icons/hicolor/256x256/apps/zq2.png"})
        EXPECT_NE(contents.find(std::string(path) + "\n"), std::string::npos) << path;
    // The triggers of the desktop's packages make the caches; a package ships none.
    EXPECT_EQ(contents.find("mimeinfo.cache"), std::string::npos);
    // The search has no line break at the end, so globs2 would be caught as well as globs.
    EXPECT_EQ(contents.find("./usr/share/mime/globs"), std::string::npos);

    const Ran lint = RunProgram({"/usr/bin/lintian", "--fail-on", "error", deb.string()}, here.Path());
    EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
    // Error tags begin with E: in lintian's output, so they are looked for in the text in addition
    // to the exit status.
    EXPECT_EQ(lint.out.find("E: "), std::string::npos) << lint.out;
}

}  // namespace
}  // namespace installtest
