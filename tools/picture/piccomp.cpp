// Compiles picture sources into the binary files the programs read.
#include <cstdio>
#include <fstream>

#include "tools/picture/picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: piccomp SOURCE OUTPUT\n");
        return 2;
    }
    const tools::Result<picture::Compiled> compiled = picture::CompileSource(argv[1]);
    if (!compiled) {
        std::fprintf(stderr, "piccomp: %s\n", compiled.Error().c_str());
        return 1;
    }
    // Opened only once the compile has succeeded, so a faulty source leaves an existing output
    // untouched.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(compiled->bytes.data()), std::streamsize(compiled->bytes.size()));
    // The stream keeps its failed state, so this one test also covers a failed open or write; the
    // flush brings out errors still held in the buffer.
    if (!out.flush()) {
        std::fprintf(stderr, "piccomp: %s cannot be written\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
