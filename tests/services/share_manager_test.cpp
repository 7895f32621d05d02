// The share sheet gets the app's picture from the cache folder, the subject and the text.
#include <fstream>
#include <sstream>

#include "main/panels_fixture.h"
#include "services/ShareManager.h"

using namespace bk;
using namespace bk::test;

namespace {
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
    auto file = platform.files.cacheDir() / "shared img.png";
    std::ofstream(file) << "an older share";
    m.app.run("call ShareManager.Share");
    m.app.run("call ShareManager.Share");
    Json shares = m.app.query("state Platform.shares");
    ASSERT_EQ(shares.size(), 2u);
    for (const Json& s : shares) {
        EXPECT_EQ(s["file"], file.string());
        EXPECT_EQ(s["subject"], "Bajkolin");
        EXPECT_EQ(s["text"], std::string(ShareManager::kText) + "https://example.org/bajkolin/preuzmi");
    }
    EXPECT_EQ(bytesOf(file), bytesOf(platform.resources.picturePath("Share/Share_picture_Bajkolin")));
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
    m.app.run("log");
    share->Share();
    platform.resources = saved;
    Json shares = m.app.query("state Platform.shares");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["file"], "");
    Json log = m.app.query("log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].get<std::string>().rfind("E Share picture", 0), 0u);
}
