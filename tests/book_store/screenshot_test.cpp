// Pictures of the book store with the real content, for judging the look. They go to
// $BAJKOLIN_SCREENSHOT_DIR when it is set (the docs folder keeps the committed ones), else to
// a temporary folder.

#include <cstdlib>

#include "engine/render/renderer.h"
#include "store_rig.h"

using bk::test::StoreRig;
namespace fs = std::filesystem;

namespace {

// Steps a frame before drawing, so what the earlier commands changed has been through an update by
// the time the picture is taken. The driver prints nothing on success, hence the empty string. No
// reference picture is compared: more than 1000 bytes only shows that something was written, and
// the look is left to a person.
void shoot(StoreRig& rig, const fs::path& file) {
    rig.ok("frames 1");
    EXPECT_EQ(rig.run("screenshot " + file.string()), "");
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_GT(fs::file_size(file), 1000u) << file;
}

// Sets the scroll position directly instead of dragging. The test uses 1 for the fields at the
// start of the form, 0.5 for its middle and 0 for the send button at its end.
void scrollOrderPage(StoreRig& rig, float position) {
    rig.store->orderPageScrollView->scroll->verticalPosition = position;
}

}  // namespace

TEST(BookStoreScreenshots, BookPagesOrderPageAndAChoiceList) {
    const char* env = std::getenv("BAJKOLIN_SCREENSHOT_DIR");
    // An empty variable counts as unset. Either way the pictures go into a book_store subfolder,
    // which has to exist before the first one is written.
    fs::path out = (env && *env ? fs::path(env) : bk::test::freshTempDir("store-shots")) / "book_store";
    fs::create_directories(out);
    {
        // The inner braces end this app and delete its data folder before the tablet's app is
        // started.
        StoreRig rig;
        ASSERT_TRUE(rig.ready());
        rig.open(0);
        shoot(rig, out / "plain_book_phone.png");
        rig.store->bookPageScrollView->scroll->verticalPosition = 0;
        shoot(rig, out / "plain_book_offers_phone.png");
        rig.ok("call BookPanel.OnClickGoToMainMenu");

        rig.open(1);
        shoot(rig, out / "personalised_book_phone.png");
        rig.ok("tap BookPanel.button_orderBook");
        shoot(rig, out / "order_empty_phone.png");
        scrollOrderPage(rig, 0);
        shoot(rig, out / "order_empty_send_disabled_phone.png");

        scrollOrderPage(rig, 1);
        rig.ok("tap BookPanel.button3_hair/Button");
        rig.ok("tap BookPanel.childrenObjectsInSv[0]");
        rig.type("dedicateToPanel/Button_DOB", "3.5.2021.");
        rig.type("dedicateToPanel/Button_ChildLastName", "Horvat");
        rig.type("dedicateToPanel/Button_InputDedicated", "Za našu Anu, s ljubavlju");
        rig.fillDeliveryAndChoices();
        rig.ok("tap BookPanel.button_Increase");
        scrollOrderPage(rig, 0.5f);
        shoot(rig, out / "order_complete_phone.png");
        scrollOrderPage(rig, 0);
        shoot(rig, out / "order_complete_send_phone.png");

        scrollOrderPage(rig, 1);
        rig.ok("tap BookPanel.button0_name/Button");
        rig.ok("text BookPanel.inputField \"lj\"");
        shoot(rig, out / "name_list_search_phone.png");
        rig.ok("call BookPanel.OnClickCloseEntityListPanel");

        rig.ok("tap BookPanel.button_SendMail");
        shoot(rig, out / "gate_phone.png");
    }
    {
        // A 9.7-inch tablet in portrait: the canvas follows the height.
        StoreRig rig({}, 1536, 2048, 264);
        ASSERT_TRUE(rig.ready());
        rig.open(2);
        rig.ok("frames 1");
        auto tablet = [&](const fs::path& file) {
            rig.ok("frames 1");
            // Draws the scene straight to a file at 768 by 1024, half the rig's 1536 by 2048 on
            // each side, so the 3:4 shape stays the same.
            EXPECT_TRUE(bk::renderSceneToPng(*rig.app.engine().scene(), rig.app.platform().resources, 768, 1024, file));
            EXPECT_TRUE(fs::exists(file)) << file;
        };
        tablet(out / "personalised_book_tablet.png");
        rig.ok("tap BookPanel.button_orderBook");
        tablet(out / "order_tablet.png");
    }
    // Only the temporary pictures are removed; a folder named by the variable keeps them.
    if (!env || !*env) fs::remove_all(out);
}
