// A small program on the machine for the tests that need a whole process: it runs the commands
// given as arguments in order.
//   keys            reads keys until the script ends: "CODE FLAGS" per key, CODE as the editor
//                   reads it (ASCII, or 128 + scan code) and FLAGS the flag byte after the read
//   take:N:TAG      reads N keys the same way, printing "TAG CODE"
//   delay           delays for ever
//   beep:DIV:TICKS  sounds the speaker as the programs' Beep does, waiting on the tick count
//   graphics        mode 0x12 with the first 8 pixels of the top row white
//   block:TEXT      a shared block holding TEXT behind vector 0xA2
//   unblock         vector 0xA2 back to 0:0
//   show            prints the text behind vector 0xA2, or "none"
//   write:TEXT      writes TEXT behind vector 0xA2
//   run:HOSTPATH:TAIL  starts a program through DOS and prints "status N"
//   shell:LINE      runs LINE through the command interpreter and prints "status N"
//   path            prints the program's own DOS path
//   find:PATTERN    prints the names a directory search finds, directories too, one a line
//   cd:PATH         changes the DOS directory and prints "cd N" (its result)
//   cwd             prints the current DOS directory
//   host:PATH       prints the host path behind a DOS path
//   rescue:NAME     if the session ends under the program, it first writes "rescued" into the
//                   DOS file NAME
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "pc/services/dos.h"

namespace {

std::vector<std::string> Fields(const std::string& command) {
    std::vector<std::string> fields;
    size_t begin = 0;
    for (size_t colon; (colon = command.find(':', begin)) != std::string::npos && fields.size() < 2; begin = colon + 1)
        fields.push_back(command.substr(begin, colon - begin));
    fields.push_back(command.substr(begin));
    return fields;
}

int ReadCode() {
    const int c = pc::con::GetCh();
    return c != 0 ? c : 128 + pc::con::GetCh();
}

std::string gRescueFile;

void Rescue() {
    if (FILE* f = pc::dos::FOpen(gRescueFile.c_str(), "wb")) {
        std::fputs("rescued\n", f);
        std::fclose(f);
    }
}

char* Block() {
    const pc::FarPtr p = pc::GetVect(0xA2);
    return p == pc::FarPtr{} ? nullptr : static_cast<char*>(pc::FarToHost(p, 16));
}

void Beep(unsigned divisor, unsigned ticks) {
    pc::Out(0x43, 0xB6);
    pc::Out(0x42, static_cast<uint8_t>(divisor));
    pc::Out(0x42, static_cast<uint8_t>(divisor >> 8));
    pc::Out(0x61, pc::In(0x61) | 3);
    const uint16_t start = pc::Peek(0x40, 0x6C);
    while (static_cast<uint16_t>(pc::Peek(0x40, 0x6C) - start) < ticks) {}
    pc::Out(0x61, pc::In(0x61) & ~3);
}

void Run(const std::string& command) {
    const std::vector<std::string> f = Fields(command);
    const std::string& verb = f[0];
    const std::string rest = command.substr(std::min(command.size(), verb.size() + 1));  // may hold colons
    if (verb == "keys") {
        for (;;) {
            const int code = ReadCode();
            std::printf("%d %02X\n", code, pc::bios::ShiftFlags());
            std::fflush(stdout);
        }
    } else if (verb == "take") {
        for (int n = std::atoi(f.at(1).c_str()); n > 0; --n) std::printf("%s %d\n", f.at(2).c_str(), ReadCode());
    } else if (verb == "delay") {
        for (;;) pc::Delay(1000);
    } else if (verb == "beep") {
        Beep(static_cast<unsigned>(std::atoi(f.at(1).c_str())), static_cast<unsigned>(std::atoi(f.at(2).c_str())));
    } else if (verb == "graphics") {
        pc::bios::SetVideoMode(0x12);
        pc::PokeB(0xA000, 0, 0xFF);
    } else if (verb == "block") {
        pc::FarPtr where;
        char* text = static_cast<char*>(pc::AllocBlock(16, &where));
        std::strncpy(text, f.at(1).c_str(), 15);
        pc::SetVect(0xA2, where);
    } else if (verb == "unblock") {
        pc::SetVect(0xA2, {});
    } else if (verb == "show") {
        std::printf("%s\n", Block() ? Block() : "none");
    } else if (verb == "write") {
        if (Block()) std::strncpy(Block(), f.at(1).c_str(), 15);
    } else if (verb == "run") {
        const std::string tail = f.size() > 2 ? f[2] : "";
        std::fflush(stdout);
        std::printf("status %d\n", pc::dos::Exec(pc::dos::DosPath(f.at(1)).c_str(), tail.c_str()));
    } else if (verb == "rescue") {
        gRescueFile = f.at(1);
        pc::OnSessionLost(Rescue);
    } else if (verb == "path") {
        std::printf("%s\n", pc::ProgramPath());
    } else if (verb == "find") {
        pc::dos::FindData found;
        for (int r = pc::dos::FindFirst(rest.c_str(), &found, pc::dos::kDirectory); r == 0;
             r = pc::dos::FindNext(&found))
            std::printf("%s\n", found.name);
    } else if (verb == "cd") {
        std::printf("cd %d\n", pc::dos::ChDir(rest.c_str()));
    } else if (verb == "cwd") {
        std::printf("%s\n", pc::dos::GetCwd().c_str());
    } else if (verb == "host") {
        std::printf("%s\n", pc::dos::HostPath(rest.c_str()).c_str());
    } else if (verb == "shell") {
        std::fflush(stdout);
        const std::string tail = "/c " + command.substr(6);
        std::printf("status %d\n", pc::dos::Exec(pc::dos::GetEnv("COMSPEC"), tail.c_str()));
    } else {
        std::fprintf(stderr, "pc_probe: unknown command %s\n", command.c_str());
        std::exit(3);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    pc::Boot(argc, argv, {"pc_probe", 0x011B});
    for (int i = 1; i < argc; ++i) Run(argv[i]);
    return 0;
}
