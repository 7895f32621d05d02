// What frames paint: nothing while nothing visible changes, once for a change made any way
// a screen makes it, every frame while an animation runs, once per pixel for a slider that
// moves with playback; and a picture painted in parts equals one painted whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "render/paint_counter.h"
#include "render/scene_builder.h"
#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;
using test::addBox;
using test::addImage;

void writeWhitePicture(const fs::path& file) {
    // IMG_SavePNG does not create folders, so they are made first.
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

Element* addText(Element& parent, const std::string& name, float x, float y, float w, float h, const std::string& s) {
    Element* e = addBox(parent, name, x, y, w, h);
    // addBox gives the element no text facet; setText supplies it, and tests later write to
    // title->text directly.
    e->setText(s);
    return e;
}

// A small screen with one of each kind of thing that paints, drawn at 540 x 960 (half the
// reference canvas).
struct Screen {
    // The picture file is written before the scene that names it starts. The counter is attached
    // before the first frame, so that frame's full paint is counted and every test begins with one
    // paint already made.
    Screen() : te({}, "repaint") {
        writeWhitePicture(te.dir / "pack" / "pictures" / "Test" / "white.png");
        auto s = te.makeScene();
        Element& root = s->root();
        addImage(root, "Background", 0, 0, 1080, 1920, {255, 244, 224, 255});
        title = addText(root, "Title", 40, 40, 1000, 120, "Bajkolin");
        picture = addImage(root, "Picture", 100, 300, 400, 400, {255, 255, 255, 255});
        picture->image->picture = "Test/white";
        picture->image->cornerRadius = 40;
        button = addImage(root, "Button", 600, 300, 300, 120, {246, 129, 7, 255});
        button->button = ButtonFacet{};
        addText(*button, "Label", 0, 0, 300, 120, "Pusti");
        bar = addBox(root, "Slider", 40, 800, 1000, 60);
        bar->slider = SliderFacet{};
        // On a slider 500 pixels wide, one pixel stands for 600 / 500 = 1.2 seconds.
        bar->slider->max = 600;  // a ten-minute story
        panel = addImage(root, "Panel", 0, 1200, 1080, 600, {255, 255, 255, 255});
        panel->image->cornerRadius = 60;
        panel->animator = AnimatorFacet{};
        panel->animator->params.emplace_back("isOpen", false);
        // Setting isOpen moves the panel up by 300 layout units in 0.3 s.
        panel->animator->motions.push_back({"isOpen", 0, -300, 0.3f, 0});
        addText(*panel, "Text", 40, 40, 1000, 100, "Opis priče");
        hidden = addText(root, "Hidden", 40, 1000, 1000, 100, "Skriveno");
        hidden->setActive(false);
        // Added last, so it lies above all its siblings when a test shows it.
        cover = addImage(root, "Cover", 0, 0, 1080, 1920, {0, 0, 0, 255});
        cover->setActive(false);
        // The engine takes the scene over; the element pointers stay valid because the tree still
        // owns the elements.
        scene = &te.start(std::move(s));
        counter = std::make_unique<test::PaintCounter>(te.engine);
        te.frames(1);
        Log::takeRecent();
    }
    // How many of the next n frames paint.
    int paintsIn(int n) {
        // The counter is a running total, so the difference leaves out what was painted earlier.
        std::uint64_t before = counter->painted();
        te.frames(n);
        return int(counter->painted() - before);
    }

    test::TestEngine te;
    Scene* scene = nullptr;
    Element *title, *picture, *button, *bar, *panel, *hidden, *cover;
    // Declared after te, so the counter is destroyed before the engine it watches.
    std::unique_ptr<test::PaintCounter> counter;
};

TEST(Repaint, FramesWithoutAVisibleChangePaintNothingAndCostOnlyTheStamp) {
    Screen s;
    EXPECT_EQ(s.counter->counts().painted, 1u);
    EXPECT_EQ(s.counter->counts().fullPaints, 1u);
    EXPECT_EQ(s.paintsIn(30), 0);
    EXPECT_EQ(s.counter->counts().planned, 1u) << "an unchanged stamp lays nothing out";
    // One frame in the constructor and the 30 above.
    EXPECT_EQ(s.counter->counts().frames, 31u);
}

TEST(Repaint, EachWayOfChangingTheLookPaintsOnceAndThenStops) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> change;
        int paints;  // in the frame of the change
    };
    // Several changes write straight to a facet's fields, where no setter could report them, so
    // the look itself has to be compared. Cases with 0 leave the pixels as they were: the slider
    // value 0.2 is 0.2 / 600 * 500, about 0.17 of a pixel, while 300 moves the fill by 250 pixels.
    const Case cases[] = {
        {"setText", [](Screen& s) { s.title->setText("Priče"); }, 1},
        {"text written directly", [](Screen& s) { s.title->text->text = "Priče za laku noć"; }, 1},
        {"the same text again", [](Screen& s) { s.title->setText("Bajkolin"); }, 0},
        {"text colour", [](Screen& s) { s.title->text->color = {200, 0, 0, 255}; }, 1},
        {"setPicture", [](Screen& s) { s.picture->setPicture(""); }, 1},
        {"image colour", [](Screen& s) { s.picture->image->color = {0, 0, 255, 255}; }, 1},
        {"fill", [](Screen& s) { s.picture->image->fill = 0.5f; }, 1},
        {"hidden", [](Screen& s) { s.picture->setActive(false); }, 1},
        {"shown", [](Screen& s) { s.hidden->setActive(true); }, 1},
        {"order", [](Screen& s) { s.picture->setSiblingIndex(0); }, 1},
        {"size", [](Screen& s) { s.picture->rect->w += 20; }, 1},
        {"button unusable", [](Screen& s) { s.button->button->interactable = false; }, 1},
        {"button held", [](Screen& s) { s.button->button->pressed = true; }, 1},
        {"slider value by pixels", [](Screen& s) { s.bar->slider->value = 300; }, 1},
        {"slider value by less than a pixel", [](Screen& s) { s.bar->slider->value = 0.2f; }, 0},
        {"slider made unusable", [](Screen& s) { s.bar->slider->interactable = false; }, 1},
        {"hidden element's text", [](Screen& s) { s.hidden->setText("Još uvijek skriveno"); }, 0},
        {"new element", [](Screen& s) { addImage(s.scene->root(), "New", 10, 10, 50, 50, {0, 0, 0, 255}); }, 1},
        {"element without anything to paint", [](Screen& s) { addBox(s.scene->root(), "Empty", 0, 0, 5, 5); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case keeps one change from hiding or causing the paint of
        // another.
        Screen s;
        c.change(s);
        EXPECT_EQ(s.paintsIn(1), c.paints);
        // A repaint that forgot to store the new look would paint again in these frames.
        EXPECT_EQ(s.paintsIn(10), 0);
    }
}

TEST(Repaint, ChangesUnderAnOpaqueCoverPaintNothing) {
    Screen s;
    s.cover->setActive(true);
    EXPECT_EQ(s.paintsIn(1), 1);
    s.title->setText("Ispod pokrivača");
    s.bar->slider->value = 300;
    s.panel->animator->set("isOpen", true);
    // 20 frames are about 0.67 s, longer than the panel's 0.3 s, so the animation has ended before
    // the cover goes. That is why one paint is then enough to show all three changes.
    EXPECT_EQ(s.paintsIn(20), 0);
    s.cover->setActive(false);
    EXPECT_EQ(s.paintsIn(1), 1);
    EXPECT_EQ(s.paintsIn(5), 0);
}

TEST(Repaint, AnAnimationPaintsEveryFrameWhileItRunsThenStops) {
    Screen s;
    s.panel->animator->set("isOpen", true);
    int paints = s.paintsIn(15);
    // 0.3 s times 30 is 9 frames; the tenth allows for rounding in the summed time steps.
    EXPECT_GE(paints, 9);  // 0.3 s at 30 frames per second
    EXPECT_LE(paints, 10);
    EXPECT_FLOAT_EQ(s.panel->animator->offset().second, -300);
    EXPECT_EQ(s.paintsIn(15), 0);
}

TEST(Repaint, ASliderMovingWithPlaybackPaintsOncePerPixelItMoves) {
    Screen s;
    // Ten seconds of a ten-minute story on a 500-pixel slider: 8 1/3 pixels.
    for (int i = 0; i < 300; ++i) {
        // The step is one frame's time, so 300 frames add up to the ten seconds.
        s.bar->slider->value += float(s.te.engine.fixedDt());
        s.te.frames(1);
    }
    // Leaves out the paint made by the constructor. A move of 8 1/3 pixels crosses 8 or 9 pixel
    // edges, depending on where it starts.
    std::uint64_t paints = s.counter->painted() - 1;
    EXPECT_GE(paints, 8u);
    EXPECT_LE(paints, 9u);
    EXPECT_EQ(s.paintsIn(30), 0);
}

TEST(Repaint, ANewSizePaintsEverythingAtThatSize) {
    Screen s;
    // 0.4 of the reference canvas instead of 0.5, so nothing painted before can be kept.
    s.counter->resize(432, 768);
    EXPECT_EQ(s.paintsIn(1), 1);
    EXPECT_EQ(s.counter->counts().fullPaints, 2u);
    EXPECT_EQ(s.paintsIn(5), 0);
}

// Counts pixels that differ between two RGBA32 pictures of the same size.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        // The pitch is in bytes and the pointer steps by 4, hence the division. Both pictures are
        // walked with a's width and height, so b must be at least as large.
        const auto* p = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* q = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        // Whole pixels are compared, alpha included, so a difference of 1 in one channel counts.
        for (int x = 0; x < a->w; ++x) n += p[x] != q[x];
    }
    return n;
}

