// A content pack with hostile files in it, through the real program: a FIFO in the place of
// a recording, a picture, a catalogue or a layout, and pictures whose header promises
// billions of pixels. The app neither hangs nor crashes; each file gets one log line.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/inspect.h"
#include "engine/platform.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

std::string chunk(const std::string& type, const std::string& data) {
    auto be = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string body = type + data;
    return be(std::uint32_t(data.size())) + body +
           be(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A real PNG of side x side black pixels, one bit each: a few hundred kilobytes on disk.
std::string pngBomb(std::uint32_t side) {
    std::string ihdr{char(side >> 24), char(side >> 16), char(side >> 8), char(side),
                     char(side >> 24), char(side >> 16), char(side >> 8), char(side), 1, 0, 0, 0, 0};
    z_stream z{};
    deflateInit(&z, 9);
    std::string row((side + 7) / 8 + 1, '\0'), out;
    std::array<unsigned char, 1 << 16> buf;
    for (std::uint32_t y = 0; y <= side; ++y) {
        bool last = y == side;
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = buf.data();
            z.avail_out = uInt(buf.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(buf.data()), buf.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", out) + chunk("IEND", "");
}

// A JPEG whose frame header says side x side (the scan after it is junk).
std::string jpegBomb(std::uint16_t side) {
    std::string s = "\xFF\xD8\xFF\xE0";
    s += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    s += std::string("\xFF\xC0\x00\x0B\x08", 5) + char(side >> 8) + char(side) + char(side >> 8) + char(side) +
         std::string("\x01\x01\x11\x00", 4);
    return s + std::string(2000, '\x55') + "\xFF\xD9";
}

// The pack as links to the test pack's files, so that one of them can be replaced.
void linkTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        fs::path place = to / fs::relative(e.path(), from);
        if (e.is_directory()) fs::create_directories(place);
        else fs::create_symlink(fs::absolute(e.path()), place);
    }
}

struct Case {
    const char* what;
    const char* file;     // in the pack
    std::string content;  // empty: a FIFO
    const char* logged;   // part of the one line about it
};

const char* kScript = R"(wait 4.6
set DataManager.isIntroOptionActive false
set DataManager.isLockScreen false
call MainPanel.TabButton0Clicked
call MainPanel.ReturnButtonIndex 0
call MainPanel.OnButtonClickGoToStoryPanel
call StoryPanel.OnClickYellowPlayButton
wait 1.5
screenshot SHOT
log
)";

}  // namespace

TEST(HostilePack, FifosAndPictureBombsInThePackNeitherHangNorCrashTheApp) {
    const Case cases[] = {
        {"a FIFO for a story recording", "audio/Stories/classic_00.opus", "", "not a regular file"},
        {"a FIFO for a cover", "pictures/Covers/classic_00.png", "", "not a regular file"},
        {"a FIFO for a catalogue", "catalogue/books.json", "", "not a regular file"},
        {"a FIFO for a layout", "layouts/power_saver.json", "", "not a regular file"},
        {"a PNG of 30000 x 30000 as a cover", "pictures/Covers/classic_00.png", pngBomb(30000), "30000 x 30000 pixels"},
        {"a JPEG header of 30000 x 30000 as a cover", "pictures/Covers/classic_00.png", jpegBomb(30000),
         "30000 x 30000 pixels"},
        // Found by fuzzing: the PNG decoder read past the end of it for ever.
        {"a PNG whose chunk runs past its end as a cover", "pictures/Covers/classic_00.png",
         bk::Files::readFile(fs::path(BAJKOLIN_SOURCE_DIR) / "fuzz/crashes/picture/png_chunk_past_end.png").value_or("?"),
         "cut short or damaged"},
    };
    fs::path root = bk::test::freshTempDir("hostile-pack");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path pack = root / "pack";
        fs::remove_all(pack);
        linkTree(BAJKOLIN_TEST_PACK, pack);
        fs::remove(pack / c.file);
        if (c.content.empty()) ASSERT_EQ(::mkfifo((pack / c.file).c_str(), 0644), 0);
        else std::ofstream(pack / c.file, std::ios::binary) << c.content;
        std::string script = kScript;
        script.replace(script.find("SHOT"), 4, (root / "shot.png").string());
        std::ofstream(root / "s.txt") << script;
        fs::remove_all(root / "data");
        std::string cmd = "timeout 30 " + std::string(BAJKOLIN_BINARY) + " --headless --content " + pack.string() +
                          " --data " + (root / "data").string() + " --script " + (root / "s.txt").string() +
                          " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 4096> buf;
        while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 124) << "hung";
        EXPECT_NE(WEXITSTATUS(status), 139) << "crashed";
        EXPECT_TRUE(fs::exists(root / "shot.png")) << out;
        bk::Json log = bk::Json::parse(out.substr(out.rfind('[')), nullptr, false);
        int lines = 0;
        std::string stem = fs::path(c.file).stem().string();
        for (const auto& line : log)
            if (line.is_string() && line.get<std::string>().find(c.logged) != std::string::npos &&
                line.get<std::string>().find(stem) != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, 1) << out.substr(0, 4000);
    }
    fs::remove_all(root);
}
