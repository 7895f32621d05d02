/*
 * Checks a PNG or JPEG held in memory before SDL_image decodes it. decodePicture() reads the size
 * from the header, refuses empty or oversized pictures, makes sure that the chunks of a PNG lie
 * within the bytes, and then decodes. The first check that fails sets the error text and ends the
 * work with null.
 */
#include "engine/render/picture_file.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace bk {

namespace {

// Does not check bounds itself, so callers compare the size first. The bytes 00 00 01 2C give 300.
std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + std::size_t(i)]);
    return v;
}

std::optional<PictureSize> pngSize(std::string_view b, std::string& error) {
    // Signature, the first chunk's length and type, then width and height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") {
        error = "PNG without a header chunk";
        return std::nullopt;
    }
    std::uint32_t w = bigEndian(b, 16, 4), h = bigEndian(b, 20, 4);
    // A side too large for int is set to the largest int, so that it stays positive and the side
    // limit in decodePicture() refuses it.
    if (w > std::uint32_t(std::numeric_limits<int>::max()) || h > std::uint32_t(std::numeric_limits<int>::max()))
        w = h = std::uint32_t(std::numeric_limits<int>::max());
    return PictureSize{int(w), int(h)};
}

// SDL_image's PNG reader takes a short read for data, so a chunk that runs past the end of
// the file has libpng read on for ever: every chunk must lie within the bytes, up to IEND.
bool pngChunksWhole(std::string_view b, std::string& error) {
    // Starts after the 8-byte signature. A chunk is 4 bytes of length, 4 of type, the data and 4
    // of checksum, so a header chunk with 13 data bytes leads from 8 to 33.
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        std::uint32_t length = bigEndian(b, at, 4);
        // The loop condition guarantees 12 bytes here, so the subtraction cannot wrap, and
        // comparing with the rest avoids an overflowing sum.
        if (length > 0x7FFFFFFFu || length > b.size() - at - 12) break;
        if (b.substr(at + 4, 4) == "IEND") return true;
        at += 12 + std::size_t(length);
    }
    error = "PNG cut short or damaged (a chunk runs past the end, or no end chunk)";
    return false;
}

bool isFrameHeader(unsigned char marker) {
    // C4, C8 and CC lie in the same range but do not start a frame.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the first frame header, which holds the size.
std::optional<PictureSize> jpegSize(std::string_view b, std::string& error) {
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) break;
        unsigned char marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        // After the end of the image or the start of its scan data no size can follow.
        if (marker == 0xD9 || marker == 0xDA || at + 2 > b.size()) break;
        std::uint32_t length = bigEndian(b, at, 2);
        if (length < 2) break;
        if (isFrameHeader(marker)) {
            if (at + 7 > b.size()) break;
            // After the length (2 bytes) and the precision (1 byte) come the height and then the
            // width, hence offsets 3 and 5.
            return PictureSize{int(bigEndian(b, at + 5, 2)), int(bigEndian(b, at + 3, 2))};
        }
        // The length counts its own two bytes, so this lands on the next marker; a length below 2
        // was refused above.
        at += length;
    }
    error = "JPEG without a frame header";
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeFromHeader(std::string_view b, std::string& error) {
    if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return pngSize(b, error);
    if (b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0) return jpegSize(b, error);
    error = "neither PNG nor JPEG";
    return std::nullopt;
}

SDL_Surface* decodePicture(std::string_view bytes, std::string& error) {
    std::optional<PictureSize> size = pictureSizeFromHeader(bytes, error);
    if (!size) return nullptr;
    if (size->width <= 0 || size->height <= 0) {
        error = "the header states no pixels";
        return nullptr;
    }
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        error = std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, more than " +
                std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide);
        return nullptr;
    }
    // The first byte is enough to tell PNG from JPEG, since the header has already been
    // recognised.
    if (bytes[0] == '\x89' && !pngChunksWhole(bytes, error)) return nullptr;
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        error = "too large";
        return nullptr;
    }
    // SDL reads straight from `bytes` without copying, so they must last until the load ends. The
    // 1 passed to the loader has it close `rw`.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) error = IMG_GetError();
    return surface;
}

}  // namespace bk
