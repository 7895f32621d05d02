// The word catalogues as the app holds them after start: Croatian order, lookups by id, the
// catalogue sizes per profile field, the job repair and what the driver sees.

#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/scene/actions.h"
#include "fixture_pack.h"

namespace bk::test {
namespace {

// Checks the word catalogues, the job repair and the driver's view of them on a started AppScene.
// One FixturePack is built on first use and shared by the tests, while each test starts its own
// AppScene over it, so sorting and repair run afresh each time. Expected positions follow the
// sorted lists, whereas lookups use ids, and the two seldom agree.
FixturePack& pack() {
    static FixturePack p;
    return p;
}

// The member pointer selects which text to copy, and list order is kept, so comparing the result
// checks order as well as content.
template <class T, class F>
std::vector<std::string> texts(const std::vector<T>& list, F T::*field) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.*field);
    return out;
}

TEST(Catalogues, SortedInCroatianOrderAtStartHairAsStored) {
    AppScene app(pack().dir());
    using V = std::vector<std::string>;
    // Č, Ć, Dž, Đ, Lj, Nj, Š and Ž count as letters of their own: "Luka" comes before "Ljerka"
    // because Lj follows all of L, and "Džemal" comes after "Dario" but before "Đuro".
    EXPECT_EQ(texts(app.words->names, &Name::name),
              (V{"Cvjetko", "Čedo", "Ćiro", "Dario", "Džemal", "Đuro", "Luka", "Ljerka", "Nives", "Njegoš", "Sven",
                 "Šima", "Zvonko", "Žana"}));
    // Hair keeps its stored order; sorting would have put "Crna kosa" ahead of "Smeđa kosa".
    EXPECT_EQ(texts(app.words->hair, &Hair::description),
              (V{"Smeđa kosa", "Crna kosa", "Plava kosa", "Čupava kosa"}));
    // Plain byte order would place "Čokolada" after "Sunce", since Č starts with a higher byte in
    // UTF-8.
    EXPECT_EQ(texts(app.words->thoughts, &Thought::description), (V{"Čokolada", "Sunce"}));
    EXPECT_EQ(texts(app.words->foods, &Food::description), (V{"Palačinke", "Pizza"}));
    EXPECT_EQ(texts(app.words->sports, &Sport::description), (V{"Nogomet", "Tenis"}));
    EXPECT_EQ(texts(app.words->toys, &Toy::description), (V{"Kocke", "Lopta"}));
    EXPECT_EQ(texts(app.words->jobs, &Job::description),
              (V{"Astronaut", "Astronautkinja", "Liječnica", "Pilot", "Učiteljica", "Vatrogasac"}));
    EXPECT_EQ(texts(app.words->eyeColors, &EyeColor::description), (V{"Smeđe oči", "Zelene oči"}));
}

TEST(Catalogues, LookupsGoByIdNotPosition) {
    AppScene app(pack().dir());
    AudioDataManager& w = *app.words;
    // Stops the test here if the lookup finds nothing, because the next lines dereference the
    // result.
    ASSERT_TRUE(w.GetProfileNameObject(12));
    // Id 12 sits at position 9 of the sorted list; taking 12 as a position would give "Zvonko".
    EXPECT_EQ(w.GetProfileNameObject(12)->name, "Njegoš");
    // A name may lack a recording for one of its cases, and its clip is then null.
    EXPECT_EQ(w.GetProfileNameObject(12)->nameGenitiveAudioClip, nullptr);
    EXPECT_EQ(w.GetProfileNameObject(0)->name, "Luka");
    EXPECT_EQ(w.GetProfileNameObject(0)->nameDativeAudioClip->name(), "Words/names/0_D");
    EXPECT_EQ(w.GetHairObject(3)->description, "Čupava kosa");
    EXPECT_EQ(w.GetThoughtObject(0)->description, "Sunce");
    EXPECT_EQ(w.GetSportObject(1)->description, "Nogomet");
    EXPECT_EQ(w.GetToyObject(1)->description, "Kocke");
    EXPECT_EQ(w.GetFoodObject(0)->description, "Pizza");
    EXPECT_EQ(w.GetJobNameObject(25)->description, "Astronaut");
    // Id 7 is valid although the list has only two entries, so an id must not be checked against
    // the list size.
    EXPECT_EQ(w.GetEyeColorObject(7)->description, "Smeđe oči");
    // An unknown id gives null: 14 equals the number of names but belongs to none of them.
    EXPECT_EQ(w.GetProfileNameObject(14), nullptr);
    EXPECT_EQ(w.GetJobNameObject(2), nullptr);
    EXPECT_EQ(w.GetEyeColorObject(0), nullptr);
}

