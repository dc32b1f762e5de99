// The recovery file of the real zq2: the session ends under the program (SIGTERM, a hang-up,
// Ctrl-C) while pictures are unsaved, from whatever screen it shows.
#include <chrono>
#include <thread>

#include "tests/editor_file/zq2.h"
#include "tests/support/keys.h"

namespace filetest {
namespace {

// The program tests have a constant of the same name; the unnamed namespaces keep the two apart
// when the files are linked together. Offsets into it are 1340, where the 32x32 pictures begin,
// and 518 for one of them.
const Bytes kTwoSizes = Records(16, 16, 10) + Records(32, 32, 5, 100);

Bytes Blacks(int w, int h, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) out += BlackRecord(w, h);
    return out;
}

// zq2 in a directory WORK of drive C:, in real time; the session ends under it once it waits
// after its keys.
// How it runs: which of the files there before it starts are read-only, more settings (a value
// "~/..." lies in the program's HOME), its command line, and whether it runs as a user who cannot
// write WORK (HOME is then that user's).
struct Setting {
    // Initialisers such as {.env = ..., .args = ...} must name the fields in this order, and the
    // defaults let a test leave out what it does not need.
    std::vector<std::string> locked = {};
    std::map<std::string, std::string> env = {};
    std::vector<std::string> args = {};
    bool workReadOnly = false;
};

// One session that is cut off, done whole in the constructor: it writes the files, starts the
// program, waits for the screen that marks the end of the keys, sends the signal and collects
// status and output. The accessors then tell what is left on the drive, which lasts as long as the
// object.
class Ended {
public:
    Ended(const std::vector<std::pair<std::string, Bytes>>& files, const std::string& keys, int signal,
          const Setting& setting = {}) {
        for (const auto& [name, bytes] : files) WriteFile(Work(name), bytes);
        // Locked after the files are written, since a read-only file might not let itself be
        // filled.
        for (const auto& name : setting.locked) fs::permissions(Work(name), fs::perms(0444));
        // The shot behind the keys makes this picture, so its appearing tells that the keys are
        // through. It lies in HOME to stay out of the listing of WORK, and wait:20000 keeps the
        // script from running out before the signal comes.
        const fs::path ready = Home() / "ready.png";
        fs::create_directories(Home());
        Run run{dir_.Path(), "WORK", keys + " shot:" + ready.string() + " wait:20000", {}, setting.args};
        // rfind with position 0 is a starts-with test: ~/STATE becomes STATE below HOME. PC_TIME
        // and HOME are set after the loop and so win over the same names in a setting.
        for (const auto& [name, value] : setting.env)
            run.env[name] = value.rfind("~/", 0) == 0 ? (Home() / value.substr(2)).string() : value;
        run.env["PC_TIME"] = "real";
        run.env["HOME"] = Home().string();
        if (setting.workReadOnly) run.wrapper = Unprivileged::Wrapper();
        const zqtest::Program program = Zq2(run);
        // Comes once the files and HOME exist, and before the session starts as the other user.
        if (setting.workReadOnly) Unprivileged::Prepare(dir_.Path(), {Home()}, {dir_ / "WORK"});
        session_ = std::make_unique<Running>(program);
        // Waits up to 6000 * 10 ms = 60 seconds. If the picture does not come, the signal is sent
        // all the same so that the session can be finished, and Status gives -1, which matches no
        // expected 128 + signal.
        for (int i = 0; i < 6000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        reached_ = fs::exists(ready);
        kill(session_->Pid(), signal);
        const Ran r = session_->Finish();
        status_ = r.status;
        printed_ = r.out;
        fs::remove(ready);
    }
    // The exit status; -1 when the program never got to the end of its keys.
    int Status() const { return reached_ ? status_ : -1; }
    const std::string& Printed() const { return printed_; }
    fs::path Work(const std::string& name) const { return dir_ / "WORK" / name; }
    std::vector<std::string> Files() const { return Listing(dir_ / "WORK"); }
    const fs::path& Root() const { return dir_.Path(); }
    fs::path Home() const { return dir_ / "HOME"; }

private:
    WorkDir dir_;
    // Declared after dir_ and so destroyed before it: the session goes before its folder does.
    std::unique_ptr<Running> session_;
    std::string printed_;
    bool reached_ = false;
    int status_ = -1;
};

// The pattern picture with its top-left pixel in that colour, as a dot drawn there leaves it.
Bytes Dotted(int w, int h, int seed, int colour) {
    picture::Picture p = Pattern(w, h, seed);
    p.pixels[0] = uint8_t(colour);
    const std::vector<uint8_t> r = picture::Encode(p);
    return Bytes(r.begin(), r.end());
}

// Boxes count from 0, so Right c blackens picture 1 and leaves seeds 0 and 2 to 9. A recordSize of
// 0 marks the set of two sizes, which has no common record length and is compared as plain bytes.
// Without a file the set has no name yet and goes to NONAME.SAV. An ICON.SAV that was itself
// loaded counts as the picture file, so it stays as it is and the changes go to ICON.SA1.
TEST(Recovery, TheUnsavedPicturesGoToTheRecoveryFile) {
    const Bytes ten = Records(40, 40, 10);
    const Bytes changed = Records(40, 40, 1) + BlackRecord(40, 40) + Records(40, 40, 8, 2);
    // Z draws a dot in the first pen colour, white, that Enter has not stored yet.
    const Bytes dotted = Records(40, 40, 1) + BlackRecord(40, 40) + Dotted(40, 40, 2, 15) + Records(40, 40, 7, 3);
    const struct {
        const char* what;
        const char* file;
        Bytes bytes;
        std::string keys;
        int signal;
        const char* recovery;
        Bytes expected;
        size_t recordSize;
    } cases[] = {
        {"in the picture boxes", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c", SIGTERM, "ICON.SAV",
         changed, 806},
        {"in the middle of an edit", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c Right Enter z", SIGHUP,
         "ICON.SAV", dotted, 806},
        {"a dot drawn in the edit field, nothing else", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Enter z",
         SIGTERM, "ICON.SAV", Dotted(40, 40, 0, 15) + ten.substr(806), 806},
        {"in a help box", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c F1", SIGINT, "ICON.SAV", changed,
         806},
        {"in the offer to save", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c Esc Left Enter", SIGTERM,
         "ICON.SAV", changed, 806},
        {"a set of several sizes", "ICON.ZQ2", kTwoSizes, LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn c", SIGTERM,
         "ICON.SAV", kTwoSizes.substr(0, 1340) + BlackRecord(32, 32) + kTwoSizes.substr(1340 + 518), 0},
        {"a new set", nullptr, "", kBoxes + "c", SIGTERM, "NONAME.SAV", Blacks(40, 40, 10), 806},
        {"a recovery file loaded and changed again", "ICON.SAV", ten, LoadNamed("icon.sav") + kBoxes + "Right c",
         SIGHUP, "ICON.SA1", changed, 806},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, Bytes>> files;
        if (c.file) files.push_back({c.file, c.bytes});
        const Ended e(files, c.keys, c.signal);
        // The shell's way of reporting an end by signal: 143 for SIGTERM, 129 for SIGHUP, 130 for
        // SIGINT.
        EXPECT_EQ(e.Status(), 128 + c.signal);
        EXPECT_EQ(e.Printed(), std::string("zq2: the unsaved pictures are kept in C:\\WORK\\") + c.recovery + "\n");
        const Bytes kept = ReadFile(e.Work(c.recovery));
        EXPECT_TRUE(c.recordSize ? SameRecords(kept, c.expected, c.recordSize) : SameBytes(kept, c.expected));
        if (c.file) {
            EXPECT_TRUE(SameBytes(ReadFile(e.Work(c.file)), c.bytes)) << "the picture file is untouched";
        }
        std::vector<std::string> expected = {c.recovery, "ZQ2.ZQT"};
        if (c.file) expected.push_back(c.file);
        // The picture file was added last, but ICON.ZQ2 is listed ahead of ZQ2.ZQT.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(e.Files(), expected) << "nothing else is left";
    }
}

// The first free name of .SAV, .SA1, .SA2 is taken: with ICON.SAV and ICON.SA2 there, it is
// ICON.SA1. A read-only older file counts as taken too. The older files hold their own names as
// text, so a changed or swapped one would show.
TEST(Recovery, AnOlderRecoveryFileIsNeverReplaced) {
    const Bytes ten = Records(40, 40, 10);
    const Bytes changed = Records(40, 40, 1) + BlackRecord(40, 40) + Records(40, 40, 8, 2);
    const std::string keys = LoadNamed("icon.zq2") + kBoxes + "Right c";
    const struct {
        const char* what;
        std::vector<std::string> older;
        std::vector<std::string> locked;
        const char* recovery;
    } cases[] = {
        {"one older", {"ICON.SAV"}, {}, "ICON.SA1"},
        {"two older, one of them read-only", {"ICON.SAV", "ICON.SA1"}, {"ICON.SAV"}, "ICON.SA2"},
        {"a gap is taken", {"ICON.SAV", "ICON.SA2"}, {}, "ICON.SA1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, Bytes>> files = {{"ICON.ZQ2", ten}};
        for (const auto& name : c.older) files.push_back({name, "older " + name});
        const Ended e(files, keys, SIGTERM, {.locked = c.locked});
        EXPECT_EQ(e.Status(), 128 + SIGTERM);
        EXPECT_EQ(e.Printed(), std::string("zq2: the unsaved pictures are kept in C:\\WORK\\") + c.recovery + "\n");
        EXPECT_TRUE(SameRecords(ReadFile(e.Work(c.recovery)), changed, 806));
        for (const auto& name : c.older) EXPECT_EQ(ReadFile(e.Work(name)), "older " + name);
    }
}

// With the picture's folder closed, the file goes to zq2 below XDG_STATE_HOME, or below
// ~/.local/state when that is not set. The message gives the DOS path, hence LOCAL~1 for .local.
// In the last case ~/../WORK leads back to the closed folder, so both places fail and the message
// has to say so; the exit status stays the same.
TEST(Recovery, WhereThePictureFolderCannotBeWrittenTheRecoveryFileGoesToTheStateFolder) {
    const Bytes ten = Records(40, 40, 10);
    const Bytes changed = Records(40, 40, 1) + BlackRecord(40, 40) + Records(40, 40, 8, 2);
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        const char* folder;  // below HOME; nullptr: none could be written
        std::string printed;
    } cases[] = {
        {"$XDG_STATE_HOME", {{"XDG_STATE_HOME", "~/STATE"}}, "STATE/zq2", "are kept in C:\\HOME\\STATE\\ZQ2\\ICON.SAV"},
        {"~/.local/state", {}, ".local/state/zq2", "are kept in C:\\HOME\\LOCAL~1\\STATE\\ZQ2\\ICON.SAV"},
        {"a state folder that cannot be written either",
         {{"XDG_STATE_HOME", "~/../WORK"}},
         nullptr,
         "could not be kept beside C:\\WORK\\ICON.ZQ2 nor in the state folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file that cannot be written is opened as the selector opens it, read-only.
        const Ended e({{"ICON.ZQ2", ten}}, kBoxes + "Right c", SIGTERM,
                      {.env = c.env, .args = {"ICON.ZQ2"}, .workReadOnly = true});
        EXPECT_EQ(e.Status(), 128 + SIGTERM);
        EXPECT_EQ(e.Printed(), "zq2: the unsaved pictures " + c.printed + "\n");
        EXPECT_EQ(e.Files(), (std::vector<std::string>{"ICON.ZQ2", "ZQ2.ZQT"}));
        if (c.folder) {
            EXPECT_TRUE(SameRecords(ReadFile(e.Home() / c.folder / "ICON.SAV"), changed, 806));
            // Mode 0700: other users of the host can neither list the folder nor open what is kept
            // in it.
            EXPECT_EQ(fs::status(e.Home() / c.folder).permissions(), fs::perms::owner_all);
        }
    }
}

// The second run works on the drive that the first one left, so e has to stay alive until then. In
// the recovered second size the first picture is black and seeds 101 to 104 are as they were.
TEST(Recovery, TheRecoveryFileLoadsAsTheChangedSet) {
    const Ended e({{"ICON.ZQ2", kTwoSizes}}, LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn c", SIGTERM);
    ASSERT_EQ(e.Status(), 128 + SIGTERM);
    const Ran r = RunZq2({e.Root(), "WORK", LoadNamed("icon.sav") + kBoxes + "Ctrl-PgDn"});
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(BoxBlack(r.shot, 0, 32, 32));
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 32, 32, 100 + i));
}

// Three ways to have nothing unsaved: no change, a change saved, a change declined at the offer.
// The signal still ends the program with 143, but without a message or a .SAV file. In the saved
// case the picture file itself begins with the black record, 134 bytes long.
TEST(Recovery, NothingUnsavedWritesNothing) {
    const struct {
        const char* what;
        std::string keys;
        Bytes file;
    } cases[] = {
        {"a set just loaded", LoadNamed("icon.zq2") + kBoxes, kTwoSizes},
        {"a set just saved", LoadNamed("icon.zq2") + kBoxes + "c Esc Right Enter",
         BlackRecord(16, 16) + kTwoSizes.substr(134)},
        {"changes given up", LoadNamed("icon.zq2") + kBoxes + "c Esc Left Enter n Esc", kTwoSizes},
    };
    for (const auto& c : cases) {
        const Ended e({{"ICON.ZQ2", kTwoSizes}}, c.keys, SIGTERM);
        EXPECT_EQ(e.Status(), 128 + SIGTERM) << c.what;
        EXPECT_EQ(e.Printed(), "") << c.what;
        EXPECT_EQ(e.Files(), (std::vector<std::string>{"ICON.ZQ2", "ZQ2.ZQT"})) << c.what << ": the store is gone too";
        EXPECT_TRUE(SameBytes(ReadFile(e.Work("ICON.ZQ2")), c.file)) << c.what;
    }
}

}  // namespace
}  // namespace filetest
