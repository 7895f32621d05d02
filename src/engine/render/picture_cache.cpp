/*
 * Loads pictures by resource path, decodes them to ARGB surfaces and makes textures of them, whole
 * or scaled to an exact size. Both get() and sized() take their source from pixels(), so a file is
 * decoded once for as long as its surface is held. Whatever is stored or dropped adjusts one byte
 * count, and makeRoom() drops what was used longest ago before something new is stored. Ages are
 * counted in frames, so endFrame() has to follow each drawn frame: without it nothing becomes
 * older than the current frame and nothing can be dropped.
 */
#include "engine/render/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <set>

#include "engine/bounded_input.h"
#include "engine/log.h"
#include "engine/render/picture_file.h"
#include "engine/platform.h"

namespace bk {

namespace {

// Screenshots make a fresh cache each time; the warning should still come once.
bool firstReport(const std::string& resourcePath) {
    static std::set<std::string> reported;
    return reported.insert(resourcePath).second;
}

void reportMissing(const std::string& resourcePath, const std::string& file, const std::string& why) {
    if (firstReport(resourcePath)) {
        Log::warning("Picture " + resourcePath + " cannot be loaded from " + file + ": " + why +
                     "; the placeholder is drawn");
    }
}

// How much of pixel (x, y) of a w x h box lies inside its rounded corners (0..255).
Uint32 cornerCoverage(int x, int y, int w, int h, int r) {
    // The centre of the corner circle nearest to this pixel, or -1 when the pixel lies between the
    // corners on that axis. With w = 100 and r = 10, x = 3 gives 10, x = 95 gives 90 and x = 50
    // gives -1. A pixel is cut only when both axes fall in a corner.
    int cx = x < r ? r : x >= w - r ? w - r : -1;
    int cy = y < r ? r : y >= h - r ? h - r : -1;
    if (cx < 0 || cy < 0) return 255;
    // Counts which of 16 points spread over the pixel lie in the circle. For r = 4 the point of
    // pixel (0, 0) nearest the centre is 3.125 away on both axes; 19.5 is more than 16, so the
    // pixel gets 0. Eight points inside would give 127.
    constexpr int samples = 4;
    int inside = 0;
    for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
            float dx = x + (sx + 0.5f) / samples - cx, dy = y + (sy + 0.5f) / samples - cy;
            inside += dx * dx + dy * dy <= float(r * r);
        }
    }
    return Uint32(inside * 255 / (samples * samples));
}

// Expects 32-bit pixels with alpha in the top byte. Colour stays as it is and alpha alone is
// scaled, which suits ordinary blending: alpha 200 at coverage 127 becomes 99.
void cutCorners(SDL_Surface* s, int r) {
    if (r <= 0) return;
    for (int y = 0; y < s->h; ++y) {
        if (y >= r && y < s->h - r) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 cover = cornerCoverage(x, y, s->w, s->h, r);
            if (cover == 255) continue;
            Uint32 alpha = (row[x] >> 24) * cover / 255;
            row[x] = (row[x] & 0x00FFFFFF) | alpha << 24;
        }
    }
}

std::size_t bytesOf(const SDL_Surface* s) { return s ? std::size_t(s->w) * std::size_t(s->h) * 4 : 0; }

// Asks the texture itself for its size, so it must be called before the texture is destroyed. An
// unchanged size gives back the same number on removal as was added on storing.
std::size_t bytesOf(SDL_Texture* t) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
    return std::size_t(w) * std::size_t(h) * 4;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* target, const Resources& resources, std::size_t budgetBytes)
    : target_(target), resources_(resources), budget_(budgetBytes) {}

// The renderer must still exist here, since SDL frees a renderer's textures together with it.
PictureCache::~PictureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (auto& [path, surface] : surfaces_) {
        if (surface) SDL_FreeSurface(surface);
    }
    for (auto& [key, s] : sized_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
    }
}

