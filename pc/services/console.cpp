#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pc/pc.h"

namespace pc::con {
namespace {

uint8_t gAttribute = 0x07;

// The text mode's colour order (blue first) to the terminal's (red first).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(uint8_t attribute) {
    if (attribute == 0x07 || attribute == 0x0F) return "\x1b[0m";
    const int ink = attribute & 0x0F, paper = attribute >> 4 & 0x07;
    return "\x1b[0;" + std::to_string((ink & 8 ? 90 : 30) + kAnsiColour[ink & 7]) + ";" +
           std::to_string(40 + kAnsiColour[paper]) + "m";
}

std::string FromCodePage437(const char* text) {
    static iconv_t converter = iconv_open("UTF-8", "CP437");
    std::string in(text), out(in.size() * 3 + 1, '\0');
    if (converter == iconv_t(-1)) return in;
    char* from = in.data();
    char* to = out.data();
    size_t left = in.size(), room = out.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &from, &left, &to, &room) == size_t(-1)) return in;
    out.resize(out.size() - room);
    return out;
}

}  // namespace

void TextAttr(uint8_t attribute) { gAttribute = attribute; }

void CPuts(const char* text) {
    std::string shown = FromCodePage437(text);
    if (isatty(fileno(stdout))) {
        // The colours end before a closing line break, so the next line is not painted.
        const size_t end = shown.find_last_not_of('\n') + 1;
        shown = Sgr(gAttribute) + shown.substr(0, end) + "\x1b[0m" + shown.substr(end);
    }
    std::fputs(shown.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace pc::con
