// Looking through every cover of the catalogue keeps only the pictures still drawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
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

// Openings of screens, one picture set a frame: what is held stays within the byte budget,
// what a frame draws stays valid through it, and a picture let go comes back when asked for.
TEST(PictureCache, HeldPixelsStayWithinTheByteBudgetWhateverIsOpened) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_TRUE(r);
    Resources resources(BAJKOLIN_TEST_PACK);
    std::vector<std::string> covers;
    for (const auto& e : std::filesystem::directory_iterator(resources.packDir() / "pictures" / "Covers"))
        covers.push_back("Covers/" + e.path().stem().string());
    std::sort(covers.begin(), covers.end());
    ASSERT_GT(covers.size(), 40u);
    constexpr std::size_t kCover = 512u * 512u * 4u;  // the test pack's covers, decoded or as a texture

    struct Opening {
        const char* what;
        std::size_t budget;
        int perFrame;    // covers a frame draws
        int sizedEdge;   // > 0: drawn as sized copies of this edge, else as they are
        int frames;
    };
    const Opening kOpenings[] = {
        {"every cover in turn, as it is", 6 * kCover, 1, 0, 16},
        {"a list of covers scrolled by", 8 * kCover, 3, 120, 8},
        {"a player cover, large and rounded", 6 * kCover, 1, 400, 10},
        {"a screenful of small covers each frame", 10 * kCover, 6, 64, 4},
        {"a budget smaller than one cover", kCover / 2, 1, 0, 4},
    };
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.what);
        PictureCache cache(r, resources, o.budget);
        std::size_t frameNeed = std::size_t(o.perFrame) *
                                (o.sizedEdge > 0 ? kCover + std::size_t(o.sizedEdge) * o.sizedEdge * 4 : 2 * kCover);
        for (int f = 0; f < o.frames; ++f) {
            std::vector<SDL_Texture*> drawn;
            for (int k = 0; k < o.perFrame; ++k) {
                const std::string& c = covers[std::size_t(f * o.perFrame + k) % covers.size()];
                SDL_Texture* t = o.sizedEdge > 0 ? cache.sized(c, o.sizedEdge, o.sizedEdge, 12) : cache.get(c);
                ASSERT_TRUE(t) << c << " at frame " << f;
                drawn.push_back(t);
                // What is drawn this frame is never let go while the frame lasts.
                if (frameNeed <= o.budget) EXPECT_LE(cache.heldBytes(), o.budget) << "frame " << f;
            }
            for (int k = 0; k < o.perFrame; ++k) {
                const std::string& c = covers[std::size_t(f * o.perFrame + k) % covers.size()];
                SDL_Texture* again = o.sizedEdge > 0 ? cache.sized(c, o.sizedEdge, o.sizedEdge, 12) : cache.get(c);
                EXPECT_EQ(again, drawn[std::size_t(k)]) << "a picture of this frame was let go in it";
            }
            cache.endFrame();
            if (frameNeed <= o.budget) EXPECT_LE(cache.heldBytes(), o.budget) << "frame " << f;
            else EXPECT_LE(cache.heldBytes(), frameNeed) << "only what the frame drew is held";
        }
        EXPECT_GT(cache.heldBytes(), 0u);
        EXPECT_TRUE(cache.get(covers.front())) << "a picture let go loads again";
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
}
