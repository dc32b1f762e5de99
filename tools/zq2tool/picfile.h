// Picture files as the editor reads them: records one after the other, in runs of one size (size
// groups), with no header of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/picture/picture.h"
#include "tools/result.h"

namespace zq2tool {

struct Group {
    int width = 0, height = 0;
    long offset = 0;      // of its first record
    long count = 0;       // whole records
    long mismatched = 0;  // records whose header is not the group's size (the editor stops there)
};

struct PictureFile {
    std::vector<uint8_t> bytes;
    std::vector<Group> groups;
    long tail = 0;  // bytes after the last whole record
};

// The editor's limits: sizes of 2..201, one digit for each size group's store file, and a
// 16-bit count of the pictures of one size.
inline constexpr int kMinSize = 2, kMaxSize = 201, kMaxGroups = 9;
inline constexpr long kMaxPictures = 32767;

// Finds the size groups as the editor's scan does. Fails when the first record has no picture
// size the editor accepts.
tools::Result<PictureFile> ScanPictures(std::vector<uint8_t> bytes);
tools::Result<PictureFile> ReadPictureFile(const std::string& path);
// Every picture of the file in order, each read at its group's size.
std::vector<picture::Picture> AllPictures(const PictureFile& file);

}  // namespace zq2tool
