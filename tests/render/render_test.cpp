/*
 * Builds small element trees, draws them to a PNG at half the layout size, loads the picture back
 * and compares pixels with expected colours. Most scene tests follow that path: addBox or addImage
 * fills the scene, draw() renders it and a Shot answers questions about the result. Since 1080 x
 * 1920 layout units become 540 x 960 pixels, each sampled point is a layout position divided by
 * two. The wrapping and font fallback tests need no scene and work on FontLibrary directly.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "engine/render/text_painter.h"
#include "engine/ui/text_editing.h"
#include "render/scene_builder.h"
#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;
using test::addBox;
using test::addImage;

// The colour expected wherever nothing is drawn. It has to match what the renderer clears to, or
// the checks for empty places fail.
constexpr Color kBackdrop{250, 246, 238, 255};

// A picture that is white all over, so that the tint alone decides what shows.
void writeWhitePicture(const fs::path& file) {
    // Saving a PNG does not create folders, so they have to exist first.
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    // A fatal assertion returns without a value, so this helper has to stay void. It ends only
    // this function, not the constructor that calls it.
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

// A rendered picture held in memory. It owns its surface and frees it, so hand it on by reference,
// as the long-field test does.
class Shot {
public:
    // A file that cannot be loaded leaves the pointer null, which ok() reports; the other readers
    // need a loaded picture.
    explicit Shot(const fs::path& png) : surface_(IMG_Load(png.c_str())) {
        if (surface_) {
            // IMG_Load picks a pixel format to suit the file. RGBA32 means the bytes R, G, B, A in
            // that order on any machine, which is what at() relies on.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface_);
            surface_ = rgba;
        }
    }
    // SDL_FreeSurface accepts null, so a failed load needs no check here.
    ~Shot() { SDL_FreeSurface(surface_); }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    // Coordinates are output pixels, not layout units, and are not range-checked. Rows are pitch
    // bytes apart, which may be more than width times four.
    Color at(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in the rectangle that differ clearly from the colour.
    int countUnlike(int x0, int y0, int w, int h, Color c) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                Color p = at(x, y);
                // The three channel differences are added up and alpha is ignored. White against
                // the backdrop gives 5 + 9 + 17 = 31 and does not count, while black gives 734 and
                // does.
                if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 60) ++n;
            }
        }
        return n;
    }

private:
    SDL_Surface* surface_;
};

::testing::AssertionResult near(Color actual, Color expected) {
    // A summed difference of up to 12 allows for rounding while blending. For example (250, 4, 4)
    // against pure red gives 13 and fails. Alpha is left out.
    int d = std::abs(actual.r - expected.r) + std::abs(actual.g - expected.g) + std::abs(actual.b - expected.b);
    if (d <= 12) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") wanted (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

// Gives each test its own engine, white picture and scene, so elements added by one test never
// show in another.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() : te({}, "render") {
        writeWhitePicture(te.dir / "pack" / "pictures" / "Test" / "white.png");
        scene = te.makeScene();
        // Drops what was logged during set-up, so that a test counting log lines sees only those
        // from its own drawing.
        Log::takeRecent();
    }
    // Draws at half the reference size: 540 x 960, so layout units halve.
    Shot draw() {
        // Each draw writes over the same file. Earlier Shots stay valid because they hold their
        // pixels in memory.
        fs::path png = te.dir / "shot.png";
        // EXPECT and not ASSERT, because a fatal assertion cannot return from a function that has
        // a result.
        EXPECT_TRUE(renderSceneToPng(*scene, te.platform.resources, 540, 960, png));
        return Shot(png);
    }
    Element& root() { return scene->root(); }

    // Declared before the scene, so that it is destroyed after it: members go in reverse order.
    test::TestEngine te;
    std::unique_ptr<Scene> scene;
};

TEST_F(RenderTest, TintedPictureAndFillFractions) {
    Element* tinted = addImage(root(), "Tinted", 100, 100, 200, 200, {255, 0, 0, 255});
    tinted->image->picture = "Test/white";
    // No fill method is set here; the checks below expect the default to fill from the left.
    Element* half = addImage(root(), "Half", 100, 400, 400, 100, {0, 160, 0, 255});
    half->image->fill = 0.5f;
    Element* quarter = addImage(root(), "Quarter", 600, 400, 100, 400, {0, 0, 200, 255});
    quarter->image->fill = 0.25f;
    quarter->image->fillMethod = FillMethod::Vertical;
    Element* pie = addImage(root(), "Pie", 600, 1000, 400, 400, {200, 0, 200, 255});
    pie->image->picture = "Test/white";
    pie->image->fill = 0.5f;
    pie->image->fillMethod = FillMethod::Radial;

    Shot shot = draw();
    ASSERT_TRUE(shot.ok());
    // The box covers pixels 50 to 150 both ways, so this is its centre and the next point lies 10
    // pixels to its left.
    EXPECT_TRUE(near(shot.at(100, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(40, 100), kBackdrop));
    EXPECT_TRUE(near(shot.at(100, 225), {0, 160, 0, 255}));   // left half of the bar
    EXPECT_TRUE(near(shot.at(200, 225), kBackdrop));          // right half stays empty
    // The bar spans y 200 to 400, and a quarter of it is the lowest 50 pixels, from 350 down. 390
    // is inside that part and 320 above it.
    EXPECT_TRUE(near(shot.at(325, 390), {0, 0, 200, 255}));   // bottom quarter
    EXPECT_TRUE(near(shot.at(325, 320), kBackdrop));
    // Half a turn clockwise from 12 o'clock: the right half of the circle's box.
    EXPECT_TRUE(near(shot.at(450, 540), {200, 0, 200, 255}));
    // The pie's centre is (400, 600). One point above and one below it on the right tell a right
    // half from a top or bottom half.
    EXPECT_TRUE(near(shot.at(450, 660), {200, 0, 200, 255}));
    EXPECT_TRUE(near(shot.at(350, 540), kBackdrop));
}

TEST_F(RenderTest, RoundedCornersAndEmptyFill) {
    Element* round = addImage(root(), "Round", 100, 100, 400, 400, {0, 0, 0, 255});
    round->image->cornerRadius = 200;  // a circle
    Element* none = addImage(root(), "None", 600, 100, 200, 200, {0, 0, 0, 255});
    none->image->fill = 0;
    // Covers pixels 50 to 250 by 300 to 400. The radius becomes 50 pixels, half the height, so
    // both ends are half circles.
    Element* picture = addImage(root(), "Picture", 100, 600, 400, 200, {0, 200, 0, 255});
    picture->image->picture = "Test/white";
    picture->image->cornerRadius = 100;
    Shot shot = draw();
    EXPECT_TRUE(near(shot.at(150, 350), {0, 200, 0, 255}));
    // The corner's circle is centred on (100, 350). This point is 49 pixels away from it on each
    // axis, about 69 in all, and so outside the radius of 50.
    EXPECT_TRUE(near(shot.at(51, 301), kBackdrop));  // cut off at the corner
    EXPECT_TRUE(near(shot.at(249, 399), kBackdrop));
    EXPECT_TRUE(near(shot.at(150, 150), {0, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(55, 55), kBackdrop));
    // Looks at every pixel of the box, so that even a thin sliver left by a zero fill would be
    // noticed.
    EXPECT_EQ(shot.countUnlike(300, 50, 100, 100, kBackdrop), 0);
}

TEST_F(RenderTest, MissingPictureIsAPlainTintedBoxReportedOnce) {
    Element* missing = addImage(root(), "Missing", 100, 100, 200, 200, {0, 0, 255, 255});
    missing->image->picture = "Sprites/not_there";
    Shot first = draw();
    // The picture is not needed; this gives the same resources a second chance to log the warning.
    draw();
    EXPECT_TRUE(near(first.at(100, 100), {0, 0, 255, 255}));
    int warnings = 0;
    for (const auto& line : Log::takeRecent()) {
        if (line.text.find("Sprites/not_there") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, TextDrawsInsideItsBoxWithCroatianLetters) {
    Element* label = addBox(root(), "Label", 100, 700, 800, 200);
    label->text = TextFacet{};
    label->text->text = "Čćžšđ <b>Bajkolin</b> <color=#FF0000>crveno</color>";
    label->text->size = 60;
    Shot shot = draw();
    // The region is the label's own box, 40,000 pixels. The threshold is below one percent of it,
    // so the test does not hang on the exact shape of the system font.
    int ink = shot.countUnlike(50, 350, 400, 100, kBackdrop);
    EXPECT_GT(ink, 300);
    // Nothing spills far outside the box.
    EXPECT_EQ(shot.countUnlike(0, 0, 540, 300, kBackdrop), 0);
    // Red letters from the colour mark-up.
    int red = 0;
    for (int y = 350; y < 450; ++y) {
        for (int x = 50; x < 450; ++x) {
            Color p = shot.at(x, y);
            // Takes only nearly solid red. An edge pixel half covered by a red letter comes out
            // near (252, 123, 119) and is left out.
            if (p.r > 200 && p.g < 80 && p.b < 80) ++red;
        }
    }
    EXPECT_GT(red, 20);
}

TEST_F(RenderTest, ScrollViewClipsItsContent) {
    Element* view = addBox(root(), "Scroll", 0, 200, 1080, 400);
    Element* viewport = test::addStretched(*view, "Viewport");
    Element* content = addBox(*viewport, "Content", 0, 0, 1080, 2000);
    addImage(*content, "Row", 0, 0, 1080, 1000, {0, 0, 0, 255});
    // The facet only points at the content; the element itself belongs to the tree.
    view->scroll = ScrollViewFacet{};
    view->scroll->content = content;
    Shot shot = draw();
    EXPECT_TRUE(near(shot.at(270, 200), {0, 0, 0, 255}));
    // The view ends at y 300, but the row is 500 pixels tall from y 100 and would reach 600
    // unclipped. This area is just where it would spill.
    EXPECT_EQ(shot.countUnlike(0, 300, 540, 300, kBackdrop), 0);  // below the viewport
}

TEST_F(RenderTest, ControlsShowTheirState) {
    // All three buttons share one colour, so any difference between them comes from their state.
    Element* usable = addImage(root(), "Usable", 0, 0, 400, 200, {100, 200, 255, 255});
    usable->button = ButtonFacet{};
    Element* pressed = addImage(root(), "Pressed", 0, 300, 400, 200, {100, 200, 255, 255});
    pressed->button = ButtonFacet{};
    pressed->button->pressed = true;
    Element* disabled = addImage(root(), "Disabled", 0, 600, 400, 200, {100, 200, 255, 255});
    disabled->button = ButtonFacet{};
    disabled->button->interactable = false;
    Element* slider = addBox(root(), "Slider", 100, 1000, 800, 80);
    slider->slider = SliderFacet{};
    slider->slider->value = 0.5f;
    slider->slider->fillColor = {255, 0, 0, 255};
    Shot shot = draw();
    Color u = shot.at(100, 50), p = shot.at(100, 200), d = shot.at(100, 350);
    EXPECT_TRUE(near(u, {100, 200, 255, 255}));
    EXPECT_LT(p.g, u.g - 20);  // darker while held
    EXPECT_FALSE(near(d, u));  // faded when unusable
    // The track runs from x 50 to 450, so a value of 0.5 ends at 250. Both samples stay well away
    // from that edge.
    EXPECT_TRUE(near(shot.at(120, 520), {255, 0, 0, 255}));  // filled up to the value
    EXPECT_FALSE(near(shot.at(420, 520), {255, 0, 0, 255}));
}

TEST(TextWrapTest, LinesBreakAtSpacesWithinTheWidth) {
    FontLibrary fonts;
    ASSERT_NE(fonts.font(false, 20), nullptr) << "no system font";
    std::vector<TextRun> runs = parseMarkup("jedan dva <b>tri</b> četiri pet\nšest", false, {});
    // A width of 0 means no limit.
    std::vector<TextLine> wide = wrapRuns(runs, 0, fonts, 20);
    ASSERT_EQ(wide.size(), 2u);  // only the newline breaks
    EXPECT_EQ(wide[0].pieces.size(), 3u);  // plain, bold, plain
    EXPECT_EQ(wide[0].pieces[1].run.text, "tri");
    EXPECT_EQ(wide[1].pieces[0].run.text, "šest");

    // Taken from the measured width, so the test holds for whatever font is found.
    int limit = wide[0].width / 2;
    std::vector<TextLine> narrow = wrapRuns(runs, limit, fonts, 20);
    EXPECT_GT(narrow.size(), 2u);
    std::string joined;
    for (const TextLine& line : narrow) {
        EXPECT_LE(line.width, limit);
        for (const TextPiece& p : line.pieces) joined += p.run.text;
        // Marks each line's end, so a line starting with a space would show up as a bar followed
        // by a space.
        joined += '|';
    }
    // Every word is kept, and no line starts with the space it wrapped at.
    EXPECT_EQ(joined.find("| "), std::string::npos);
    // Finding each word unbroken also proves that none was split across two lines.
    for (const char* word : {"jedan", "dva", "tri", "četiri", "pet", "šest"}) EXPECT_NE(joined.find(word), std::string::npos);
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

// A text longer than its field shows the part where the caret is: here the heavy end, not
// the light start. The keyboard's ring stands just outside its control.
TEST_F(RenderTest, ALongFieldShowsTheCaretsEndAndTheFocusRingStandsOutside) {
    Element* field = addBox(root(), "Field", 100, 100, 600, 100);
    field->input = InputFieldFacet{};
    field->input->text = std::string(60, '.') + std::string(30, 'M');
    field->input->focused = true;
    // The field covers x 50 to 350 and y 50 to 100. The area is set in from its edges so that the
    // frame does not count as text.
    auto darkIn = [](const Shot& s) { return s.countUnlike(60, 55, 280, 40, {255, 255, 255, 255}); };
    // Caret and anchor are set together so that nothing is selected.
    field->input->caret = field->input->anchor = 0;
    Shot start = draw();
    ui::caretToEnd(*field->input);
    Shot end = draw();
    ASSERT_TRUE(start.ok() && end.ok());
    // Asks for half as much ink again: 1000 dark pixels at the start need more than 1500 at the
    // end.
    EXPECT_GT(darkIn(end), darkIn(start) * 3 / 2) << darkIn(end) << " vs " << darkIn(start);

    Element* button = addImage(root(), "Button", 100, 400, 300, 150, {255, 255, 255, 255});
    button->button = ButtonFacet{};
    Shot plain = draw();
    button->focusRing = true;
    Shot ringed = draw();
    // Half scale: the box starts at (50, 200); the ring lies a few pixels outside it.
    EXPECT_TRUE(near(ringed.at(45, 260), {246, 129, 7, 255}));
    // Shows that the orange comes from the ring and not from the button itself.
    EXPECT_FALSE(near(plain.at(45, 260), {246, 129, 7, 255}));
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

// Letters the system font lacks come from a font that has them, not as empty boxes.
TEST(FontFallback, EmojiSymbolsAndOtherScriptsComeFromAFontThatHasThem) {
    FontLibrary fonts;
    TTF_Font* base = fonts.font(false, 40);
    ASSERT_NE(base, nullptr) << "no system font";
    // A letter the base font has must give back that very font, not another that also has it.
    EXPECT_EQ(fonts.fontFor(false, 40, U'Ž'), base);
    for (char32_t c : {U'\U0001F31F', U'中', U'あ', U'\u2654'}) {
        TTF_Font* f = fonts.fontFor(false, 40, c);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, Uint32(c))) << std::hex << std::uint32_t(c);
    }
    // Only measuring is done here, so no drawing target is passed.
    TextPainter painter(nullptr, fonts);
    TextStyle style;
    style.pixelSize = 40;
    int star = painter.measure("\U0001F31F", style), letter = painter.measure("M", style);
    // Loose bounds that suit any font: a letter 36 wide allows a star from 19 to 107.
    EXPECT_GT(star, letter / 2) << "drawn at about a letter's size";
    EXPECT_LT(star, letter * 3) << "a colour emoji's large strike is scaled to the line";
}

}  // namespace
}  // namespace bk
