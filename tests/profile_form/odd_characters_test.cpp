// A child's name with XML and quoting characters, in a data folder whose path has them too:
// the form shows it unchanged and everything it writes reads back byte for byte.

#include <pugixml.hpp>

#include "form_rig.h"
#include "storage/StateXml.h"

using namespace bk;
using bk::test::FormRig;
namespace fs = std::filesystem;

// The odd name goes through the picker, the saved profile, a story title and the delete panel. It
// is then read back twice: straight from the written files, and by a second start over the same
// folder.
TEST(ProfileFormSpecialText, ANameWithAmpersandAnglesAndQuotesRoundTripsByteForByte) {
    // The ready-made &amp; at the end shows a wrong number of escapes: decoded once too often, it
    // would shrink to a bare &.
    const std::string odd = "Mia & <Lu> \"Zo\" 'X' &amp;";
    fs::path base = test::freshTempDir("form-odd");
    fs::path data = base / "roditelj & <dijete> \"a\" 'b'";
    std::vector<Profile> saved;
    std::string title;
    {
        FormRig rig(data);
        ASSERT_TRUE(rig.ready());
        Name* mia = nullptr;
        for (Name& n : rig.words->names)
            if (n.name == "Mia") mia = &n;
        ASSERT_TRUE(mia);
        // Renames the entry inside the loaded word list, before the form opens, so that the picker
        // offers the odd name.
        mia->name = odd;

        rig.openCreate();
        ASSERT_EQ(rig.tap("NewProfilePanel.chooseGenderPanel/Holder/GirlButton"), "");
        EXPECT_EQ(rig.choose(0, odd), odd);
        EXPECT_EQ(rig.textAt(rig.row(0, "Button/Text")), odd);
        // Rows 1 to 13 except 3, 4 and 5 are chosen without naming an entry; row 0 already holds
        // the name.
        for (int k = 1; k < 14; ++k)
            if (k != 3 && k != 4 && k != 5) rig.choose(k);
        ASSERT_EQ(rig.tap("NewProfilePanel.confirmButton"), "");
        // Copied before the form opens again, so the comparison at the end of the block shows that
        // opening the edit form and backing out changed nothing.
        saved = rig.dm->profiles;

        // The new girl's personalised favourite carries her name into the favourites file.
        StoryTrack* story = nullptr;
        // The loop has no break, so the last matching story is the one used.
        for (auto& s : rig.dm->storyTracksPersonalizedStories)
            if (s->personalizedGenderType == 1 && s->storyNameTemp.find("placeholder") != std::string::npos) story = s.get();
        ASSERT_TRUE(story);
        title = story->storyName;
        ASSERT_NE(title.find(odd), std::string::npos) << title;
        story->isStoryFavorited = true;
        rig.dm->AddStoryTrackToFavoritesForPersonalizedStory(*story);

        rig.openEdit(1);
        EXPECT_EQ(rig.textAt(rig.row(0, "Button/Text")), odd);
        // This tap only brings up the confirmation. It is closed again below, and the profile has
        // to survive.
        ASSERT_EQ(rig.tap("NewProfilePanel.deleteButton"), "");
        EXPECT_EQ(rig.textAt("NewProfilePanel.deleteProfilePanel/Holder/Name"), odd);
        ASSERT_EQ(rig.tap("NewProfilePanel.deleteProfilePanel/Holder/Button_Close"), "");
        ASSERT_EQ(rig.tap("NewProfilePanel/Header/Column/BackButton"), "");
        EXPECT_EQ(rig.dm->profiles, saved);
    }
    auto profilesText = Files::readFile(data / "profilesList.xml");
    ASSERT_TRUE(profilesText);
    std::string error;
    // Text that cannot be parsed turns into an empty list, which differs from saved and fails here
    // with the reader's message.
    EXPECT_EQ(statexml::readProfiles(*profilesText, error).value_or(std::vector<Profile>{}), saved) << error;

    auto favorites = Files::readFile(data / "globalFavoriteList.xml");
    ASSERT_TRUE(favorites);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(favorites->data(), favorites->size()));
    std::vector<std::string> titles;
    for (auto record : doc.child("data-set").children("record")) titles.push_back(record.child("StoryTrackName").text().get());
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], title);

    // The next start finds both files where the app keeps them.
    {
        // The first rig ended with its block, so this one can only get the profiles from the
        // folder.
        FormRig again(data);
        ASSERT_TRUE(again.ready());
        EXPECT_EQ(again.dm->profiles, saved);
        EXPECT_EQ(again.dm->activeProfileIndex, 1);
        ASSERT_EQ(again.dm->storyTracksFavoriteStories.size(), 1u);
    }
    fs::remove_all(base);
}
