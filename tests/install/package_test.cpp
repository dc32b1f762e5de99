// The Debian package: cpack makes it from this build, lintian finds nothing in it, and its copyright
// file is the machine-readable one, naming the notice of every font it ships.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/install/run.h"

namespace installtest {
namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

using Paragraph = std::map<std::string, std::string>;

// The paragraphs of a machine-readable copyright file: each field's value with its continuation
// lines, one a line.
std::vector<Paragraph> Paragraphs(const std::string& text) {
    // Starts with one empty paragraph so that back() is valid from the first line on.
    std::vector<Paragraph> paragraphs(1);
    std::istringstream lines(text);
    std::string field;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            // Several blank lines in a row open only one new paragraph, because an empty one is
            // reused.
            if (!paragraphs.back().empty()) paragraphs.emplace_back();
        } else if (line[0] == ' ') {
            // A continuation belongs to the field read last; its leading space is dropped and the
            // newline kept, so callers can tell a one-line value from one with text below it.
            paragraphs.back()[field] += "\n" + line.substr(1);
        } else {
            field = line.substr(0, line.find(':'));
            // Skips the name, the colon and one space. For "Files:" with nothing after it, 5 + 2
            // is past the 6 characters, and substr would throw without the min; clamped, it gives
            // an empty value.
            paragraphs.back()[field] = line.substr(std::min(line.size(), field.size() + 2));
        }
    }
    // A blank line at the end of the file, or an empty file, leaves an unfilled paragraph behind.
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The licences a "License:" line names: "A and B with C exception" names "A" and "B with C exception".
std::vector<std::string> Licences(std::string value) {
    // Licence text may follow on later lines and could itself contain " and ", so only the first
    // line is split.
    value = value.substr(0, value.find('\n'));
    std::vector<std::string> names;
    for (size_t and_ = value.find(" and "); and_ != std::string::npos; and_ = value.find(" and ")) {
        names.push_back(value.substr(0, and_));
        // Drops the name and the 5 characters of " and ": "A and B with C exception" leaves "B
        // with C exception", which the push after the loop adds.
        value.erase(0, and_ + 5);
    }
    names.push_back(value);
    return names;
}

TEST(Package, BuildsAndLintianFindsNothing) {
    const WorkDir here;
    const Ran made = RunProgram({CPACK_PROGRAM, "-G", "DEB", "--config",
                                 std::string(ZQ_BUILD_DIR) + "/CPackConfig.cmake", "-B", here.Path().string()},
                                here.Path());
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string arch = Trimmed(RunProgram({"/usr/bin/dpkg", "--print-architecture"}, here.Path()).out);
    // The architecture comes from dpkg because the file name carries it, and it differs between
    // machines.
    const fs::path deb = here / ("zq2_" + std::string(ZQ_VERSION) + "_" + arch + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << made.out;

    const auto field = [&](const char* name) {
        return Trimmed(RunProgram({"/usr/bin/dpkg-deb", "--field", deb.string(), name}, here.Path()).out);
    };
    EXPECT_EQ(field("Package"), "zq2");
    EXPECT_EQ(field("Version"), ZQ_VERSION);
    EXPECT_EQ(field("Section"), "graphics");
    const std::string depends = field("Depends");
    for (const char* library : {"libsdl2-2.0-0", "libpng16-16", "libgif7", "libstdc++6"})
        EXPECT_NE(depends.find(library), std::string::npos) << depends;

    // Each path is searched with the newline that ends its line in the listing, so a longer name
    // starting the same way does not match.
    const std::string contents = RunProgram({"/usr/bin/dpkg-deb", "--contents", deb.string()}, here.Path()).out;
    for (const char* path :
         {"./usr/bin/zq2", "./usr/bin/zq2tool", "./usr/libexec/zq2/TLVKRNL.OVR", "./usr/share/zq2/ZQ2.ZQT",
          "./usr/share/doc/zq2/copyright", "./usr/share/doc/zq2/changelog.gz", "./usr/share/man/man1/zq2tool.1.gz",
          "./usr/share/thumbnailers/zq2.thumbnailer", "./usr/share/mime/packages/zq2.xml",
          "./usr/share/icons/hicolor/256x256/apps/zq2.png"})
        EXPECT_NE(contents.find(std::string(path) + "\n"), std::string::npos) << path;
    // The triggers of the desktop's packages make the caches; a package ships none.
    EXPECT_EQ(contents.find("mimeinfo.cache"), std::string::npos);
    EXPECT_EQ(contents.find("./usr/share/mime/globs"), std::string::npos);

    EXPECT_NE(contents.find("./usr/share/metainfo/org.example.zq2.metainfo.xml\n"), std::string::npos);
    EXPECT_EQ(contents.find("./usr/share/doc/zq2/LICENSE"), std::string::npos) << "the copyright file refers to GPL-2";

    // Only the hardening of the programs is left to scripts/package.sh, whose build has the flags.
    const Ran lint = RunProgram(
        {"/usr/bin/lintian", "--pedantic", "--display-info", "--fail-on", "error,warning,pedantic", deb.string()},
        here.Path());
    EXPECT_EQ(lint.status, 0) << lint.out << lint.err;
    std::istringstream tags(lint.out);
    // Info tags do not make lintian fail, so the output is read too: rfind from position 0 accepts
    // a line only if it begins with the hardening prefix.
    for (std::string tag; std::getline(tags, tag);) EXPECT_EQ(tag.rfind("I: zq2: hardening-no-", 0), 0u) << tag;

    const WorkDir unpacked;
    ASSERT_EQ(RunProgram({"/usr/bin/dpkg-deb", "-x", deb.string(), unpacked.Path().string()}, here.Path()).status, 0);
    const std::vector<Paragraph> copyright = Paragraphs(ReadFile(unpacked / "usr/share/doc/zq2/copyright"));
    ASSERT_GT(copyright.size(), 2u);
    EXPECT_EQ(copyright[0].at("Format"), "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    std::set<std::string> licences, noticed;
    // First collects the licences that have a paragraph of their own, with text under the name;
    // the next loop needs the full set, since such paragraphs may come after the Files ones that
    // use them.
    for (const Paragraph& p : copyright)
        if (!p.count("Files") && p.count("License") && p.at("License").find('\n') != std::string::npos)
            licences.insert(p.at("License").substr(0, p.at("License").find('\n')));
    for (const Paragraph& p : copyright) {
        if (!p.count("Files")) continue;
        EXPECT_NE(p.count("Copyright"), 0u) << p.at("Files");
        for (const std::string& name : Licences(p.at("License"))) EXPECT_EQ(licences.count(name), 1u) << name;
        for (const std::string& file : Words(p.at("Files"))) {
            // The catch-all pattern is not a path, so it neither has to exist nor counts as a
            // font's notice.
            if (file == "*") continue;
            EXPECT_TRUE(fs::is_regular_file(unpacked / file)) << file << " is named and not shipped";
            noticed.insert(file);
        }
    }
    // The reverse check: a font covered only by "*" fails here, since its own path must be listed.
    for (const auto& e : fs::directory_iterator(unpacked / "usr/share/zq2")) {
        const std::string ext = e.path().extension();
        if (ext != ".DFT" && ext != ".fnt") continue;
        EXPECT_EQ(noticed.count("usr/share/zq2/" + e.path().filename().string()), 1u) << e.path() << " has no notice";
    }
}

}  // namespace
}  // namespace installtest
