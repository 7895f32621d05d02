#pragma once
// The app with the test pack, stepped to the main screen; the book store is opened the way
// the main screen's book tiles open it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/book_store/BookPanel.h"
#include "app/app.h"
#include "app/driver.h"
#include "engine/scene/scene.h"
#include "support/test_engine.h"

namespace bk::test {

// What a mail program does with a link's escaped parts.
inline std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

inline AppOptions StoreOptions(const std::filesystem::path& data, int w, int h, float dpi) {
    AppOptions o;
    o.headless = true;
    o.dataDir = data;
    o.contentDir = BAJKOLIN_TEST_PACK;
    o.seed = 7;
    o.screenW = w;
    o.screenH = h;
    o.screenDpi = dpi;
    return o;
}

struct StoreRig {
    std::filesystem::path dir;
    App app;
    std::ostringstream out;
    Driver driver;
    DataManager* dm = nullptr;
    AudioDataManager* words = nullptr;
    BookPanel* store = nullptr;

    // `prepare` runs once the managers started, before the main screen is shown. The screen
    // is a phone's unless given.
    explicit StoreRig(const std::function<void(DataManager&)>& prepare = {}, int w = 1080, int h = 1920,
                      float dpi = 420)
        : dir(freshTempDir("store")), app(StoreOptions(dir / "data", w, h, dpi)), driver(app, out) {
        run("frames 2");
        Scene* scene = app.engine().scene();
        dm = scene ? scene->find<DataManager>() : nullptr;
        words = scene ? scene->find<AudioDataManager>() : nullptr;
        if (dm && prepare) prepare(*dm);
        run("wait 5");
        store = scene ? scene->find<BookPanel>() : nullptr;
        Log::takeRecent();
    }
    ~StoreRig() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool ready() const { return dm && words && store; }

    // One driver command; what it printed, without the line feed.
    std::string run(const std::string& command) {
        out.str("");
        out.clear();
        driver.execute(command);
        std::string printed = out.str();
        if (!printed.empty() && printed.back() == '\n') printed.pop_back();
        return printed;
    }
    Json query(const std::string& command) { return Json::parse(run(command)); }
    // Runs a command that must succeed silently.
    void ok(const std::string& command) { EXPECT_EQ(run(command), "") << command; }

    void open(int book) {
        ok("set DataManager.selectedStoryType 6");
        ok("set DataManager.selectedStoryId " + std::to_string(book));
        ok("call MainPanel.OnButtonClickGoToBookPanel");
    }
    void openOrderPage(int book) {
        open(book);
        ok("tap BookPanel.button_orderBook");
    }

    Json element(const std::string& target) { return query("element BookPanel." + target); }
    std::string text(const std::string& target) { return element(target).value("text", "<no text>"); }
    bool visible(const std::string& target) { return element(target).value("visible", false); }
    bool interactable(const std::string& target) { return element(target).value("interactable", false); }
    Json state(const std::string& path) { return query("state BookPanel." + path); }

    // Typing into a field of the form, as the driver's `text` does.
    void type(const std::string& field, const std::string& value) {
        ok("text BookPanel." + field + "/InputField \"" + Escape(value) + "\"");
    }
    static std::string Escape(const std::string& value) {
        std::string out;
        for (char c : value) {
            if (c == '"' || c == '\\') out += '\\';
            if (c == '\n') {
                out += "\\n";
                continue;
            }
            out += c;
        }
        return out;
    }

    // The delivery details, payment, delivery and both consents: what every order needs.
    void fillDeliveryAndChoices() {
        type("deliveryInfoHolder/Button_Input0", "Ana Horvat");
        type("deliveryInfoHolder/Button_Input1", "Ilica 1");
        type("deliveryInfoHolder/Button_Input2", "10000 Zagreb");
        type("deliveryInfoHolder/Button_Input3", "ana@example.hr");
        type("deliveryInfoHolder/Button_Input4", "091 111 2222");
        ok("tap BookPanel.paymentInfoHodler/PaymentByCod/Button_CheckBox");
        ok("tap BookPanel.deliveryOptionHolder/Option_Courier/Button_CheckBox");
        ok("tap BookPanel.termOfBussinessHolder/TOB/Button_CheckBox");
        ok("tap BookPanel.termOfBussinessHolder/GDPR/Button_CheckBox");
    }

    // The adult gate: armed after a second, passed by two fingers with the first lifted.
    void passGate() {
        ok("wait 1.1");
        ok("touch down 0 300 900");
        ok("touch down 1 700 900");
        ok("frames 2");
        ok("touch up 0");
        ok("frames 1");
        ok("touch up 1");
        ok("frames 1");
    }
    Json links() { return query("state Platform.links"); }
};

}  // namespace bk::test
