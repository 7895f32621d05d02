// The window build under a virtual display: it runs a script on the real clock, and what
// its window shows is what the headless renderer draws of the same scene.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns null if the picture cannot be loaded; otherwise the caller frees the surface. The
// conversion fixes the byte order that pixelAt's callers read.
SDL_Surface* loadRgba(const fs::path& png) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// Takes fractions of the width and height, so pictures of different sizes can be compared at the
// same places. A fraction of 1 in a picture 432 wide gives 432, which is held to the last column,
// 431.
const Uint8* pixelAt(SDL_Surface* s, float fx, float fy) {
    int x = std::min(s->w - 1, int(fx * s->w)), y = std::min(s->h - 1, int(fy * s->h));
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// Mean difference per channel over a grid of points at the same places of both pictures.
double meanDifference(SDL_Surface* a, SDL_Surface* b) {
    double total = 0;
    int n = 0;
    // 36 by 64 points have the 9:16 shape of the screen. In a 432 x 768 picture that is one point
    // for each 12 x 12 block, taken at its middle.
    for (int gy = 0; gy < 64; ++gy) {
        for (int gx = 0; gx < 36; ++gx) {
            const Uint8* p = pixelAt(a, (gx + 0.5f) / 36, (gy + 0.5f) / 64);
            const Uint8* q = pixelAt(b, (gx + 0.5f) / 36, (gy + 0.5f) / 64);
            for (int c = 0; c < 3; ++c) total += std::abs(int(p[c]) - int(q[c]));
            n += 3;
        }
    }
    return total / n;
}

// Samples every fourth pixel both ways and keeps the top four bits of each channel, so that slight
// shading does not count as new colours: 200 and 207 both become 12, while 208 becomes 13.
int distinctColours(SDL_Surface* s) {
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; y += 4) {
        for (int x = 0; x < s->w; x += 4) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            seen.insert(Uint32(p[0] >> 4) << 8 | Uint32(p[1] >> 4) << 4 | Uint32(p[2] >> 4));
        }
    }
    return int(seen.size());
}

