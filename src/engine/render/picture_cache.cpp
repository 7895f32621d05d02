#include "engine/render/picture_cache.h"

#include <SDL_image.h>

#include <set>

#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace {
// Screenshots make a fresh cache each time; the warning should still come once.
bool firstReport(const std::string& resourcePath) {
    static std::set<std::string> reported;
    return reported.insert(resourcePath).second;
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* target, const Resources& resources)
    : target_(target), resources_(resources) {}

PictureCache::~PictureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* PictureCache::get(const std::string& resourcePath) {
    if (auto it = textures_.find(resourcePath); it != textures_.end()) return it->second;
    std::string file = resources_.picturePath(resourcePath).string();
    SDL_Texture* texture = IMG_LoadTexture(target_, file.c_str());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else if (firstReport(resourcePath)) {
        Log::warning("Picture " + resourcePath + " cannot be loaded from " + file + ": " + IMG_GetError());
    }
    textures_[resourcePath] = texture;
    return texture;
}

}  // namespace bk
