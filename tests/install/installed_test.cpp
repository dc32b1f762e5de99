// The installed suite: every file in its place, and the programs run from an empty folder by a
// user who cannot write the prefix, keeping what they write in the user's own directories.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "tests/editor_file/files.h"
#include "tests/install/run.h"
#include "tests/support/screen.h"

namespace installtest {
namespace {

// Gets the size from the header without decoding the pixels. On failure it returns false and
// leaves width and height as they were.
bool PngSize(const fs::path& path, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    *width = int(image.width);
    *height = int(image.height);
    png_image_free(&image);
    return true;
}

// A directory can pass the X_OK test too, hence the second check for a regular file.
bool Executable(const fs::path& path) { return access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path); }

unsigned Mode(const fs::path& path) {
    struct stat st {};
    // The mask keeps the set-user, set-group and sticky bits along with the permissions, so a
    // comparison with 0700 also proves those clear. A path that cannot be read gives 0.
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(Installed, EveryFileIsInItsPlace) {
    std::set<std::string> programs, helpers;
    for (const auto& e : fs::directory_iterator(kPrefix / "bin")) programs.insert(e.path().filename());
    for (const auto& e : fs::directory_iterator(kPrefix / "libexec/zq2")) helpers.insert(e.path().filename());
    EXPECT_EQ(programs, (std::set<std::string>{"tlv", "zq2", "zq2demo", "zq2tool"}));
    EXPECT_EQ(helpers, std::set<std::string>{"TLVKRNL.OVR"});
    for (const fs::path p : {"bin/zq2", "bin/zq2demo", "bin/tlv", "bin/zq2tool", "libexec/zq2/TLVKRNL.OVR"})
        EXPECT_TRUE(Executable(kPrefix / p)) << p;

    std::vector<std::string> data = {"ZQ2.ZQT",    "MELL_HAN.DFT", "MELL_ENG.DFT", "MELL_ETC.DFT",
                                     "hangul.fnt", "english.fnt",  "special.fnt",  "hanja.fnt"};
    for (const char* p :
         {"UPLETTER", "LWLETTER", "DEMO_ZQ2", "GGAMBAGI", "GAME_BUB", "ARROWGAM", "ICON_ETC", "GRAPHICN", "MOUSEALL"})
        data.push_back(std::string(p) + ".ZQ2");
    for (const char* icon : {"TERM", "EDIT", "PICT", "FOLDER", "GAME", "TEXT", "MUSIC", "NET"})
        for (const char* size : {"32", "64"}) data.push_back(std::string(icon) + size + ".ICO");
    std::set<std::string> shipped;
    for (const auto& e : fs::directory_iterator(kPrefix / "share/zq2")) shipped.insert(e.path().filename());
    EXPECT_EQ(shipped, std::set<std::string>(data.begin(), data.end()));

    for (const char* p :
         {"share/doc/zq2/README.md", "share/doc/zq2/LICENSE", "share/doc/zq2/FONTS-LICENSE", "share/doc/zq2/copyright",
          "share/doc/zq2/changelog.gz", "share/man/man1/zq2.1.gz", "share/man/man6/zq2demo.6.gz",
          "share/man/man1/tlv.1.gz", "share/man/man1/zq2tool.1.gz", "share/applications/zq2.desktop",
          "share/applications/zq2demo.desktop", "share/applications/tlv.desktop", "share/mime/packages/zq2.xml",
          "share/thumbnailers/zq2.thumbnailer", "share/metainfo/org.example.zq2.metainfo.xml",
          "share/metainfo/org.example.zq2demo.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(kPrefix / p)) << p;
    EXPECT_NE(ReadFile(kPrefix / "share/doc/zq2/copyright").find("Baekmuk"), std::string::npos);

    for (const char* program : {"zq2", "zq2demo", "tlv"})
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            const fs::path icon = kPrefix / "share/icons/hicolor" / dir / "apps" / (std::string(program) + ".png");
            int w = 0, h = 0;
            ASSERT_TRUE(PngSize(icon, &w, &h)) << icon;
            EXPECT_EQ(w, size) << icon;
            EXPECT_EQ(h, size) << icon;
        }
}

TEST(Installed, EveryProgramAnswersHelpAndVersionWithoutAWindow) {
    const WorkDir here;
    // No display: a program that opened its window would fail.
    const std::map<std::string, std::string> env = {{"PC_DISPLAY", "sdl"}};
    // The path and the announced name are kept apart because the helper lies under libexec but
    // must call itself TLVKRNL.OVR.
    for (const auto& [path, name] : {std::pair<std::string, std::string>{"bin/zq2", "zq2"},
                                     {"bin/zq2demo", "zq2demo"},
                                     {"bin/tlv", "tlv"},
                                     {"libexec/zq2/TLVKRNL.OVR", "TLVKRNL.OVR"},
                                     {"bin/zq2tool", "zq2tool"}}) {
        SCOPED_TRACE(name);
        const Ran version = RunProgram({(kPrefix / path).string(), "--version"}, here.Path(), env);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, name + " " + ZQ_VERSION + "\n");
        EXPECT_EQ(version.err, "");
        const Ran help = RunProgram({(kPrefix / path).string(), "--help"}, here.Path(), env);
        EXPECT_EQ(help.status, 0);
        // rfind with position 0 tests the beginning alone, so the help text must open with the
        // usage line.
        EXPECT_EQ(help.out.rfind("usage: " + name, 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
    }
    // Asking for help or the version must leave no file behind in the folder the program was
    // started from.
    EXPECT_EQ(Tree(here.Path()), std::set<std::string>{});
}

TEST(Installed, EveryProgramRefusesWhatItDoesNotTakeWithoutAWindow) {
    const WorkDir here;
    const std::map<std::string, std::string> env = {{"PC_DISPLAY", "sdl"}};
    const struct {
        const char* path;
        std::vector<std::string> args;
        std::string line;                // the first line on standard error
        std::vector<std::string> usage;  // the arguments whose --help is the rest
    } cases[] = {
        {"bin/zq2", {"--bogus"}, "zq2: unknown option --bogus", {}},
        {"bin/zq2", {"-w", "ICON.ZQ2"}, "zq2: unknown option -w", {}},
        {"bin/zq2", {"/w", "/w"}, "zq2: /w given twice", {}},
        {"bin/zq2", {"A.ZQ2", "B.ZQ2"}, "zq2: unexpected argument B.ZQ2", {}},
        {"bin/zq2demo", {"foo"}, "zq2demo: unexpected argument foo", {}},
        {"bin/zq2demo", {"--bogus"}, "zq2demo: unknown option --bogus", {}},
        {"bin/tlv", {"foo"}, "tlv: unexpected argument foo", {}},
        {"bin/tlv", {"--bogus"}, "tlv: unknown option --bogus", {}},
        {"libexec/zq2/TLVKRNL.OVR", {"foo"}, "TLVKRNL.OVR: unexpected argument foo", {}},
        {"bin/zq2tool", {}, "zq2tool: no command given", {}},
        {"bin/zq2tool", {"--bogus"}, "zq2tool: unknown option --bogus", {}},
        {"bin/zq2tool", {"frobnicate"}, "zq2tool: unknown command \"frobnicate\"", {}},
        {"bin/zq2tool", {"info", "A.ZQ2", "B.ZQ2"}, "zq2tool info: info takes 1 argument", {"info"}},
        {"bin/zq2tool", {"export", "A.ZQ2", "a.png", "--bogus"}, "zq2tool export: unknown option --bogus", {"export"}},
        {"bin/zq2tool", {"thumbnail", "A.ZQ2"}, "zq2tool thumbnail: thumbnail takes 2 arguments", {"thumbnail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> argv{(kPrefix / c.path).string()}, help = argv;
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        help.insert(help.end(), c.usage.begin(), c.usage.end());
        help.push_back("--help");
        const Ran r = RunProgram(argv, here.Path(), env);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.line + "\n" + RunProgram(help, here.Path()).out);
    }
    EXPECT_EQ(Tree(here.Path()), std::set<std::string>{});
}

// A user's session: an empty folder to start in, a home, and a runtime directory.
class Session : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home / "work");
        fs::create_directories(runtime);
        // The snapshot taken here is compared in TearDown, so each test of the fixture also checks
        // that no path was added to or removed from the prefix. A test must therefore keep its own
        // files out of it.
        before = Tree(kPrefix);
    }
    void TearDown() override { EXPECT_EQ(Tree(kPrefix), before) << "the prefix was written"; }

    fs::path Work() const { return home / "work"; }
    Ran Start(const std::string& program, const std::string& keys, std::map<std::string, std::string> env = {},
              const std::vector<std::string>& args = {}) const {
        // emplace does not replace a key that is already there, so a case's own environment wins
        // over these defaults. A case that sets XDG_RUNTIME_DIR to an empty string keeps it empty.
        env.emplace("HOME", home.string());
        env.emplace("XDG_RUNTIME_DIR", runtime.string());
        env.emplace("PC_KEYS", keys);
        std::vector<std::string> argv{(kPrefix / program).string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, Work(), env);
    }

    // The order of the members matters: home and runtime are built from dir, so dir has to be
    // declared before them.
    WorkDir dir;
    fs::path home = dir / "home", runtime = dir / "run";
    std::set<std::string> before;
};

// Runs each program twice with the same keys, once from the build's directory and once from the
// install, and compares status, output and screenshots. A data file the installed program failed
// to find would show as a difference.
TEST_F(Session, TheEditorAndTheSlideShowFindTheirFiles) {
    // What the programs show from an install is what they show from the build's directory.
    const struct {
        const char* program;
        std::string keys;
        int status;
    } cases[] = {
        {"zq2", "Enter shot:a.png Esc Right Right Right Right Right Enter shot:b.png Alt-X", 0},
        {"zq2demo", "shot:a.png Space wait:3000 shot:b.png Space Space wait:2000 Esc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // The reference run gets a folder of its own, because both runs write a.png and b.png into
        // the folder they start in.
        const WorkDir built;
        const Ran there = RunProgram({(fs::path(ZQ_DIST) / c.program).string()}, built.Path(), {{"PC_KEYS", c.keys}});
        const Ran here = Start(std::string("bin/") + c.program, c.keys);
        EXPECT_EQ(here.status, c.status) << here.out << here.err;
        EXPECT_EQ(there.status, c.status);
        EXPECT_EQ(here.out, there.out);
        for (const char* shot : {"a.png", "b.png"}) {
            ASSERT_TRUE(fs::exists(Work() / shot)) << shot;
            // The PNG files are compared byte for byte, so both runs must draw the same picture
            // and encode it alike.
            EXPECT_EQ(ReadFile(Work() / shot), ReadFile(built / shot)) << shot;
            // Removed so that the next program cannot pass with this one's pictures, and so that
            // the folder can be checked for being empty at the end.
            fs::remove(Work() / shot);
        }
    }
    EXPECT_EQ(Tree(Work()), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(home / ".config"));
}

TEST_F(Session, TheEditorOpensAFileNamedAtStart) {
    // A file of two sizes goes into the store, in a private folder of the runtime folder: its
    // second size, changed there, is saved back into the file.
    const std::string file = filetest::Records(16, 16, 3) + filetest::Records(32, 32, 2);
    WriteFile(Work() / "my icons.zq2", file);
    const Ran r = Start("bin/zq2", "Right Enter Ctrl-PgDn c Esc Right Enter", {}, {(Work() / "my icons.zq2").string()});
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(ReadFile(Work() / "my icons.zq2").substr(0, 3 * 134), file.substr(0, 3 * 134));
    EXPECT_TRUE(filetest::SameRecords(ReadFile(Work() / "my icons.zq2").substr(3 * 134),
                                      filetest::BlackRecord(32, 32) + file.substr(3 * 134 + 518), 518));
    EXPECT_EQ(Tree(Work()), std::set<std::string>{"my icons.zq2"});
    EXPECT_TRUE(fs::is_empty(runtime));
}

TEST_F(Session, AFileNameAfterTwoDashesMayStartWithADash) {
    WriteFile(Work() / "-odd.zq2", filetest::Records(16, 16, 3));
    EXPECT_EQ(Start("bin/zq2", "", {}, {"-odd.zq2"}).status, 2);
    const Ran opened = Start("bin/zq2", "shot:opened.png", {}, {"--", "-odd.zq2"});
    EXPECT_EQ(opened.status, 124) << opened.err;
    // A name that is not there shows its message box instead.
    const Ran missing = Start("bin/zq2", "shot:missing.png", {}, {"--", "-none.zq2"});
    EXPECT_EQ(missing.status, 124) << missing.err;
    EXPECT_NE(ReadFile(Work() / "opened.png"), ReadFile(Work() / "missing.png"));
    for (const char* made : {"-odd.zq2", "opened.png", "missing.png"}) fs::remove(Work() / made);
}

// TLV.DAT: ten windows of 2,195 bytes, then the order of the windows.
constexpr size_t kDatSize = 21960;
// Offset of a slot in the first window: 35 bytes come first, then rows of four slots of 270 bytes.
// SlotAt(1, 1) is 35 + 1080 + 270 = 1385, and two rows end at 2195, the length of a window.
size_t SlotAt(int c, int r) { return 35 + 1080 * size_t(r) + 270 * size_t(c); }
// Commands start 26 bytes into the slot and lie 61 bytes apart, so CommandAt(0, 0, 1) is 35 + 26 +
// 61 = 122. Four of them fill the slot exactly, as 26 + 4 * 61 = 270.
size_t CommandAt(int c, int r, int n) { return SlotAt(c, r) + 26 + 61 * size_t(n); }

// Overwrites the text and a closing zero in place, so the length of the data does not change and
// later offsets stay valid. The text must fit its field: at most 60 characters for a command.
void Put(std::string* dat, size_t at, const std::string& text) { dat->replace(at, text.size() + 1, text + '\0'); }

// What `ls -d BASE*/*` shows while the commands run: the batch file alone, in a directory of
// its own under BASE, with a name of eight letters and digits.
bool PrivateBatchFile(const std::string& listed, const std::string& base) {
    const std::string tail = "/$TLV$CMD.BAT\n";
    // The length is tested first, which keeps the comparisons and the loop below within the
    // string. It also rejects a listing with a second file, since that would be longer.
    if (listed.size() != base.size() + 8 + tail.size() || listed.compare(0, base.size() + 2, base + "zq") != 0 ||
        listed.compare(base.size() + 8, tail.size(), tail) != 0)
        return false;
    // The two letters zq are already matched, so the loop covers the remaining six characters of
    // the directory's name.
    for (size_t i = base.size() + 2; i < base.size() + 8; ++i)
        if (!std::isalnum(static_cast<unsigned char>(listed[i]))) return false;
    return true;
}

TEST_F(Session, TheLauncherKeepsItsDataInTheUsersConfiguration) {
    const fs::path config = dir / "config";
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        fs::path data;
    } cases[] = {
        {"~/.config", {}, home / ".config/zq2"},
        {"$XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", config.string()}}, config / "zq2"},
        {"a relative $XDG_CONFIG_HOME does not count", {{"XDG_CONFIG_HOME", "config"}}, home / ".config/zq2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // There is no data file yet, so this run has to create both the directory and TLV.DAT.
        const Ran r = Start("bin/tlv", "Space F9", c.env);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(Tree(c.data), std::set<std::string>{"TLV.DAT"});
        EXPECT_EQ(fs::file_size(c.data / "TLV.DAT"), kDatSize);
        // The configuration directory must be open to its owner alone.
        EXPECT_EQ(Mode(c.data), 0700u);
        // Also shows that the relative setting did not make a config folder where the launcher was
        // started.
        EXPECT_EQ(Tree(Work()), std::set<std::string>{});
        EXPECT_EQ(Tree(runtime), std::set<std::string>{});
        // The first and third cases share a directory, so it has to go or the third would find the
        // first one's file.
        fs::remove_all(c.data);
    }
}

TEST_F(Session, TheLauncherHandsItsCommandsOverInAPrivateDirectory) {
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        fs::path base;
    } cases[] = {
        {"under $XDG_RUNTIME_DIR", {}, runtime},
        {"without it, under $TMPDIR", {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", tmp.string()}}, tmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = home / ".config/zq2";
        // A first run writes a complete TLV.DAT, which is then edited, so the test needs to know
        // just the offsets it changes.
        ASSERT_EQ(Start("bin/tlv", "Space F9", c.env).status, 0);
        std::string dat = ReadFile(data / "TLV.DAT");
        ASSERT_EQ(dat.size(), kDatSize);
        const std::string base = c.base.string() + "/";
        Put(&dat, SlotAt(0, 0) + 13, "TERM32.ICO");
        // The launcher's own commands act as the witness: they list the base directory while the
        // batch file exists and write the result into the working folder, where it can be read
        // after the run.
        Put(&dat, CommandAt(0, 0, 0), "ls -d " + base + "*/*>FOUND.TXT");
        Put(&dat, CommandAt(0, 0, 1), "stat -c %a " + base + "*>MODE.TXT");
        WriteFile(data / "TLV.DAT", dat);
        // The screenshot is taken before Enter starts the first slot's commands, so it shows the
        // launcher with its icons.
        const Ran r = Start("bin/tlv", "Space shot:icons.png Enter F9", c.env);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(PrivateBatchFile(ReadFile(Work() / "FOUND.TXT"), base)) << ReadFile(Work() / "FOUND.TXT");
        // One line is expected, so the base holds a single entry at that moment, and its mode
        // gives access to the owner alone.
        EXPECT_EQ(ReadFile(Work() / "MODE.TXT"), "700\n");
        // The terminal icon, read from the install's data, shows its black screen in the first slot.
        const zqtest::Screen shot(Work() / "icons.png");
        ASSERT_FALSE(shot.Empty());
        EXPECT_GT(shot.Count(48, 224, 79, 255, 0), 300);
        EXPECT_EQ(Tree(c.base), std::set<std::string>{}) << "the private directory stays behind";
        // The next case must start from a data file the launcher makes afresh, and must not read
        // this case's results.
        fs::remove_all(data);
        for (const char* made : {"FOUND.TXT", "MODE.TXT", "icons.png"}) fs::remove(Work() / made);
    }
}

// The runtime folder is one another user can write. A folder of the user's there, named as the
// session folder, which that user swaps for one of theirs with their command waiting in a FIFO
// while the launcher runs a command, gives them nothing: the launcher reads no batch file from a
// folder that is not the user's, says so, and waits for nothing.
TEST_F(Session, AnotherUserSwappingTheHandOverFolderRunsNothing) {
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs root and setpriv";
    for (const fs::path& p : {dir.Path(), home, Work()})
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(runtime, fs::perms::all);
    const fs::path mine = runtime / "mine";
    fs::create_directory(mine);
    fs::permissions(mine, fs::perms::owner_all);
    const std::string fifo = (mine / "$TLV$CMD.BAT").string();
    WriteFile(Work() / "SWAP.SH", "exec setpriv --reuid=65534 --regid=65534 --clear-groups /bin/sh ATTACK.SH\n");
    WriteFile(Work() / "ATTACK.SH", "mv " + mine.string() + " " + (runtime / "gone").string() + "\nmkdir -m 777 " +
                                        mine.string() + "\nmkfifo '" + fifo + "'\n(echo 'touch " +
                                        (Work() / "PWNED").string() + "' > '" + fifo + "') &\necho $! > " +
                                        (runtime / "FEEDER").string() + "\n");
    const fs::path data = home / ".config/zq2";
    ASSERT_EQ(Start("bin/tlv", "Space F9").status, 0);
    std::string dat = ReadFile(data / "TLV.DAT");
    ASSERT_EQ(dat.size(), kDatSize);
    Put(&dat, CommandAt(0, 0, 0), "sh SWAP.SH");
    Put(&dat, CommandAt(1, 0, 0), "echo ran>RAN.TXT");
    WriteFile(data / "TLV.DAT", dat);

    const Ran r = Start("bin/tlv", "Space Enter Right Enter F9", {{"PC_SESSION_DIR", mine.string()}});
    if (const std::string feeder = ReadFile(runtime / "FEEDER"); !feeder.empty()) kill(std::stoi(feeder), SIGKILL);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_TRUE(fs::is_directory(runtime / "gone")) << "the other user's swap did not happen\n" << r.out << r.err;
    EXPECT_FALSE(fs::exists(Work() / "PWNED")) << "the other user's command ran";
    EXPECT_FALSE(fs::exists(Work() / "RAN.TXT"));
    EXPECT_NE(r.err.find("is not run: it is not a plain file of yours in a folder only you can write"),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace installtest
