// The share sheet gets the app's picture from the cache folder, the subject and the text.
#include <fstream>
#include <sstream>

#include "main/panels_fixture.h"
#include "services/ShareManager.h"

using namespace bk;
using namespace bk::test;

namespace {
// The whole file as raw bytes. A file that can't be opened gives an empty string and no error, so
// two missing files would compare equal.
std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(ShareManager, WritesThePictureIntoTheCacheAndOpensTheSheetEveryTime) {
    MainScreen m(quietShowing);
    ASSERT_TRUE(m.ready());
    Platform& platform = m.app.app->platform();
    auto file = platform.files.cacheDir() / "shared_img.png";
    // Puts other bytes at the same path first, so the comparison below shows that sharing replaces
    // an old picture. The unnamed stream closes at the end of this statement, before the first
    // share.
    std::ofstream(file) << "an older share";
    m.app.run("call ShareManager.Share");
    // The second share meets the file that the first one wrote, and must still be recorded with
    // the same file, subject and text.
    m.app.run("call ShareManager.Share");
    Json shares = m.app.query("state Platform.shares");
    ASSERT_EQ(shares.size(), 2u);
    for (const Json& s : shares) {
        EXPECT_EQ(s["file"], file.string());
        EXPECT_EQ(s["subject"], "Bajkolin");
        EXPECT_EQ(s["text"], std::string(ShareManager::kText) + "https://example.org/bajkolin/preuzmi");
    }
    EXPECT_EQ(bytesOf(file), bytesOf(platform.resources.picturePath("Share/Share_picture_Bajkolin")));
    // A PNG begins with one non-letter byte and then "PNG", hence the offset of 1. It also rules
    // out that the line above compared two empty strings.
    EXPECT_EQ(bytesOf(file).substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(Files::temporaryPathFor(file)));
}

TEST(ShareManager, WithoutItsPictureTheTextIsSharedAloneAndTheLogSaysWhy) {
    MainScreen m(quietShowing);
    ASSERT_TRUE(m.ready());
    auto* share = m.app.find<ShareManager>();
    // A pack without the picture: point the resources elsewhere for this one call.
    Platform& platform = m.app.app->platform();
    Resources saved = platform.resources;
    platform.resources = Resources(m.app.dir / "empty-pack");
    // Reads the log before the share, because the first entry of the later query is expected to be
    // the share's own error.
    m.app.run("log");
    share->Share();
    // Restored before the assertions, since a failing ASSERT would leave the test at once.
    platform.resources = saved;
    Json shares = m.app.query("state Platform.shares");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["file"], "");
    Json log = m.app.query("log");
    ASSERT_FALSE(log.empty());
    // rfind with position 0 looks only at the start, so this asks that the entry begins with this
    // text.
    EXPECT_EQ(log[0].get<std::string>().rfind("E Share picture", 0), 0u);
}

// A desk has no share sheet: the text goes to the clipboard, and the parent is told so and
// where the picture is, on the screen they shared from.
TEST(ShareManager, AtADeskTheScreenSaysWhereThePictureIsAndThatTheTextIsInTheClipboard) {
    struct Case {
        const char* what;
        bool copied;
        std::string said;
    } cases[] = {
        {"copied", true, "Tekst preporuke je kopiran u međuspremnik: zalijepite ga u poruku."},
        {"no clipboard", false, "Tekst preporuke nije bilo moguće kopirati u međuspremnik."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainScreen m(quietShowing);
        ASSERT_TRUE(m.ready());
        Platform& platform = m.app.app->platform();
        std::vector<std::string> handed;
        platform.services.actOnDesktop = true;
        // Stands in for the desk's clipboard: it keeps the text it was handed and answers with the
        // case's result, so both sentences can be tested without a real clipboard.
        platform.services.shareOnDesktop = [&](const Services::Share& s) {
            handed.push_back(s.text);
            return c.copied;
        };
        m.app.run("call ShareManager.Share");
        platform.services.actOnDesktop = false;
        ASSERT_EQ(handed.size(), 1u);
        Element* notice = m.app.app->engine().scene()->findObject("MainPanel")->find("Notice");
        ASSERT_TRUE(notice && notice->activeSelf() && notice->text);
        std::string picture = (platform.files.cacheDir() / "shared_img.png").string();
        // The sentence about the picture follows in both cases, so a failed copy must not hide
        // where the file is.
        EXPECT_EQ(notice->text->text, c.said + " Slika je spremljena u " + picture + ".");
        // The search starts at the last slash, so only the file's name is held to this and a space
        // in a folder above it doesn't matter.
        EXPECT_EQ(picture.find(' ', picture.rfind('/')), std::string::npos) << "a name without spaces";
    }
}
