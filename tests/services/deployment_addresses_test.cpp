// Where the app's addresses come from (the pack carries none; the build, a distributor's file
// and the user's file lay theirs over it) and what each feature shows when one is missing or
// could change what the link does: a notice where the parent meets it, never a page or a mail
// to nowhere.
#include <gtest/gtest.h>

#include "app/DeploymentSettings.h"
#include "book_store/store_rig.h"
#include "common/MailToMakers.h"
#include "common/Notices.h"
#include "engine/platform.h"
#include "services/RateUsManager.h"
#include "services/ShareManager.h"

using namespace bk;
using bk::test::StoreRig;

namespace {
namespace fs = std::filesystem;

// The base layer for both the layering test and the feature test, so an address added to that file
// fails the first test and also the "no address set" case below.
const fs::path kRealPackSettings = fs::path(BAJKOLIN_PACK) / "catalogue" / "settings.json";

// Fills each of the six address keys that the first test expects the pack to lack. The user's file
// in the tests sets only contactEmail, so the other five must still show through from here.
constexpr const char* kDistributor = R"({"contactEmail": "narudzbe@knjizara-bajka.hr",
  "termsLink": "https://knjizara-bajka.hr/uvjeti", "privacyLink": "https://knjizara-bajka.hr/privatnost",
  "giftPageLink": "https://knjizara-bajka.hr/poklon", "downloadLink": "https://knjizara-bajka.hr/bajkolin",
  "storeAddressTemplate": "https://trgovina.knjizara-bajka.hr/app?id={0}"})";

// What one run of useEveryAddress saw. The links stand in the order they were opened, and a notice
// is empty when none was showing.
struct Shown {
    std::vector<std::string> links;
    std::string orderNotice, documentNotice, rateNotice, giftNotice, shareText;
};

// The notice on that screen, taken away again so the next feature starts without one.
std::string takeNotice(StoreRig& rig, const std::string& screen) {
    rig.ok("frames 1");  // a refused link is told at the next frame
    Element* panel = rig.app.engine().scene()->findObject(screen);
    Element* notice = panel ? panel->find("Notice") : nullptr;
    // A missing panel, a hidden notice and one without text all come back as "", which is what the
    // cases expect where a feature opened its address.
    if (!notice || !notice->activeSelf() || !notice->text) return "";
    notice->setActive(false);
    return notice->text->text;
}

// Every feature that leaves the app, used once with these settings.
Shown useEveryAddress(const Json& settings) {
    // A new rig for each call, so the links collected at the end come from this one set of
    // settings.
    StoreRig rig;
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this function has to
    // return a Shown.
    EXPECT_TRUE(rig.ready());
    Platform& platform = rig.app.platform();
    // The rig has already started by now, so whatever was built from the settings at start still
    // holds the old ones. That is why RateUsManager is started again further down.
    platform.settings = settings;
    Shown shown;
    rig.openOrderPage(0);
    rig.fillDeliveryAndChoices();
    rig.ok("tap BookPanel.button_SendMail");
    rig.passGate();
    // The order's notice sits on BookPanel, so it is read before the call that goes back to the
    // main menu.
    shown.orderNotice = takeNotice(rig, "BookPanel");
    rig.ok("call BookPanel.OnClickGoToMainMenu");
    rig.ok("frames 2");

    Scene& scene = *rig.app.engine().scene();
    auto* rate = scene.find<RateUsManager>();
    rate->start();  // the store page is built from the settings at start
    rig.ok("call RateUsManager.OpenRateUsOnStores");
    // Rate and gift both report on MainPanel. Taking this one before the gift page is tried keeps
    // a leftover store notice from being read as the gift's.
    shown.rateNotice = takeNotice(rig, "MainPanel");
    rig.ok("call MainPanel.UrlGoToPresentSite");
    shown.giftNotice = takeNotice(rig, "MainPanel");
    // The text is only asked for and nothing is shared, so downloadLink is checked through this
    // string and has no entry in the expected links.
    shown.shareText = scene.find<ShareManager>()->ShareText();

    scene.findObject("ProfilePanel")->setActive(true);
    rig.ok("call ProfilePanel.OpenFirstLinkAfterParental");
    shown.documentNotice = takeNotice(rig, "ProfilePanel");
    // Cuts the query, so the cases compare only the address: a store link ending in "/app?id=..."
    // is kept up to "/app". Without a '?' find gives npos and substr keeps the whole link.
    for (const std::string& link : platform.services.links()) shown.links.push_back(link.substr(0, link.find('?')));
    return shown;
}

}  // namespace

TEST(DeploymentAddresses, ThePackShipsNoAddressAndEachLayerWinsOverTheOneBefore) {
    auto dir = test::freshTempDir("addresses");
    Files::writeFileAtomic(dir / "distributor.json", kDistributor);
    Files::writeFileAtomic(dir / "user.json", R"({"contactEmail": "mama@obitelj.hr"})");
    Json pack = loadDeploymentSettings(kRealPackSettings, std::vector<fs::path>{});
    for (const char* key : {"contactEmail", "termsLink", "privacyLink", "giftPageLink", "downloadLink",
                            "storeAddressTemplate"}) {
        EXPECT_FALSE(pack.contains(key)) << key << " ships in the pack";
    }
    // A value that must be present, so the loop above can't pass merely because nothing was
    // loaded.
    EXPECT_EQ(pack["packageIdentifier"], "hr.bajkolin.Bajkolin");
    // Later files win: contactEmail is in both and comes from user.json, termsLink is only in the
    // distributor's, and packageIdentifier is in neither and stays as the pack has it.
    Json both = loadDeploymentSettings(kRealPackSettings, {dir / "distributor.json", dir / "user.json"});
    EXPECT_EQ(both["contactEmail"], "mama@obitelj.hr") << "the user's file over the distributor's";
    EXPECT_EQ(both["termsLink"], "https://knjizara-bajka.hr/uvjeti");
    EXPECT_EQ(both["packageIdentifier"], "hr.bajkolin.Bajkolin");
    fs::remove_all(dir);
}

