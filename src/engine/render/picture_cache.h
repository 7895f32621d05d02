#pragma once
// Pictures of the content pack as textures of one renderer, loaded on first use by their
// resource path ("Sprites/play"). A missing picture is reported once per run.

#include <SDL.h>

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

    // Null when the picture cannot be loaded.
    SDL_Texture* get(const std::string& resourcePath);

private:
    SDL_Renderer* target_;
    const Resources& resources_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace bk