TEST(WindowBuildTest, RunsAScriptOnTheRealClockAndShowsTheLaunchContent) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (!fs::is_directory(fs::path(BAJKOLIN_PACK) / "layouts")) GTEST_SKIP() << "the content pack is not built";
    fs::path dir = test::freshTempDir("window");
    fs::path script = dir / "script.txt";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the program reads it.
    std::ofstream(script) << "frames 2\n"
                          << "screenshot \"" << (dir / "window.png").string() << "\"\n"
                          << "state Platform.frameRate\n"
                          << "wait 1\n"
                          << "quit\n";
    std::ofstream(dir / "headless.txt") << "frames 2\nscreenshot \"" << (dir / "headless.png").string() << "\"\n";
    std::string common = std::string(" --content \"") + BAJKOLIN_PACK + "\" ";
    // The dummy audio driver spares the run a sound device. The window run and the headless run
    // get separate data folders, so neither starts from what the other saved.
    std::string window = "SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x1024x24\" \"" +
                         std::string(BAJKOLIN_BINARY) + "\" --data \"" + (dir / "w").string() + "\"" + common +
                         "--script \"" + script.string() + "\" > \"" + (dir / "out.txt").string() + "\" 2> \"" +
                         (dir / "err.txt").string() + "\"";
    auto begin = std::chrono::steady_clock::now();
    int status = std::system(window.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::string headless = "\"" + std::string(BAJKOLIN_BINARY) + "\" --headless --data \"" + (dir / "h").string() +
                           "\"" + common + "--script \"" + (dir / "headless.txt").string() + "\" > /dev/null 2>&1";
    // The exit status is not looked at; a run that wrote no picture is caught below, where the
    // reference would be null.
    std::system(headless.c_str());

    std::string out = readAll(dir / "out.txt");
    // The script's `state` line prints the frame rate to standard output.
    EXPECT_NE(out.find("30\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;
    EXPECT_EQ(status, 0) << readAll(dir / "err.txt");
    EXPECT_GE(seconds, 1.0);  // `wait 1` took a real second
    EXPECT_EQ(readAll(dir / "err.txt").find("use --headless"), std::string::npos) << "no window was opened";

    SDL_Surface* shot = loadRgba(dir / "window.png");
    SDL_Surface* reference = loadRgba(dir / "headless.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(reference, nullptr);
    // The 1080 x 1920 layout at a scale of 0.4.
    EXPECT_EQ(shot->w, 432);
    EXPECT_EQ(shot->h, 768);
    // A blank or single-coloured window would pass the size checks but not this one.
    EXPECT_GT(distinctColours(shot), 3);
    // An average of under 6 steps out of 255 allows small differences at edges but not a different
    // screen.
    EXPECT_LT(meanDifference(shot, reference), 6.0);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(reference);
    // A failed ASSERT returns before this, leaving the folder behind to look at.
    fs::remove_all(dir);
}

// The window's own count of frames, paints and presents, logged when it closes.
struct WindowCounts {
    // A log without the line leaves these at -1, and both tests below then fail: 200 frames are
    // not reached, and -1 + 60 is more than -1.
    long frames = -1, painted = -1, whole = -1, presented = -1;
};
WindowCounts windowCounts(const std::string& log) {
    WindowCounts c;
    auto at = log.find("Window: ");
    if (at != std::string::npos) {
        // The format must follow the logged line word for word; reading stops at the first
        // mismatch and the remaining counts keep -1.
        std::sscanf(log.c_str() + at, "Window: %ld frames, %ld painted (%ld whole), %ld presented", &c.frames,
                    &c.painted, &c.whole, &c.presented);
    }
    return c;
}

TEST(WindowBuildTest, AStillMainScreenNeitherPaintsNorPresents) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (!fs::is_directory(fs::path(BAJKOLIN_PACK) / "layouts")) GTEST_SKIP() << "the content pack is not built";
    fs::path dir = test::freshTempDir("window-still");
    fs::path script = dir / "script.txt";
    // The intro fills its bar for 4.5 s (a paint each frame); then the main screen rests.
    std::ofstream(script) << "wait 6\nframes 60\nquit\n";
    std::string window = "SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x1024x24\" \"" +
                         std::string(BAJKOLIN_BINARY) + "\" --data \"" + (dir / "w").string() + "\" --content \"" +
                         BAJKOLIN_PACK + "\" --script \"" + script.string() + "\" > /dev/null 2> \"" +
                         (dir / "err.txt").string() + "\"";
    ASSERT_EQ(std::system(window.c_str()), 0);
    std::string log = readAll(dir / "err.txt");
    WindowCounts c = windowCounts(log);
    // Six seconds at 30 frames a second plus the 60 counted ones make about 240, so 200 leaves
    // room for a slow start.
    ASSERT_GE(c.frames, 200) << log;
    // With 240 frames, at most 180 may have painted.
    EXPECT_LE(c.painted + 60, c.frames) << "the last 60 frames paint nothing";
    // 4.5 seconds at 30 frames a second would be about 135 paints; the lower bound allows for
    // dropped frames. It also proves that the counter works, since a count stuck at zero would
    // pass the check above.
    EXPECT_GE(c.painted, 100) << "the intro's bar paints as it fills";
    // The three extra presents leave room for the window being uncovered, which shows the picture
    // again without painting it.
    EXPECT_LE(c.presented, c.painted + 3) << "only paints and uncovering present";
    fs::remove_all(dir);
}

// The keyboard's ring is drawn once; resting on a control it costs the frames nothing.
TEST(WindowBuildTest, AStillFocusRingNeitherPaintsNorPresents) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (!fs::is_directory(fs::path(BAJKOLIN_PACK) / "layouts")) GTEST_SKIP() << "the content pack is not built";
    fs::path dir = test::freshTempDir("window-ring");
    fs::path script = dir / "script.txt";
    // The wait outlasts the intro, so the Tabs reach the main screen. The half second lets the
    // ring's own paint finish before the 60 still frames begin.
    std::ofstream(script) << "set DataManager.isTutorialBeenPlayed true\nset DataManager.isNewStuffPanelShownOnce true\n"
                             "set DataManager.isPresentBoxChecked true\nset DataManager.isBackgroudModeBoxChecked true\n"
                             "wait 5\nkey Tab\nkey Tab\nkey Tab\nwait 0.5\nstate Platform.focusRing\nframes 60\nquit\n";
    std::string window = "SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1280x1024x24\" \"" +
                         std::string(BAJKOLIN_BINARY) + "\" --data \"" + (dir / "w").string() + "\" --content \"" +
                         BAJKOLIN_PACK + "\" --script \"" + script.string() + "\" > \"" + (dir / "out.txt").string() +
                         "\" 2> \"" + (dir / "err.txt").string() + "\"";
    ASSERT_EQ(std::system(window.c_str()), 0);
    // `state` prints where the ring is. Without this check the test would also pass with no ring
    // on the screen at all.
    EXPECT_NE(readAll(dir / "out.txt").find("MainPanel"), std::string::npos) << "the ring is on a control";
    std::string log = readAll(dir / "err.txt");
    WindowCounts c = windowCounts(log);
    EXPECT_LE(c.painted + 60, c.frames) << "the last 60 frames paint nothing\n" << log;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk
