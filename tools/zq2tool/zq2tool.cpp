// zq2tool: the editor's picture files to and from PNG and GIF, what a picture file holds, and
// palette files between the editor's format and GIMP's and JASC's.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/zq2tool/files.h"
#include "tools/zq2tool/gif_io.h"
#include "tools/zq2tool/images.h"
#include "tools/zq2tool/options.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/picfile.h"
#include "tools/zq2tool/png_io.h"
#include "tools/zq2tool/sheet.h"
#include "tools/zq2tool/thumbnail.h"

namespace zq2tool {
namespace {

constexpr long kDefaultColumns = 16, kDefaultDelayMs = 200;

using tools::Fail;
using tools::Result;

// The value of --name, or `fallback` when it is not given.
Result<long> Number(const Options& o, const std::string& name, long low, long high, long fallback) {
    // Only a given value is held to low..high; the fallback goes back unchecked, so callers pass
    // one that is already in range.
    const auto it = o.values.find(name);
    if (it == o.values.end()) return fallback;
    return ParseNumber(it->second, "--" + name, low, high);
}

Result<Palette> ChosenPalette(const Options& o) {
    const auto it = o.values.find("palette");
    return LoadPalette(it == o.values.end() ? "tc" : it->second);
}

// The command's output, its second argument, which must be none of the files it reads.
Result<> Write(const Options& o, const std::vector<uint8_t>& bytes) {
    std::vector<std::string> inputs{o.positional[0]};
    const auto palette = o.values.find("palette");
    // tc and win name built-in palettes, not files, so only another value adds a file that the
    // output must not overwrite.
    if (palette != o.values.end() && palette->second != "tc" && palette->second != "win")
        inputs.push_back(palette->second);
    return WriteWhole(o.positional[1], bytes, inputs);
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Every image is made in memory whole before it is written.
Result<> CheckImageSize(long width, long height, long frames) {
    // Exactly kMaxImagePixels still passes. Callers pass sizes after scaling and must ask before
    // they build the image, or the memory is already taken.
    if (width * height * frames <= kMaxImagePixels) return {};
    return Fail("the image would have " + std::to_string(width * height * frames) + " pixels, more than the " +
                std::to_string(kMaxImagePixels) + " zq2tool makes; choose fewer pictures or a smaller --scale");
}

// The pictures of the file that the command's first argument names; fails when it has none.
Result<std::vector<picture::Picture>> InputPictures(const Options& o) {
    const Result<PictureFile> file = ReadPictureFile(o.positional[0]);
    if (!file) return Fail(file.Error());
    std::vector<picture::Picture> pictures = AllPictures(*file);
    if (pictures.empty()) return Fail(o.positional[0] + ": holds no whole picture");
    return pictures;
}

// ---- info ------------------------------------------------------------------------------------------

Result<> Info(const Options& o) {
    const Result<PictureFile> read = ReadPictureFile(o.positional[0]);
    if (!read) return Fail(read.Error());
    const PictureFile& file = *read;
    long total = 0;
    for (const Group& g : file.groups) total += g.count;
    const size_t n = file.groups.size();
    std::printf("%s: %zu size group%s, %ld picture%s, %zu bytes\n", o.positional[0].c_str(), n, n == 1 ? "" : "s",
                total, total == 1 ? "" : "s", file.bytes.size());
    for (size_t i = 0; i < n; ++i) {
        const Group& g = file.groups[i];
        std::printf("  group %zu: %s, %ld picture%s at offset %ld\n", i + 1, SizeText(g.width, g.height).c_str(),
                    g.count, g.count == 1 ? "" : "s", g.offset);
        if (g.mismatched > 0)
            std::printf(
                "    %ld record%s with a header of no picture size (the editor shows the group up to the first)\n",
                g.mismatched, g.mismatched == 1 ? "" : "s");
        if (g.count > kMaxPictures) std::printf("    more pictures than the editor counts (%ld)\n", kMaxPictures);
    }
    if (file.tail > 0) std::printf("  trailing partial record: %ld bytes\n", file.tail);
    if (n > size_t(kMaxGroups)) std::printf("  more than %d size groups: the editor refuses this file\n", kMaxGroups);
    // Groups and counts beyond the editor's limits are only reported above; the command still
    // succeeds, so a script sees exit status 0.
    return {};
}

// ---- export ----------------------------------------------------------------------------------------

Result<> Export(const Options& o) {
    // --sheet only names the default, so its one effect is this clash with --picture.
    if (o.Has("picture") && (o.Has("sheet") || o.Has("columns"))) return Fail("--picture makes one picture, no sheet");
    Result<std::vector<picture::Picture>> pictures = InputPictures(o);
    if (!pictures) return Fail(pictures.Error());
    const Result<long> scale = Number(o, "scale", 1, kMaxScale, 1);
    if (!scale) return Fail(scale.Error());
    const Result<Palette> palette = ChosenPalette(o);
    if (!palette) return Fail(palette.Error());
    // Picture numbers start at 1 and run over the whole file, so --picture 3 takes index 2. The
    // braces copy the chosen picture before the vector is replaced, and from here on the list
    // holds that one picture.
    if (o.Has("picture")) {
        const Result<long> n = Number(o, "picture", 1, long(pictures->size()), 1);
        if (!n) return Fail(n.Error());
        *pictures = {(*pictures)[size_t(*n - 1)]};
    }
    const Result<long> columns = Number(o, "columns", 1, 100000, kDefaultColumns);
    if (!columns) return Fail(columns.Error());
    // Built after the choice above so that the count is that of the pictures drawn. Width and
    // height grow from 0 to the largest of each, which may come from different pictures: 10x40 and
    // 30x20 give 30x40.
    NoteValues note{long(pictures->size()), int(*scale), 0, 0};
    for (const picture::Picture& p : *pictures) {
        note.width = std::max(note.width, p.width);
        note.height = std::max(note.height, p.height);
    }
    long width = 0, height = 0;
    // Only the size is asked for first, so a sheet that is too large is refused before Sheet makes
    // its pixels.
    SheetSize(*pictures, int(*columns), int(*scale), &width, &height);
    if (const Result<> fits = CheckImageSize(width, height, 1); !fits) return fits;
    const Image sheet = Sheet(*pictures, int(*columns), int(*scale));
    const Result<std::vector<uint8_t>> png = EncodePng(sheet, *palette, Note(note));
    if (!png) return Fail(png.Error());
    return Write(o, *png);
}

// ---- gif -------------------------------------------------------------------------------------------

// The options of gif: the range of pictures, the delay and the scale.
struct GifRange {
    // Both ends count from 1 and are included, so 3 to 5 means three pictures.
    long from, to;
    int delay, scale;
};

// last is the number of pictures in the file and must be at least 1, which InputPictures ensures
// by failing on an empty list.
Result<GifRange> ReadGifRange(const Options& o, long last) {
    const Result<long> from = Number(o, "from", 1, last, 1);
    if (!from) return Fail(from.Error());
    // from has to be known first because it is the lower limit here: --from 5 --to 3 is refused,
    // and the range holds at least one picture.
    const Result<long> to = Number(o, "to", *from, last, last);
    if (!to) return Fail(to.Error());
    // A GIF stores a delay as a 16-bit count of hundredths of a second, so the longest it can hold
    // is 65535 x 10 ms = 655350 ms.
    const Result<long> delay = Number(o, "delay", 0, 655350, kDefaultDelayMs);
    if (!delay) return Fail(delay.Error());
    const Result<long> scale = Number(o, "scale", 1, kMaxScale, 1);
    if (!scale) return Fail(scale.Error());
    return GifRange{*from, *to, int(*delay), int(*scale)};
}

Result<> Gif(const Options& o) {
    const Result<std::vector<picture::Picture>> pictures = InputPictures(o);
    if (!pictures) return Fail(pictures.Error());
    const Result<GifRange> range = ReadGifRange(o, long(pictures->size()));
    if (!range) return Fail(range.Error());
    const Result<Palette> palette = ChosenPalette(o);
    if (!palette) return Fail(palette.Error());
    const auto [from, to, delay, scale] = *range;
    // The frame size covers the chosen range alone, so a larger picture outside it does not add
    // margins.
    int w = 0, h = 0;
    // from - 1 turns the picture number into an index, while to serves unchanged as the exclusive
    // end.
    for (long i = from - 1; i < to; ++i) {
        w = std::max(w, (*pictures)[size_t(i)].width);
        h = std::max(h, (*pictures)[size_t(i)].height);
    }
    // One factor of each product is widened to long before multiplying. Pictures 3 to 5 count as 5
    // - 3 + 1 = 3 frames, each at full size, since all of them are held in memory until they are
    // encoded.
    if (const Result<> fits = CheckImageSize(long(w) * scale, long(h) * scale, to - from + 1); !fits) return fits;
    std::vector<Image> frames;
    for (long i = from - 1; i < to; ++i) frames.push_back(Frame((*pictures)[size_t(i)], w, h, scale));
    const Result<std::vector<uint8_t>> gif = EncodeGif(frames, *palette, delay, Note({to - from + 1, scale, w, h}));
    if (!gif) return Fail(gif.Error());
    return Write(o, *gif);
}

// ---- import ----------------------------------------------------------------------------------------

// The existing file's bytes, when it can take the new pictures at its end and still load.
Result<std::vector<uint8_t>> AppendTo(const std::string& path, int w, int h, long count) {
    // Not const, so that the bytes can be moved out at the end rather than copied.
    Result<PictureFile> file = ReadPictureFile(path);
    if (!file) return Fail(file.Error());
    if (file->tail != 0)
        return Fail(path + ": ends in a partial record of " + std::to_string(file->tail) +
                    " bytes; pictures appended after it would not load");
    const Group& last = file->groups.back();
    // Only the last group can grow, because new records go at the end. After groups of 16x16 and
    // 32x32, adding 16x16 pictures starts a third group although that size occurs before.
    const bool sameSize = last.width == w && last.height == h;
    if (!sameSize && file->groups.size() >= size_t(kMaxGroups))
        return Fail(path + ": already holds " + std::to_string(kMaxGroups) + " sizes, the most the editor loads");
    // A last group of the same size already holds pictures, and these count towards the limit too;
    // a new group starts from 0.
    if (count + (sameSize ? last.count : 0) > kMaxPictures) return Fail(TooManyPictures());
    return std::move(file->bytes);
}

bool Exists(const std::string& path) { return bool(std::ifstream(path)); }

// The pictures of the image file that the command's first argument names, cut to the size.
Result<std::vector<picture::Picture>> ImportedPictures(const Options& o, Size size) {
    const Result<Palette> palette = ChosenPalette(o);
    if (!palette) return Fail(palette.Error());
    const std::string& in = o.positional[0];
    const Result<std::vector<uint8_t>> bytes = ReadFile(in);
    if (!bytes) return Fail(bytes.Error());
    // The import gets bytes and not a path, so the file name is put before its message here.
    Result<std::vector<picture::Picture>> pictures = ImportImages(*bytes, *palette, size.width, size.height);
    if (!pictures) return Fail(in + ": " + pictures.Error());
    if (pictures->empty()) return Fail(in + ": holds no picture");
    return pictures;
}

Result<> Import(const Options& o) {
    if (!o.Has("size")) return Fail("--size WxH is needed");
    const Result<Size> size = ParseSize(o.values.at("size"), kMinSize, kMaxSize);
    if (!size) return Fail("--size: " + size.Error());
    const Result<std::vector<picture::Picture>> pictures = ImportedPictures(o, *size);
    if (!pictures) return Fail(pictures.Error());
    const std::string& out = o.positional[1];
    std::vector<uint8_t> bytes;
    // Without --append, or with no file there yet, bytes stays empty and the new records make up
    // the whole file.
    if (o.Has("append") && Exists(out)) {
        Result<std::vector<uint8_t>> old = AppendTo(out, size->width, size->height, long(pictures->size()));
        if (!old) return Fail(old.Error());
        bytes = std::move(*old);
    }
    // Each record follows the one before with nothing between, after any old bytes, so the
    // pictures stand in the file in the order they were cut.
    for (const picture::Picture& p : *pictures) {
        const std::vector<uint8_t> record = picture::Encode(p);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    // Old and new bytes are written together as one whole file. The file appended to was read
    // above but is not among the inputs Write lists, since the output must be none of those.
    return Write(o, bytes);
}

// ---- palette ---------------------------------------------------------------------------------------

bool EndsWith(const std::string& s, const std::string& end) {
    // Without this check s.size() - end.size() would wrap round, both being unsigned.
    if (s.size() < end.size()) return false;
    // Only s is lowered, so end has to be given in lower case: "OUT.GPL" ends with ".gpl". The
    // cast matters because tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) != end[i]) return false;
    return true;
}

Result<> PaletteCommand(const Options& o) {
    const Result<PaletteFile> in = ReadPaletteFile(o.positional[0]);
    if (!in) return Fail(in.Error());
    // The input's format decides first: a GIMP or JASC palette becomes the editor's whatever the
    // output is called. Only for an editor palette does the output name choose, and "colours.txt"
    // gives JASC just as "colours.pal" does.
    const PaletteFormat to = in->format != PaletteFormat::kEditor ? PaletteFormat::kEditor
                             : EndsWith(o.positional[1], ".gpl")  ? PaletteFormat::kGimp
                                                                  : PaletteFormat::kJasc;
    const std::string bytes = PaletteFileBytes(in->palette, to);
    return Write(o, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// ---- commands --------------------------------------------------------------------------------------

struct Command {
    const char* name;
    // The exact number of positional arguments. RunCommand checks it before run, and the commands
    // index positional[0] and positional[1] relying on that, so it must not be lower than what run
    // reads.
    size_t arguments;
    // Names stand without their dashes; true marks an option that takes a value, false a bare
    // switch such as --append.
    std::vector<OptionSpec> options;
    const char* help;
    std::function<Result<>(const Options&)> run;
};

const std::vector<Command>& Commands() {
    // Built once, on the first call, and the reference stays valid for later calls. A new command
    // needs an entry here and its own line in kUsage, which is not made from this table.
    static const std::vector<Command> kCommands = {
        {"info",
         1,
         {},
         R"(usage: zq2tool info FILE
Shows the size groups of a picture file: each group's picture size, its number of
pictures and where it starts; records whose header has no picture size; a partial
record at the end; and whether the editor can load the file.
)",
         Info},
        {"export",
         2,
         {{"picture", true}, {"sheet", false}, {"columns", true}, {"scale", true}, {"palette", true}},
         R"(usage: zq2tool export FILE OUT.png [--picture N | --sheet [--columns C]] [--scale K] [--palette P]
Writes pictures as an indexed PNG whose palette entries are the picture colours 0..15.
  --picture N   only picture N (counted from 1 over the whole file)
  --sheet       all pictures, in rows of C cells (default 16); the default
  --scale K     every pixel K times as wide and high (1..32, default 1)
  --palette P   tc (Turbo-C colours, default), win (MS-Windows arrangement), or a
                palette file: the editor's, a GIMP .gpl or a JASC .pal
In a file of several sizes every cell of the sheet is as large as the largest picture.
)",
         Export},
        {"gif",
         2,
         {{"from", true}, {"to", true}, {"delay", true}, {"scale", true}, {"palette", true}},
         R"(usage: zq2tool gif FILE OUT.gif [--from A --to B] [--delay MS] [--scale K] [--palette P]
Writes pictures A..B (counted from 1, default all) as an animated GIF that loops for
ever, as the editor's animation preview plays them.
  --delay MS    time each picture is shown (default 200)
  --scale K     every pixel K times as wide and high (1..32, default 1)
  --palette P   tc (default), win, or a palette file of any of the three kinds
)",
         Gif},
        {"import",
         2,
         {{"size", true}, {"append", false}, {"palette", true}},
         R"(usage: zq2tool import IN.png|IN.gif OUT.zq2 --size WxH [--append] [--palette P]
Cuts an image (a sheet, or one picture) into WxH pictures, row by row, left to right,
and writes them as a picture file; every frame of a GIF is cut in turn. An indexed
image keeps its colour indices (0..15); any other is mapped to the nearest of the 16
colours of the palette (tc by default). An image made by zq2tool export or gif gives
back exactly its pictures.
  --size WxH    the picture size, 2..201 each
  --append      add the pictures to the end of OUT.zq2 (a new size group when their
                size differs from its last)
)",
         Import},
        {"palette",
         2,
         {},
         R"(usage: zq2tool palette IN OUT
Converts a palette file: the editor's into a GIMP palette (OUT ending in .gpl) or a
JASC palette (any other name); a GIMP or JASC palette into the editor's.
)",
         PaletteCommand},
        {"thumbnail", 2, {{"size", true}}, kThumbnailHelp, MakeThumbnail},
    };
    return kCommands;
}

constexpr char kUsage[] = R"(usage: zq2tool COMMAND ARGUMENTS | --version
Commands:
  info FILE                  what a picture file holds
  export FILE OUT.png ...    pictures to an indexed PNG (one picture or a sheet)
  gif FILE OUT.gif ...       pictures to an animated GIF
  import IN OUT.zq2 ...      a PNG or GIF cut into pictures
  palette IN OUT             palette files: the editor's, GIMP's, JASC's
  thumbnail FILE OUT.png     a small picture of the file, for file managers
"zq2tool COMMAND --help" tells more.
Exit status: 0 done; 1 an error, which one line names (no output file is left); 2 a command
line it does not take.
)";

