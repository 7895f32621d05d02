#pragma once
// Pictures of the content pack as textures of one renderer, loaded on first use by their
// resource path ("Sprites/play"). Besides the picture itself, copies made to the exact pixel
// size they are drawn at (with rounded corners cut out smoothly) are kept while in use:
// drawing those is a plain copy, much quicker than scaling in software. A missing picture
// is reported once per run. What is held is bounded in bytes: past the budget the pictures
// and copies drawn longest ago go first (what the current frame drew stays, so a screen
// that needs more than the budget is still drawn whole).

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace bk {

class Resources;

class PictureCache {
public:
    static constexpr std::size_t kDefaultBudget = 32u << 20;
    PictureCache(SDL_Renderer* target, const Resources& resources, std::size_t budgetBytes = kDefaultBudget);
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
    // Pixels held, decoded and as textures, sized copies included (4 bytes a pixel).
    std::size_t heldBytes() const { return bytes_; }
    std::size_t budgetBytes() const { return budget_; }

private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Surface* pixels(const std::string& resourcePath);
    void forgetUnusedPictures();
    void forgetPicture(const std::string& resourcePath);
    void forgetSized(const std::string& key);
    // Lets go of what was drawn longest ago (not this frame) until `incoming` more bytes fit.
    void makeRoom(std::size_t incoming);

    SDL_Renderer* target_;
    const Resources& resources_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
    std::unordered_map<std::string, SDL_Surface*> surfaces_;
    std::unordered_map<std::string, Sized> sized_;
    std::unordered_map<std::string, std::uint64_t> pictureUsed_;  // frame a picture was last asked for
    std::uint64_t frame_ = 0;
    std::size_t budget_;
    std::size_t bytes_ = 0;
};

}  // namespace bk