TEST(DeploymentAddresses, TheDistributorsFileIsFoundInTheXdgConfigFolders) {
    const char* saved = std::getenv("XDG_CONFIG_DIRS");
    // Copied because the pointer from getenv may no longer be valid once setenv or unsetenv has
    // run. Afterwards saved is only tested for null.
    std::string kept = saved ? saved : "";
    struct Case {
        const char* dirs;  // null: unset
        // In the order they are laid, the reverse of the variable's. In the third case /usr/etc
        // comes first and /opt/a last, and the relative folder is dropped.
        std::vector<fs::path> files;
    } cases[] = {
        {nullptr, {"/etc/xdg/bajkolin/settings.json"}},
        {"", {"/etc/xdg/bajkolin/settings.json"}},
        // The first folder is the most important, so it is laid over last.
        {"/opt/a:relative/b:/usr/etc", {"/usr/etc/bajkolin/settings.json", "/opt/a/bajkolin/settings.json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dirs ? c.dirs : "(unset)");
        if (c.dirs) setenv("XDG_CONFIG_DIRS", c.dirs, 1);
        else unsetenv("XDG_CONFIG_DIRS");
        EXPECT_EQ(distributorSettingsFiles(), c.files);
    }
    // Put back as it was, with unset kept apart from empty, since the variable belongs to the
    // whole test process.
    if (saved) setenv("XDG_CONFIG_DIRS", kept.c_str(), 1);
    else unsetenv("XDG_CONFIG_DIRS");
}

TEST(DeploymentAddresses, EachFeatureOpensTheAddressItIsGivenOrSaysOnScreenThatThereIsNone) {
    auto dir = test::freshTempDir("addresses");
    Files::writeFileAtomic(dir / "distributor.json", kDistributor);
    Files::writeFileAtomic(dir / "user.json", R"({"contactEmail": "mama@obitelj.hr"})");
    // The raw string needs its own "json" delimiter, because alert(1) followed by a quote would
    // end a plain one. The \n stays two characters here and becomes a line break only when the
    // JSON is parsed.
    Files::writeFileAtomic(dir / "hostile.json", R"json({"contactEmail": "narudzbe@knjizara.hr?attach=/etc/passwd",
      "termsLink": "javascript:alert(1)", "giftPageLink": "file:///etc/passwd",
      "downloadLink": "https://knjizara.hr/x\nrm -rf ~", "storeAddressTemplate": "file:///{0}"})json");
    const std::string withoutLink = ShareManager::TextWithoutLink();
    struct Case {
        const char* what;
        std::vector<fs::path> files;
        // In the order useEveryAddress visits the features: order mail, store page, gift page,
        // terms. An empty list means that nothing was opened at all.
        std::vector<std::string> links;
        // Empty means no notice. With the hostile file the order and the document say the same as
        // when no address is set, while the store and gift pages say that the link was refused.
        std::string_view order, document, rate, gift;
        std::string share;
    } cases[] = {
        {"no address set (the pack as shipped)", {}, {},
         kNoRecipientNotice, kNoDocumentNotice, kNoStorePageNotice, kNoGiftPageNotice, withoutLink},
        {"a distributor's file", {dir / "distributor.json"},
         {"mailto:narudzbe@knjizara-bajka.hr", "https://trgovina.knjizara-bajka.hr/app",
          "https://knjizara-bajka.hr/poklon", "https://knjizara-bajka.hr/uvjeti"},
         "", "", "", "", std::string(ShareManager::kText) + "https://knjizara-bajka.hr/bajkolin"},
        {"the user's file over it", {dir / "distributor.json", dir / "user.json"},
         {"mailto:mama@obitelj.hr", "https://trgovina.knjizara-bajka.hr/app", "https://knjizara-bajka.hr/poklon",
          "https://knjizara-bajka.hr/uvjeti"},
         "", "", "", "", std::string(ShareManager::kText) + "https://knjizara-bajka.hr/bajkolin"},
        {"hostile addresses", {dir / "hostile.json"}, {},
         kNoRecipientNotice, kNoDocumentNotice, kLinkRefusedNotice, kLinkRefusedNotice, withoutLink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shown shown = useEveryAddress(loadDeploymentSettings(kRealPackSettings, c.files));
        EXPECT_EQ(shown.links, c.links);
        EXPECT_EQ(shown.orderNotice, c.order);
        EXPECT_EQ(shown.documentNotice, c.document);
        EXPECT_EQ(shown.rateNotice, c.rate);
        EXPECT_EQ(shown.giftNotice, c.gift);
        EXPECT_EQ(shown.shareText, c.share);
    }
    fs::remove_all(dir);
}