TEST(Catalogues, EntityListLengthPerProfileField) {
    AppScene app(pack().dir());
    // Several profile fields share one catalogue: the six name fields all give 14, and both hair
    // fields give 4.
    const std::vector<std::pair<EntitiesEnum, int>> cases{
        {EntitiesEnum::Name, 14},           {EntitiesEnum::MomName, 14},
        {EntitiesEnum::DadName, 14},        {EntitiesEnum::BestFriendName, 14},
        {EntitiesEnum::SecondBestFriendName, 14}, {EntitiesEnum::LoveInterestName, 14},
        {EntitiesEnum::Hair, 4},            {EntitiesEnum::LoveInterestHair, 4},
        {EntitiesEnum::HappyThought, 2},    {EntitiesEnum::FavoriteSport, 2},
        {EntitiesEnum::FavoriteToy, 2},     {EntitiesEnum::FavoriteFood, 2},
        {EntitiesEnum::JobName, 6},         {EntitiesEnum::EyeColor, 2}};
    for (auto [kind, size] : cases) {
        EXPECT_EQ(app.words->GetCurrentEntityListLenght(kind), size) << int(kind);
    }
}

TEST(JobRepair, WrongGenderJobsAreReplacedFittingAndUnknownOnesKept) {
    AppScene app(pack().dir());
    std::vector<int> jobs;
    // The repair has already run during the scene's start, so these are the repaired indexes, in
    // profile order.
    for (const auto& p : app.data->profiles) jobs.push_back(p.jobIndex);
    // girl fitting, boy fitting, boy fitting, boy with a girls' job, girl with a boys' job,
    // unknown job id, gender neither 0 nor 1
    EXPECT_EQ(jobs, (std::vector<int>{1, 26, 20, 25, 5, 99, 0}));
}

TEST(Driver, CataloguesScriptsAndOperationsAreReachable) {
    AppScene app(pack().dir());
    Scene& scene = *app.te.engine.scene();
    // Loads the active child's words directly, since no frame runs here that could bring on a
    // delayed load; the loaded checks below depend on it.
    EXPECT_TRUE(callOperation(scene, "AudioDataManager.LoadAudioData", {}));

    Inspector in = inspectorOf(*app.words);
    // Index 9 is the position in the sorted list, where "Njegoš", id 12, stands.
    Json name = in.fieldRef("names")->get()[9];
    EXPECT_EQ(name["name"], "Njegoš");
    // A missing recording reaches the driver as a JSON null, not as an object with empty fields.
    EXPECT_TRUE(name["nameGenitiveAudioClip"].is_null());
    const Json nominative = name["nameNominativeAudioClip"];
    EXPECT_EQ(nominative["name"], "Words/names/12_N");
    EXPECT_EQ(nominative["channels"], 1);
    EXPECT_EQ(nominative["frequency"], 48000);
    EXPECT_TRUE(nominative.contains("samples") && nominative.contains("length"));
    EXPECT_FALSE(nominative["loaded"].get<bool>());  // not one of profile 0's words
    EXPECT_TRUE(in.fieldRef("names")->get()[6]["nameNominativeAudioClip"]["loaded"].get<bool>());  // Luka
    const Json script = in.fieldRef("personalizedStoryTracks")->get()[1];
    EXPECT_EQ(script["name"], "pers_01");
    // The second group carries Id 3, so a group's Id is separate from its position.
    EXPECT_EQ(script["randomClips"][1]["Id"], 3);

    std::vector<CallArg> args(1);
    args[0].literal = 12;
    CallResult found = (*in.findOp("GetProfileNameObject"))(args);
    // A call reports success apart from its value, so both are checked before the value is
    // dereferenced.
    ASSERT_TRUE(found.ok && found.value);
    EXPECT_EQ((*found.value)["name"], "Njegoš");
    args[0].literal = int(EntitiesEnum::JobName);
    EXPECT_EQ(*(*in.findOp("GetCurrentEntityListLenght"))(args).value, 6);

    Inspector stories = inspectorOf(*app.stories);
    args[0].literal = 5;
    // The result is named after the script with "PERS" added: story 5 gives "pers_05PERS".
    CallResult joined = (*stories.findOp("StartAudioCombiningProcess"))(args);
    ASSERT_TRUE(joined.ok && joined.value);
    EXPECT_EQ((*joined.value)["name"], "pers_05PERS");
    // Played from the script's recordings: nothing of it is held until a player starts it.
    EXPECT_FALSE((*joined.value)["loaded"].get<bool>());
}

}  // namespace
}  // namespace bk::test
