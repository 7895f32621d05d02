// Looking through every cover of the catalogue keeps only the pictures still drawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/render/picture_cache.h"

using namespace bk;

TEST(PictureCache, PicturesNotDrawnForAWhileAreLetGoAndComeBackWhenAskedFor) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_TRUE(r);
    {
        Resources resources(BAJKOLIN_TEST_PACK);
        // The cache lives in an inner block so that it is gone before the renderer is destroyed;
        // SDL textures do not outlive their renderer.
        PictureCache cache(r, resources);
        std::vector<std::string> covers;
        for (const auto& e : std::filesystem::directory_iterator(resources.packDir() / "pictures" / "Covers"))
            covers.push_back("Covers/" + e.path().stem().string());
        // With fewer covers, the limits below could hold without anything being let go.
        ASSERT_GT(covers.size(), 40u);
        // One new cover per frame, so by the end the early ones have gone undrawn for many frames.
        for (const std::string& c : covers) {
            ASSERT_TRUE(cache.get(c)) << c;
            cache.endFrame();
        }
        EXPECT_LE(cache.heldPictures(), 24u + 91u);
        // Only the first cover is still asked for, which gives the others 200 frames to fall out
        // of use.
        for (int frame = 0; frame < 200; ++frame) {
            ASSERT_TRUE(cache.get(covers[0]));
            cache.endFrame();
        }
        EXPECT_LE(cache.heldPictures(), 24u);
        EXPECT_TRUE(cache.get(covers.back())) << "a picture let go loads again";
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
}