SDL_Texture* PictureCache::get(const std::string& resourcePath) {
    pictureUsed_[resourcePath] = frame_;
    if (auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
    SDL_Surface* source = pixels(resourcePath);
    // pixels() has just marked this path as used in the current frame, so makeRoom() passes over
    // it and `source` stays valid.
    if (source) makeRoom(bytesOf(source));
    SDL_Texture* texture = source ? SDL_CreateTextureFromSurface(target_, source) : nullptr;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A null is stored too, so a picture that failed is answered from the map the next time.
    textures_[resourcePath] = texture;
    bytes_ += bytesOf(texture);
    return texture;
}

SDL_Surface* PictureCache::pixels(const std::string& resourcePath) {
    pictureUsed_[resourcePath] = frame_;
    if (auto it = surfaces_.find(resourcePath); it != surfaces_.end()) return it->second;
    std::string file = resources_.picturePath(resourcePath).string();
    std::string error;
    // Each step that fails leaves its reason in `error`, and the report below prints it.
    std::optional<std::string> bytes = readFileWithin(file, kContentLimits.maxBytes, error);
    SDL_Surface* loaded = bytes ? decodePicture(*bytes, error) : nullptr;
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (loaded && !argb) error = SDL_GetError();
    if (!argb) reportMissing(resourcePath, file, error);
    if (argb) makeRoom(bytesOf(argb));
    surfaces_[resourcePath] = argb;
    bytes_ += bytesOf(argb);
    return argb;
}

SDL_Texture* PictureCache::sized(const std::string& resourcePath, int w, int h, int radius) {
    // At the upper limit one copy takes 4096 x 4096 x 4 bytes, 64 MiB, which is already twice the
    // default budget.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    std::string key = resourcePath + '\0' + std::to_string(w) + 'x' + std::to_string(h) + 'r' + std::to_string(radius);
    if (auto it = sized_.find(key); it != sized_.end()) {
        // A hit renews the age of the copy but not of its source picture, so the decoded source
        // can be dropped while the copies made from it stay in use.
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* source = pixels(resourcePath)) {
        makeRoom(std::size_t(w) * std::size_t(h) * 4);
        // Same format as the source from pixels(), because the stretch works between 32-bit
        // surfaces of one format.
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0) {
            // Limited to half of each side so that the corners cannot overlap: radius 30 on a 100
            // x 40 copy becomes 20.
            cutCorners(scaled, std::min({radius, w / 2, h / 2}));
            texture = SDL_CreateTextureFromSurface(target_, scaled);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        if (scaled) SDL_FreeSurface(scaled);
    }
    sized_[key] = {texture, frame_};
    bytes_ += bytesOf(texture);
    return texture;
}

void PictureCache::forgetUnusedPictures() {
    constexpr std::size_t kKeptAnyway = 24;
    if (pictureUsed_.size() <= kKeptAnyway) return;
    for (auto it = pictureUsed_.begin(); it != pictureUsed_.end();) {
        // Stored frames are never ahead of frame_, so the unsigned difference cannot wrap.
        if (frame_ - it->second <= 90) {
            ++it;
            continue;
        }
        // Missing pictures stay remembered as missing, so they are not looked for again.
        auto surface = surfaces_.find(it->first);
        bool missing = surface != surfaces_.end() && !surface->second;
        if (missing) {
            ++it;
            continue;
        }
        // forgetPicture() erases this very entry, so the path is copied and the iterator moved on
        // first.
        std::string path = it->first;
        ++it;
        forgetPicture(path);
    }
}

// Drops the texture and the decoded surface together, while sized copies stay. The path must not
// refer to the key inside pictureUsed_, which is erased at the end.
void PictureCache::forgetPicture(const std::string& resourcePath) {
    if (auto texture = textures_.find(resourcePath); texture != textures_.end()) {
        bytes_ -= bytesOf(texture->second);
        if (texture->second) SDL_DestroyTexture(texture->second);
        textures_.erase(texture);
    }
    if (auto surface = surfaces_.find(resourcePath); surface != surfaces_.end()) {
        bytes_ -= bytesOf(surface->second);
        SDL_FreeSurface(surface->second);
        surfaces_.erase(surface);
    }
    pictureUsed_.erase(resourcePath);
}

void PictureCache::forgetSized(const std::string& key) {
    auto it = sized_.find(key);
    if (it == sized_.end()) return;
    bytes_ -= bytesOf(it->second.texture);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    sized_.erase(it);
}

void PictureCache::makeRoom(std::size_t incoming) {
    while (bytes_ + incoming > budget_) {
        // The oldest held picture or sized copy not drawn this frame; missing ones hold nothing.
        const std::string* oldest = nullptr;
        bool oldestSized = false;
        // Starting at the current frame with a strict comparison spares whatever was used in this
        // frame. At frame 100, with last uses 97, 99 and 100, the one from 97 goes first.
        std::uint64_t when = frame_;
        for (const auto& [path, used] : pictureUsed_) {
            bool holds = textures_.count(path) ? textures_.at(path) != nullptr : false;
            auto surface = surfaces_.find(path);
            holds = holds || (surface != surfaces_.end() && surface->second);
            if (holds && used < when) oldest = &path, oldestSized = false, when = used;
        }
        for (const auto& [key, s] : sized_) {
            if (s.texture && s.lastUsed < when) oldest = &key, oldestSized = true, when = s.lastUsed;
        }
        // Everything still held belongs to this frame, so the budget is exceeded rather than a
        // picture in use freed.
        if (!oldest) return;
        std::string victim = *oldest;
        if (oldestSized) forgetSized(victim);
        else forgetPicture(victim);
    }
}

void PictureCache::endFrame() {
    ++frame_;
    forgetUnusedPictures();
    // Below 128 copies none is dropped for its age. From there on, a copy last used in frame 10
    // goes when the counter reaches 101. Entries without a texture go the same way, so that size
    // is tried again when next asked for.
    if (sized_.size() < 128) return;
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (frame_ - it->second.lastUsed > 90) {
            bytes_ -= bytesOf(it->second.texture);
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bk
