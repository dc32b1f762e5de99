// What the desktop reads of the install, checked with the desktop's own tools: the menu entries,
// the manual pages, the picture-file type, and the thumbnailer run as a file manager runs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/editor_file/files.h"
#include "tests/install/run.h"

namespace installtest {
namespace {

// The value of `key` in a .desktop or .thumbnailer file, "" when it has none.
std::string Entry(const fs::path& file, const std::string& key) {
    // The first line that starts with the key and an equals sign wins, whatever group it stands
    // in. Because the sign is part of the match, Name does not find Name[ko].
    std::istringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

TEST(Desktop, MenuEntriesValidateAndStartThePrograms) {
    const WorkDir here;
    const struct {
        const char* file;
        const char* exec;
        const char* terminal;
        const char* mimeType;
    } cases[] = {
        {"zq2.desktop", "zq2 %f", "false", "application/x-zq2;"},
        {"zq2demo.desktop", "zq2demo", "false", ""},
        {"tlv.desktop", "tlv", "true", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = kPrefix / "share/applications" / c.file;
        const Ran r = RunProgram({"/usr/bin/desktop-file-validate", file.string()}, here.Path());
        EXPECT_EQ(r.status, 0);
        // The validator can print remarks and still exit with 0, so its output must be empty as
        // well.
        EXPECT_EQ(r.out + r.err, "");
        EXPECT_EQ(Entry(file, "Exec"), c.exec);
        EXPECT_EQ(Entry(file, "Terminal"), c.terminal);
        EXPECT_EQ(Entry(file, "MimeType"), c.mimeType);
        // The first word of Exec is the program: "zq2 %f" gives zq2. Where there is no space, find
        // returns npos and substr keeps the whole text.
        const std::string program = std::string(c.exec).substr(0, std::string(c.exec).find(' '));
        EXPECT_TRUE(fs::exists(kPrefix / "bin" / program));
        EXPECT_TRUE(fs::exists(kPrefix / "share/icons/hicolor/48x48/apps" / (Entry(file, "Icon") + ".png")));
        // Entry gives an empty string both for a missing key and for an empty value, so either one
        // fails here.
        for (const char* key : {"Name", "Name[ko]", "Comment", "Comment[ko]"}) EXPECT_NE(Entry(file, key), "") << key;
    }
}

// The text of the first <tag>...</tag> in `xml`, "" when it has none.
std::string Element(const std::string& xml, const std::string& tag) {
    const size_t open = xml.find("<" + tag);
    const size_t start = xml.find('>', open);
    const size_t end = xml.find("</" + tag + ">", start);
    if (open == std::string::npos || end == std::string::npos) return "";
    return xml.substr(start + 1, end - start - 1);
}

TEST(Desktop, SoftwareCentresListTheEditorAndTheSlideShow) {
    const WorkDir here;
    const fs::path dir = kPrefix / "share/metainfo";
    std::vector<std::string> files;
    for (const char* id : {"org.example.zq2", "org.example.zq2demo"})
        files.push_back((dir / id).string() + ".metainfo.xml");
    EXPECT_EQ(Tree(dir), (std::set<std::string>{"org.example.zq2.metainfo.xml", "org.example.zq2demo.metainfo.xml"}));
    // Issues are lines "  W: ID:LINE: tag"; a file without one gets a line without a colon.
    std::vector<std::string> validate{"/usr/bin/appstreamcli", "validate", "--no-net", "--pedantic"};
    validate.insert(validate.end(), files.begin(), files.end());
    const Ran each = RunProgram(validate, here.Path());
    EXPECT_EQ(each.status, 0) << each.out << each.err;
    EXPECT_EQ(each.out.find(':'), std::string::npos) << each.out;
    // The tree: every metainfo file against the menu entries and icons beside it.
    const Ran tree =
        RunProgram({"/usr/bin/appstreamcli", "validate-tree", "--no-net", "--pedantic", kPrefix.string()}, here.Path());
    EXPECT_EQ(tree.status, 0) << tree.out << tree.err;
    EXPECT_EQ(tree.out.find(':'), std::string::npos) << tree.out;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string xml = ReadFile(file);
        EXPECT_NE(xml.find("<release version=\"" + std::string(ZQ_VERSION) + "\""), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(kPrefix / "share/applications" / Element(xml, "launchable")));
        EXPECT_TRUE(fs::is_regular_file(kPrefix / "bin" / Element(xml, "binary")));
        EXPECT_NE(xml.find("<summary xml:lang=\"ko\">"), std::string::npos);
        EXPECT_NE(xml.find("<p xml:lang=\"ko\">"), std::string::npos);
    }
}

TEST(Desktop, ManualPagesReadWithoutAWarning) {
    const WorkDir here;
    for (const char* page : {"zq2.1", "zq2demo.6", "tlv.1", "zq2tool.1"}) {
        SCOPED_TRACE(page);
        const fs::path source = fs::path(ZQ_MANUAL_PAGES) / page;
        // The -ww option turns on groff's warnings and -z drops the formatted page, which leaves
        // the messages on standard error to check.
        const Ran r = RunProgram({"/usr/bin/groff", "-man", "-ww", "-z", source.string()}, here.Path());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // Looks for the version followed directly by a closing quote, so a longer version that
        // merely begins the same does not match.
        EXPECT_NE(ReadFile(source).find(std::string(" ") + ZQ_VERSION + "\""), std::string::npos) << "the version";
        // The page's last character is its section, so zq2demo.6 is expected as man6/zq2demo.6.gz.
        const std::string section = std::string(page).substr(std::string(page).size() - 1);
        EXPECT_TRUE(fs::exists(kPrefix / "share/man" / ("man" + section) / (std::string(page) + ".gz")));
    }
}

TEST(Desktop, TheManualPagesAndTheReadmeNameEverySetting) {
    // Every "PC_..." name the settings' reader looks up (or names in a message).
    const std::string reader = ReadFile(ZQ_SETTINGS_READER);
    std::set<std::string> settings;
    for (size_t at = reader.find("\"PC_"); at != std::string::npos; at = reader.find("\"PC_", at + 1))
        settings.insert(
            reader.substr(at + 1, reader.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", at + 1) - at - 1));
    EXPECT_GE(settings.size(), 15u);
    for (const fs::path& document : {fs::path(ZQ_MANUAL_PAGES) / "zq2.1", fs::path(ZQ_MANUAL_PAGES) / "zq2demo.6",
                                     fs::path(ZQ_MANUAL_PAGES) / "tlv.1", fs::path(ZQ_README)}) {
        const std::string text = ReadFile(document);
        for (const std::string& setting : settings)
            EXPECT_NE(text.find(setting), std::string::npos) << document.filename() << " leaves out " << setting;
    }
}

// The statuses an EXIT STATUS section names, one under each ".TP": "0", "128+n" ...
std::set<std::string> ExitStatuses(const std::string& page) {
    const size_t start = page.find(".SH EXIT STATUS\n");
    const std::string section = page.substr(start, page.find("\n.SH ", start + 1) - start);
    std::set<std::string> statuses;
    std::istringstream lines(section);
    for (std::string line, last; std::getline(lines, line); last = line) {
        if (last != ".TP") continue;
        std::string status = line.substr(line.find(' ') + 1);
        status.erase(std::remove(status.begin(), status.end(), ' '), status.end());
        statuses.insert(status);
    }
    return statuses;
}

TEST(Desktop, ManualPagesNameTheExitStatusesTheProgramsGive) {
    const WorkDir here;
    WriteFile(here / "keys", "");
    fs::create_directory(here / "home");
    const std::map<std::string, std::string> noDisplay = {{"PC_DISPLAY", "sdl"}};
    const struct {
        const char* page;
        std::set<std::string> listed;
        struct Run {
            int status;
            std::vector<std::string> args;
            std::map<std::string, std::string> env;
        };
        std::vector<Run> runs;  // one for each status but 128+n, which the window tests give
    } cases[] = {
        {"zq2.1",
         {"0", "1", "2", "124", "128+n", "255"},
         {{0, {}, {{"PC_KEYS", "Alt-X"}}},
          {1, {}, noDisplay},
          {1, {}, {{"PC_KEYS", ""}, {"PC_ADAPTER", "mono"}}},
          {2, {"--bogus"}, {}},
          {2, {}, {{"PC_SCALE", "0"}}},
          {124, {}, {{"PC_KEYS_FILE", (here / "keys").string()}}},
          {255, {}, {{"PC_KEYS", ""}, {"PC_VIDEO_MODE", "18"}}}}},
        {"zq2demo.6",
         {"0", "1", "2", "124", "128+n"},
         {{0, {}, {{"PC_KEYS", "Esc"}}}, {1, {}, noDisplay}, {2, {"foo"}, {}}, {124, {}, {{"PC_KEYS", ""}}}}},
        {"tlv.1",
         {"0", "1", "2", "128+n"},
         {{0, {}, {{"PC_KEYS", "Space F9"}}},
          {1, {}, noDisplay},
          {1, {}, {{"PC_KEYS", "Space F9"}, {"PC_ADAPTER", "ega"}}},
          {1, {}, {{"PC_KEYS", "Space"}}},
          {2, {"foo"}, {}}}},
        {"zq2tool.1", {"0", "1", "2"}, {{0, {"--version"}, {}}, {1, {"info", "NONE.ZQ2"}, {}}, {2, {"--bogus"}, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string page = ReadFile(fs::path(ZQ_MANUAL_PAGES) / c.page);
        EXPECT_EQ(ExitStatuses(page), c.listed);
        const std::string program = std::string(c.page).substr(0, std::string(c.page).find('.'));
        for (const auto& run : c.runs) {
            std::vector<std::string> argv{(kPrefix / "bin" / program).string()};
            argv.insert(argv.end(), run.args.begin(), run.args.end());
            // A home of its own, where the launcher keeps TLV.DAT.
            std::map<std::string, std::string> env = run.env;
            env.emplace("HOME", (here / "home").string());
            const Ran r = RunProgram(argv, here.Path(), env);
            EXPECT_EQ(r.status, run.status) << r.out << r.err;
        }
    }
}

TEST(Desktop, PictureFilesAreKnownByTheirNameInAnyCase) {
    // The install brought the prefix's file-type database up to date.
    const std::string globs = ReadFile(kPrefix / "share/mime/globs2");
    // A line of globs2 is weight, type and pattern, with flags after a further colon. Starting the
    // search at the colon before the type accepts whatever weight was given.
    EXPECT_NE(globs.find(":application/x-zq2:*.zq2\n"), std::string::npos) << globs;
    EXPECT_EQ(globs.find(":application/x-zq2:*.zq2:cs"), std::string::npos) << "the glob ignores case";
    EXPECT_NE(ReadFile(kPrefix / "share/mime/types").find("application/x-zq2\n"), std::string::npos);
    // This cache is where the desktop looks up which programs open a type, so the entry ties
    // picture files to the editor.
    EXPECT_NE(ReadFile(kPrefix / "share/applications/mimeinfo.cache").find("application/x-zq2=zq2.desktop;"),
              std::string::npos);
}

// The bytes of the file `fd` holds open, from its start.
std::string ReadThrough(int fd) {
    std::string bytes;
    char block[4096];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, block, sizeof block, at);
        if (n <= 0) return bytes;
        bytes.append(block, size_t(n));
        at += n;
    }
}

TEST(Desktop, TheThumbnailerRunsAsFileManagersRunIt) {
    const fs::path entry = kPrefix / "share/thumbnailers/zq2.thumbnailer";
    EXPECT_EQ(Entry(entry, "MimeType"), "application/x-zq2;");
    const std::string tryExec = Entry(entry, "TryExec");
    ASSERT_TRUE(fs::exists(kPrefix / "bin" / tryExec));
    const WorkDir here;
    WriteFile(here / "Some Icons.ZQ2", filetest::Records(16, 16, 9));
    // GNOME's factory names a path that is not there yet and reads the file made there; tumbler
    // makes the file, holds it open and reads what the thumbnailer wrote through its descriptor.
    for (const bool callerMadeTheFile : {false, true}) {
        SCOPED_TRACE(callerMadeTheFile ? "tumbler" : "GNOME");
        const fs::path out = here / (callerMadeTheFile ? "tumbler.png" : "gnome.png");
        const int held = callerMadeTheFile ? open(out.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600) : -1;
        ASSERT_EQ(held >= 0, callerMadeTheFile);
        // Exec's words, with the file manager's %i, %o and %s filled in.
        std::vector<std::string> argv;
        std::istringstream words(Entry(entry, "Exec"));
        for (std::string w; words >> w;) {
            if (w == "%i") w = (here / "Some Icons.ZQ2").string();
            if (w == "%o") w = out.string();
            if (w == "%s") w = "32";
            argv.push_back(argv.empty() ? (kPrefix / "bin" / w).string() : w);
        }
        ASSERT_EQ(argv.front(), (kPrefix / "bin" / tryExec).string());
        const Ran r = RunProgram(argv, here.Path());
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string png = callerMadeTheFile ? ReadThrough(held) : ReadFile(out);
        if (held >= 0) close(held);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << png.size() << " bytes";
        EXPECT_EQ(image.width, 32u);
        EXPECT_EQ(image.height, 32u);
        png_image_free(&image);
        // Nothing staged is left beside it.
        std::set<std::string> made{"Some Icons.ZQ2", "gnome.png"};
        if (callerMadeTheFile) made.insert("tumbler.png");
        EXPECT_EQ(Tree(here.Path()), made);
    }
}

}  // namespace
}  // namespace installtest
