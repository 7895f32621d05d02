#pragma once
// The app over the test pack, settled past its delayed start, with the profile form entered
// the way the settings screen enters it: the entry contract set, the form shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/profile_form/NewProfilePanel.h"
#include "support/app_fixture.h"

namespace bk::test {

struct FormRig {
    AppFixture app;
    DataManager* dm = nullptr;
    NewProfilePanel* form = nullptr;
    AudioDataManager* words = nullptr;

    // `settle`: run the app's delayed start (words, favourites, titles) first.
    explicit FormRig(std::filesystem::path data = {}, bool settle = true)
        : app(BAJKOLIN_TEST_PACK, 7, std::move(data)) {
        app.run("frames 2");
        if (settle) app.run("wait 5");
        dm = app.find<DataManager>();
        form = app.find<NewProfilePanel>();
        words = app.find<AudioDataManager>();
        Log::takeRecent();
    }
    bool ready() const { return dm && form && words; }

    // ---- The entry contract ----------------------------------------------------------------
    void openCreate() {
        dm->AddNewProfile(Profile{});
        dm->temporaryProfileIndex = dm->activeProfileIndex;
        dm->activeProfileIndex = static_cast<int>(dm->profiles.size()) - 1;
        dm->isEditProfile = false;
        show();
    }
    void openEdit(int index) {
        dm->isEditProfile = true;
        dm->editProfileIndex = index;
        show();
    }
    void show() {
        form->element().setActive(true);
        app.run("frames 1");
    }
    bool shown() const { return form->element().activeInHierarchy(); }

    // ---- Driving it as a finger does -------------------------------------------------------
    std::string tap(const std::string& element) { return app.run("tap " + element); }
    std::string row(int kind, const std::string& below = "Button") {
        return "NewProfilePanel.entityRows[" + std::to_string(kind) + "]" + (below.empty() ? "" : "/" + below);
    }
    std::string listRow(int position) {
        return "NewProfilePanel.childrenObjectsInSv[" + std::to_string(position) + "]";
    }
    std::string openList(int kind) { return tap(row(kind)); }
    std::string type(const std::string& text) { return app.run("text NewProfilePanel.inputField \"" + text + "\""); }

    // Position in the open list of the row showing `text`, or -1.
    int positionOf(const std::string& text) {
        auto& rows = form->childrenObjectsInSv;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (textOf(rows[i]->find("Text")) == text) return static_cast<int>(i);
        return -1;
    }
    // The first row of the open list that the gender filter offers.
    int firstVisibleRow() {
        auto& rows = form->childrenObjectsInSv;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // Opens the kind's list and taps a row (the first offered one when `text` is empty);
    // returns the chosen text.
    std::string choose(int kind, const std::string& text = "") {
        EXPECT_EQ(openList(kind), "") << "row " << kind;
        int at = text.empty() ? firstVisibleRow() : positionOf(text);
        EXPECT_GE(at, 0) << "no row " << text << " in list " << kind;
        if (at < 0) return "";
        std::string chosen = textOf(form->childrenObjectsInSv[at]->find("Text"));
        EXPECT_EQ(tap(listRow(at)), "") << "row " << at << " of list " << kind;
        return chosen;
    }
    // Texts of the rows the open list shows, in list order.
    std::vector<std::string> visibleTexts() {
        std::vector<std::string> out;
        for (Element* r : form->childrenObjectsInSv)
            if (r->activeInHierarchy()) out.push_back(textOf(r->find("Text")));
        return out;
    }

    Json element(const std::string& e) { return app.query("element " + e); }
    Json state(const std::string& path) { return app.query("state " + path); }
    bool interactable(const std::string& e) { return element(e).value("interactable", false); }
    bool visible(const std::string& e) { return element(e).value("visible", false); }
    std::string textAt(const std::string& e) { return element(e).value("text", std::string("<none>")); }

    static std::string textOf(const Element* e) { return e && e->text ? e->text->text : "<no text>"; }
    static bool logHas(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        for (const auto& line : Log::takeRecent()) out.push_back(line.text);
        return out;
    }
    std::filesystem::path dataDir() { return app.dataDir(); }
};

}  // namespace bk::test
