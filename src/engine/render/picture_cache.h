#pragma once
// Pictures of the content pack as textures of one renderer, loaded on first use by their
// resource path ("Sprites/play"). Besides the picture itself, copies made to the exact pixel
// size they are drawn at (with rounded corners cut out smoothly) are kept while in use:
// drawing those is a plain copy, much quicker than scaling in software. A missing picture
// is reported once per run.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace bk {

class Resources;

class PictureCache {
public:
    PictureCache(SDL_Renderer* target, const Resources& resources);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture as it is; null when it cannot be loaded.
    SDL_Texture* get(const std::string& resourcePath);
    // The picture scaled to w x h pixels with corners of that radius cut out; null when it
    // cannot be loaded or the size is unreasonable.
    SDL_Texture* sized(const std::string& resourcePath, int w, int h, int radius);
    // Lets go of pictures and sized copies not drawn for a while, so that looking through
    // every cover of the catalogue does not keep them all.
    void endFrame();
    // Pictures held as they are (not counting sized copies).
    std::size_t heldPictures() const { return textures_.size(); }

private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Surface* pixels(const std::string& resourcePath);
    void forgetUnusedPictures();

    SDL_Renderer* target_;
    const Resources& resources_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_map<std::string, SDL_Surface*> surfaces_;
    std::unordered_map<std::string, Sized> sized_;
    std::unordered_map<std::string, std::uint64_t> pictureUsed_;  // frame a picture was last asked for
    std::uint64_t frame_ = 0;
};

}  // namespace bk
