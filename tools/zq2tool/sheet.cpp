#include "tools/zq2tool/sheet.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace zq2tool {
namespace {

void Put(const picture::Picture& p, int left, int top, int scale, Image* image) {
    for (int y = 0; y < p.height * scale; ++y) {
        uint8_t* row = &image->pixels[size_t(top + y) * size_t(image->width) + size_t(left)];
        for (int x = 0; x < p.width * scale; ++x) row[x] = p.At(x / scale, y / scale);
    }
}

Image Blank(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), 0);
    return image;
}

}  // namespace

Image Sheet(const std::vector<picture::Picture>& pictures, int columns, int scale) {
    int cellW = 0, cellH = 0;
    for (const auto& p : pictures) {
        cellW = std::max(cellW, p.width);
        cellH = std::max(cellH, p.height);
    }
    const int n = int(pictures.size());
    const int across = std::min(columns, n), rows = (n + columns - 1) / columns;
    Image image = Blank(across * cellW * scale, rows * cellH * scale);
    for (int i = 0; i < n; ++i)
        Put(pictures[size_t(i)], i % columns * cellW * scale, i / columns * cellH * scale, scale, &image);
    return image;
}

Image Frame(const picture::Picture& p, int width, int height, int scale) {
    Image image = Blank(width * scale, height * scale);
    Put(p, (width - p.width) / 2 * scale, (height - p.height) / 2 * scale, scale, &image);
    return image;
}

bool Unscale(const Image& image, int scale, Image* out, std::string* error) {
    if (image.width % scale != 0 || image.height % scale != 0) {
        *error = "the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 ", no whole number of pixels drawn " + std::to_string(scale) + " times as large";
        return false;
    }
    *out = Blank(image.width / scale, image.height / scale);
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x)
            out->pixels[size_t(y) * size_t(out->width) + size_t(x)] =
                image.pixels[size_t(y * scale) * size_t(image.width) + size_t(x * scale)];
    return true;
}

bool Cut(const Image& image, int w, int h, long limit, std::vector<picture::Picture>* out, std::string* error) {
    if (image.width % w != 0 || image.height % h != 0) {
        *error = "the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 ", no whole number of " + std::to_string(w) + "x" + std::to_string(h) + " pictures";
        return false;
    }
    const long cells = long(image.width / w) * long(image.height / h);
    const long n = limit < 0 ? cells : std::min(limit, cells);
    for (long i = 0; i < n; ++i) {
        picture::Picture p;
        p.width = w;
        p.height = h;
        p.pixels.resize(size_t(w) * size_t(h));
        const int left = int(i % (image.width / w)) * w, top = int(i / (image.width / w)) * h;
        for (int y = 0; y < h; ++y)
            std::copy_n(&image.pixels[size_t(top + y) * size_t(image.width) + size_t(left)], w,
                        &p.pixels[size_t(y) * size_t(w)]);
        out->push_back(std::move(p));
    }
    return true;
}

std::string Note(const NoteValues& v) {
    return "pictures " + std::to_string(v.pictures) + " scale " + std::to_string(v.scale) + " size " +
           std::to_string(v.width) + "x" + std::to_string(v.height);
}

void ReadNote(const std::string& note, NoteValues* values) {
    std::istringstream in(note);
    std::string key, value;
    while (in >> key >> value) {
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (key == "pictures" && *end == 0 && n >= 0) values->pictures = n;
        if (key == "scale" && *end == 0 && n >= 1) values->scale = int(n);
        if (key == "size" && *end == 'x') {
            values->width = int(n);
            values->height = std::atoi(end + 1);
        }
    }
}

}  // namespace zq2tool
