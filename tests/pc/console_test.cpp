// The text screen: the PC's character set and the text-mode colours on a terminal, plain text
// elsewhere.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "pc/pc.h"

namespace {

// CPuts with standard output on `fd`.
void WriteTo(int fd, uint8_t attribute, const char* text) {
    // Text still buffered must go out before the descriptor changes, or it would end up in `fd`.
    std::fflush(stdout);
    const int saved = dup(fileno(stdout));
    dup2(fd, fileno(stdout));
    pc::con::TextAttr(attribute);
    pc::con::CPuts(text);
    pc::con::TextAttr(0x0F);
    dup2(saved, fileno(stdout));
    close(saved);
}

// Ends at end of file or on an error; a pseudo-terminal's master reports an error once the slave
// is closed.
std::string ReadAll(int fd) {
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    return out;
}

TEST(TextScreen, PlainTextOutsideATerminal) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    WriteTo(pipeFds[1], 0x1E, "ab\xB3 c\n");
    // With a write end still open, ReadAll would wait forever.
    close(pipeFds[1]);
    EXPECT_EQ(ReadAll(pipeFds[0]), "ab\u2502 c\n");
    close(pipeFds[0]);
}

TEST(TextScreen, ColoursOnATerminalEndBeforeTheLineBreak) {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal";
    termios raw{};
    tcgetattr(slave, &raw);
    // Raw mode keeps the terminal from turning "\n" into "\r\n".
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    WriteTo(slave, 0x1E, "hi\n");  // yellow on blue
    WriteTo(slave, 0x0F, "x");
    close(slave);
    const std::string out = ReadAll(master);
    close(master);
    // Attribute 0x1E becomes 93 for the yellow text and 44 for the blue ground; 0x0F gives a plain
    // reset.
    EXPECT_EQ(out, "\x1b[0;93;44mhi\x1b[0m\n\x1b[0mx\x1b[0m");
}

}  // namespace
