// The editor's name prompt and file selector, as the load command of the main menu runs them: the
// name typed in the Hangul line input, turned into a full path, and the files and directories of
// the drive listed, walked and chosen. The input is a list of host names to make on the drive,
// one a line ("DIR/" a directory, "DIR/NAME" a file in it), a zero byte, and then up to 64 keys,
// one a byte, as Key tells.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

#include "editor/file.h"
#include "fuzz/harness.h"
#include "hangul/orra.h"
#include "pc/testing.h"
#include "tests/support/editor_records.h"

namespace {

// A byte of the keys: a letter, a digit or a character of paths and patterns is typed as itself
// (a capital with Shift, which gives Hangul's doubled letters); white space and a few control
// bytes are the keys they stand for; any other byte is one of the keys that edit the line and
// move in the selector.
std::string Key(uint8_t c) {
    static const std::string_view kTyped = "*?.\\:_-~";
    static const char* const kMoves[] = {"Left", "Right", "Up",   "Down",   "Home",      "End",   "Ins",
                                         "Del",  "PgUp",  "PgDn", "Hangul", "Backspace", "Enter", "Esc"};
    if (std::isalnum(c) || kTyped.find(char(c)) != std::string_view::npos) return std::string(1, char(c));
    switch (c) {
    case ' ': return "Space";
    case '\n': return "Enter";
    case '\t': return "Tab";
    case 0x08: return "Backspace";
    case 0x1B: return "Esc";
    }
    return kMoves[c % std::size(kMoves)];
}

// Makes the names of the first part on the drive, at most 32 of them. A part that is empty, "."
// or ".." ends its name there, so that none leaves the drive.
void MakeNames(std::string_view list) {
    int made = 0;
    for (size_t at = 0; at < list.size() && made++ < 32;) {
        const size_t end = std::min(list.find('\n', at), list.size());
        std::string path = fuzz::Drive();
        for (size_t from = at; from < end;) {
            const size_t slash = std::min(list.find('/', from), end);
            const std::string part(list.substr(from, slash - from));
            if (part.empty() || part == "." || part == "..") break;
            path += "/" + part;
            if (slash < end) {
                mkdir(path.c_str(), 0755);
            } else if (const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_NOFOLLOW, 0644); fd >= 0) {
                close(fd);
            }
            from = slash + 1;
        }
        at = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    // Keys after the 64th are not typed: a longer session mostly repeats moves, and every key
    // redraws some of the screen.
    std::string keys;
    if (split != std::string_view::npos)
        for (const char c : input.substr(split + 1, 64)) keys += Key(uint8_t(c)) + " ";
    // An empty script would be no script: the prompt then meets its end at once.
    fuzz::Start(true, keys.empty() ? "Esc" : keys.c_str());
    MakeNames(input.substr(0, split));
    InitHan();
    zqtest::ResetEditorRecords();
    try {
        zq2::FileLoader();
    } catch (const pc::testing::Ended&) {}
    return 0;
}