TEST(Repaint, APicturePaintedInPartsEqualsOnePaintedWhole) {
    Screen s;
    // The steps build on each other. The short title follows the long one, so the letters it no
    // longer covers must be erased, and the panel is caught on its way: 3 frames are 0.1 s of its
    // 0.3 s.
    std::function<void()> steps[] = {
        [&] { s.title->setText("Bajke, priče i mitovi za laku noć, dugo i široko"); },
        [&] { s.bar->slider->value = 123; },
        [&] { s.button->button->pressed = true; },
        [&] { s.picture->image->fill = 0.3f; },
        [&] { s.picture->image->fillMethod = FillMethod::Radial; },
        [&] { s.title->setText("Kratko"); },
        [&] { s.panel->animator->set("isOpen", true); },
    };
    for (auto& step : steps) {
        step();
        s.te.frames(3);
    }
    EXPECT_GT(s.counter->counts().painted, s.counter->counts().fullPaints) << "some paints were in part";
    SDL_Surface* kept = s.counter->picture();
    // The caller owns this surface and frees it below.
    ASSERT_NE(kept, nullptr);
    // The same picture painted whole by a fresh repainter of the same kind.
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(window);
    {
        Repainter fresh(r, s.te.platform.resources);
        // The engine's current time is passed, so the moving panel is compared at the same moment.
        ASSERT_TRUE(fresh.update(s.scene, 540, 960, s.te.engine.time()));
        ASSERT_TRUE(fresh.readPixels(whole));
    }
    EXPECT_EQ(differingPixels(kept, whole), 0);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(window);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(kept);
}

TEST(Repaint, TextsAreMadeOncePerElementAndLetGoWithIt) {
    Screen s;
    // The count already holds the texts made in the first frame, so only additions are compared.
    std::uint64_t made = s.counter->repainter().renderer().textsMade();
    s.title->setText("Novo");
    s.te.frames(5);
    EXPECT_EQ(s.counter->repainter().renderer().textsMade(), made + 1) << "only the changed text is made again";
    s.panel->setActive(false);
    // A frame must run while the panel is hidden, or the renderer would not see it gone and could
    // keep its text.
    s.te.frames(1);
    s.panel->setActive(true);
    s.te.frames(1);
    EXPECT_EQ(s.counter->repainter().renderer().textsMade(), made + 2) << "a text shown again is made again";
}

}  // namespace
}  // namespace bk
