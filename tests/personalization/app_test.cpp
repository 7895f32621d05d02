// The managers as the app wires them on "ScriptsManager" (Main layout, test pack), through
// the automation driver.

#include <gtest/gtest.h>

#include "audio/CroatianCollation.h"
#include "support/app_fixture.h"

namespace bk::test {
namespace {

TEST(PersonalisationInTheApp, DriverReachesCataloguesRepairAndAssembly) {
    AppFixture app;
    app.run("frames 1");
    // Sorted at start in Croatian order: every name is after the one before it.
    Json names = app.query("state AudioDataManager.names");
    ASSERT_GT(names.size(), 263u);
    CroatianCollation hr;
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_LE(hr.compare(names[i - 1]["name"], names[i]["name"]), 0) << names[i]["name"];
    }
    EXPECT_EQ(app.query("call AudioDataManager.GetCurrentEntityListLenght 6"), Json(names.size()));

    Json profile = app.query("state DataManager.profiles.0");
    const int gender = profile["genderType"];
    app.run(std::string("set DataManager.profiles.0.jobIndex ") + (gender == 1 ? "25" : "5"));
    app.run("call InizializationAudioDataHelper.InitializeJobIndexes");
    EXPECT_EQ(app.query("state DataManager.profiles.0.jobIndex"), Json(gender == 1 ? 5 : 25));

    const std::string child = std::string("call AudioDataManager.GetProfileNameObject ").append(std::to_string(int(profile["nameIndex"])));
    EXPECT_FALSE(app.query(child)["nameNominativeAudioClip"]["loaded"].get<bool>());
    app.run("wait 1.1");
    EXPECT_TRUE(app.query(child)["nameNominativeAudioClip"]["loaded"].get<bool>());

    Json clip = app.query("call PersonalizedStoriesManager.StartAudioCombiningProcess 0");
    EXPECT_EQ(clip["name"], "pers_00PERS");
    EXPECT_EQ(clip["frequency"], 48000);
    EXPECT_EQ(app.query("state DataManager.storyTracksPersonalizedStories.0.audioClip"), clip);
    EXPECT_EQ(app.query("state AudioDataManager.personalizedStoryTracks.0.audioClips.1.name"),
              app.query(child)["nameNominativeAudioClip"]["name"]);
    // The words went out with the script.
    EXPECT_FALSE(app.query(child)["nameNominativeAudioClip"]["loaded"].get<bool>());
    EXPECT_EQ(app.run("call AudioDataManager.LoadNameAudioData AudioDataManager.names.0"), "");
    EXPECT_TRUE(app.query("state AudioDataManager.names.0.nameDativeAudioClip.loaded").get<bool>());
}

}  // namespace
}  // namespace bk::test
