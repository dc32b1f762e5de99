/*
 * Makes, fills and removes a test's temporary directory on top of whole-file reads and writes. The
 * constructor creates the directory before it copies the fixtures in through CopyIn, and the
 * destructor opens up permissions before it deletes the tree. CopyIn and WriteFile both make
 * missing parent directories, so callers can name nested paths at once.
 */
#include "tests/support/workdir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zqtest {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // An open that failed shows here too, as the stream keeps its error state.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

fs::path DeepFolder(const fs::path& base) {
    fs::path deep = base;
    // Adding 100 and cutting the first digit pads to two: 1 gives 101 and then 01.
    for (int i = 1; i <= 16; ++i) deep /= "아이콘 모음 " + std::to_string(100 + i).substr(1) + " 폴더";
    fs::create_directories(deep);
    return deep;
}

WorkDir::WorkDir(std::initializer_list<fs::path> fixtures) {
    std::string pattern = (fs::temp_directory_path() / "zqtest.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory in " + pattern);
    path_ = fs::canonical(pattern);
    for (const fs::path& fixture : fixtures) CopyIn(fixture);
}

WorkDir::~WorkDir() {
    // A test may leave read-only fixtures behind; they must go too.
    std::error_code error;
    // The iterator enters a directory only on the next step, after the body has added the owner's
    // access to it.
    for (const auto& entry : fs::recursive_directory_iterator(path_, error))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

void WorkDir::CopyIn(const fs::path& file, const fs::path& name) const {
    const fs::path to = path_ / (name.empty() ? file.filename() : name);
    if (to.has_parent_path()) fs::create_directories(to.parent_path());
    fs::copy_file(file, to, fs::copy_options::overwrite_existing);
}

}  // namespace zqtest