// A command line zq2tool does not take: one line naming what is wrong, then the usage.
int Refuse(const std::string& who, const std::string& what, const char* usage) {
    // No line break is added after the usage, because each help text ends in one.
    std::fprintf(stderr, "%s: %s\n%s", who.c_str(), what.c_str(), usage);
    return 2;
}

int RunCommand(const Command& c, const std::vector<std::string>& args) {
    const std::string who = std::string("zq2tool ") + c.name;
    const Result<Options> o = ParseOptions(args, c.options);
    if (!o) return Refuse(who, o.Error(), c.help);
    if (o->positional.size() != c.arguments)
        return Refuse(
            who,
            std::string(c.name) + " takes " + std::to_string(c.arguments) + " argument" + (c.arguments == 1 ? "" : "s"),
            c.help);
    // Mistakes in the command line, caught above, give status 2 and the help; a failure of the
    // command itself gives 1 and a single line.
    const Result<> done = c.run(*o);
    if (done) return 0;
    std::fprintf(stderr, "%s: %s\n", who.c_str(), done.Error().c_str());
    return 1;
}

int Run(const std::vector<std::string>& args) {
    if (args.empty()) return Refuse("zq2tool", "no command given", kUsage);
    // Has to come before the test for a leading dash, which would refuse these as unknown options.
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("zq2tool %s\n", ZQ_VERSION);
        return 0;
    }
    // A lone "-" passes this test and is refused below as an unknown command instead.
    if (args[0].size() > 1 && args[0][0] == '-') return Refuse("zq2tool", "unknown option " + args[0], kUsage);
    for (const Command& c : Commands()) {
        if (args[0] != c.name) continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // Help is looked for among all the arguments before they are parsed, so "gif --scale x
        // --help" prints the help with status 0 although the line is incomplete. A file name or
        // option value of -h has the same effect.
        for (const std::string& a : rest)
            if (a == "--help" || a == "-h") {
                std::fputs(c.help, stdout);
                return 0;
            }
        return RunCommand(c, rest);
    }
    return Refuse("zq2tool", "unknown command \"" + args[0] + "\"", kUsage);
}

}  // namespace
}  // namespace zq2tool

// argv[0], the program's name, is left out, so the command is args[0] in Run.
int main(int argc, char** argv) { return zq2tool::Run(std::vector<std::string>(argv + 1, argv + argc)); }
