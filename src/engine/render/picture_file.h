#pragma once
// Pictures of the pack, decoded from memory once their header has been read: a picture
// whose header states more pixels than any real picture has is refused before decoding,
// so that a small file cannot make the decoder allocate gigabytes.

#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace bk {

// Far above any cover or icon of the pack (they are at most a few thousand pixels wide).
inline constexpr int kMaxPictureSide = 8192;

struct PictureSize {
    int width = 0, height = 0;
};

// The size that a PNG or JPEG header states; null with the reason for anything else.
std::optional<PictureSize> pictureSizeFromHeader(std::string_view bytes, std::string& error);

// The decoded picture, or null with the reason (also for a size past the bound).
SDL_Surface* decodePicture(std::string_view bytes, std::string& error);

}  // namespace bk
