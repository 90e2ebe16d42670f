/*
 * Converts between pictures of 32-bit pixels and PNG bytes through libpng, and writes the art
 * pictures to a folder. Encoding checks the picture's size, chooses a palette, RGB or RGBA layout,
 * builds the byte rows and lets libpng append its output to a byte buffer. Decoding has libpng
 * bring the input to 8-bit samples and packs them into pixels, with alpha in the top byte, then
 * red, green and blue. A libpng failure jumps back into WriteRows or ReadPicture, which return
 * false, and the public functions turn that into an OrvelError.
 */
#include "png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "archive/error.h"

namespace orvel::mapart {

namespace {

constexpr char kEncodeProcedure[] = "EncodePng";
constexpr char kDecodeProcedure[] = "DecodePng";
constexpr int kBitDepth = 8;
constexpr int kBestCompression = 9;

// libpng calls this repeatedly for one file, so the data is added at the end. The buffer is the
// one WriteRows registers with png_set_write_fn.
void AppendData(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passing no flush function would make libpng use its own, which takes the io pointer for a FILE*,
// while here it is a Bytes buffer.
void NoFlush(png_structp) {}

// The place libpng has read up to. `offset` never passes the size of `bytes`, which keeps the
// subtraction in ReadData from wrapping round.
struct ReadCursor {
    const Bytes* bytes;
    std::size_t offset;
};

void ReadData(png_structp png, png_bytep data, png_size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // The request is compared with what is left, not added to the offset, so a huge length cannot
    // overflow: with 100 bytes and offset 90, a request for 11 fails. png_error does not return,
    // so the copy below is not reached.
    if (length > cursor->bytes->size() - cursor->offset) png_error(png, "the file ends inside the picture");
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
}

bool IsOpaque(const ArtPicture& picture) {
    for (std::uint32_t pixel : picture.pixels) {
        if ((pixel >> 24) != 0xFF) return false;
    }
    return true;
}

constexpr std::size_t kPaletteLimit = 256;

// The distinct colours in ascending order, or none when there are more than a
// palette holds.
std::vector<std::uint32_t> Palette(const ArtPicture& picture) {
    std::vector<std::uint32_t> colours;
    for (std::uint32_t pixel : picture.pixels) {
        // The search keeps the list sorted and free of duplicates. EncodePng relies on the order
        // to look up palette indexes by the same search.
        const auto at = std::lower_bound(colours.begin(), colours.end(), pixel);
        if (at != colours.end() && *at == pixel) continue;
        colours.insert(at, pixel);
        // The 257th colour ends the scan at once. The empty result cannot be mistaken for a
        // picture without colours, because EncodePng has refused empty pictures before it calls
        // this.
        if (colours.size() > kPaletteLimit) return {};
    }
    return colours;
}

enum class Layout { kPalette, kRgb, kRgba };

// The data one encoding hands to libpng. The pointers in `rows` lead into `raw`, so `raw` must not
// grow or go away while they are in use.
struct Rows {
    Layout layout;
    std::vector<png_color> palette;
    std::vector<png_byte> raw;
    std::vector<png_bytep> rows;
};

// libpng reports a failure by a long jump back into this frame, so the frames
// it leaves hold nothing that needs a destructor; `rows` is owned by the caller.
bool WriteRows(Bytes& out, int width, int height, Rows& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call returns here with a non-zero value. `png` and `info` are set
    // before setjmp and not changed before a failure, so both still hold good values for the
    // clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendData, NoFlush);
    const int colourType = rows.layout == Layout::kPalette ? PNG_COLOR_TYPE_PALETTE
                           : rows.layout == Layout::kRgb   ? PNG_COLOR_TYPE_RGB
                                                           : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kBitDepth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rows.layout == Layout::kPalette) {
        png_set_PLTE(png, info, rows.palette.data(), static_cast<int>(rows.palette.size()));
    }
    png_set_compression_level(png, kBestCompression);
    // libpng keeps only the row pointers and reads the bytes during png_write_png, so the buffers
    // must live until that call is done.
    png_set_rows(png, info, rows.rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Fills `picture` from the decoded rows; false when libpng fails.
bool ReadPicture(const Bytes& bytes, ArtPicture& picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    ReadCursor cursor{&bytes, 0};
    png_set_read_fn(png, &cursor, ReadData);
    // Palette and grey pictures become RGB, samples of other depths become 8 bits, and
    // transparency data becomes an alpha channel. The loop below can therefore count on three or
    // four one-byte channels.
    png_read_png(png, info,
                 PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_GRAY_TO_RGB,
                 nullptr);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    // Asked after the read, so the count is that of the transformed rows and not of the file.
    const int channels = png_get_channels(png, info);
    png_bytepp rows = png_get_rows(png, info);
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const png_bytep p = rows[y] + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
            const std::uint32_t alpha = channels == 4 ? p[3] : 0xFFu;
            // With no alpha channel, the bytes 0x12, 0x34, 0x56 give 0xFF123456.
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                (alpha << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

Bytes EncodePng(const ArtPicture& picture, PngLayout layout) {
    // The signs are tested first, because a negative size cast to size_t would become a huge
    // number in the product.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        throw OrvelError("the picture has no pixels or the wrong number of them", kEncodeProcedure);
    }
    // Opaque pictures of few colours (all but the icon) are stored with a
    // palette, as the design's 256-colour pictures were.
    Rows rows;
    std::vector<std::uint32_t> colours;
    // The Rgb layout counts as opaque whatever the alpha bytes say, so it can never end up as
    // RGBA.
    const bool opaque = layout == PngLayout::Rgb || IsOpaque(picture);
    if (layout == PngLayout::Smallest && opaque) colours = Palette(picture);
    // `colours` is filled only for an opaque picture of at most 256 colours in the Smallest
    // layout. An opaque picture of 300 colours thus becomes RGB, and one with a translucent pixel
    // RGBA.
    rows.layout = !colours.empty() ? Layout::kPalette : opaque ? Layout::kRgb : Layout::kRgba;
    for (std::uint32_t colour : colours) {
        rows.palette.push_back(
            {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8), static_cast<png_byte>(colour)});
    }
    const std::size_t channels = rows.layout == Layout::kPalette ? 1 : rows.layout == Layout::kRgb ? 3 : 4;
    const std::size_t stride = static_cast<std::size_t>(picture.width) * channels;
    // Sized once, before row pointers are taken. A width of 5 in RGB gives a stride of 15, so with
    // a height of 4 there are 60 bytes and row 2 starts at byte 30.
    rows.raw.resize(stride * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        png_bytep row = rows.raw.data() + stride * static_cast<std::size_t>(y);
        rows.rows.push_back(row);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.at(x, y);
            png_bytep p = row + static_cast<std::size_t>(x) * channels;
            if (rows.layout == Layout::kPalette) {
                // The pixel is certain to be in `colours`, so the search lands on its own entry,
                // and the index of at most 255 fits one byte.
                p[0] = static_cast<png_byte>(std::lower_bound(colours.begin(), colours.end(), pixel) - colours.begin());
                continue;
            }
            p[0] = static_cast<png_byte>(pixel >> 16);
            p[1] = static_cast<png_byte>(pixel >> 8);
            p[2] = static_cast<png_byte>(pixel);
            if (rows.layout == Layout::kRgba) p[3] = static_cast<png_byte>(pixel >> 24);
        }
    }
    Bytes out;
    if (!WriteRows(out, picture.width, picture.height, rows)) {
        throw OrvelError("libpng could not encode the picture", kEncodeProcedure);
    }
    return out;
}

ArtPicture DecodePng(const Bytes& bytes) {
    ArtPicture picture;
    if (!ReadPicture(bytes, picture)) throw OrvelError("not a readable PNG file", kDecodeProcedure);
    return picture;
}

void WriteArtFiles(const std::filesystem::path& folder) {
    for (const ArtFile& file : ArtFiles()) {
        const Bytes bytes = EncodePng(file.picture);
        const std::filesystem::path path = folder / file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing pushes out the buffered bytes, so a write that fails late, as on a full disk, is
        // seen by the test below. Files written before a failure stay in the folder.
        out.close();
        if (!out) throw OrvelError("cannot write " + path.string(), "WriteArtFiles");
    }
}

}  // namespace orvel::mapart
