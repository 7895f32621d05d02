// The story-state, profiles and favourites file layouts, byte for byte, and their reading.

#include <gtest/gtest.h>

#include "storage/StateXml.h"

using namespace bk;
using namespace bk::statexml;

namespace {

// Sets the four members that the story-state file carries. id, storyType and
// personalizedProfileIndex keep their defaults, so the favourites test fills them in afterwards
// where it needs other values.
StoryTrackPtr story(std::string name, int listened, bool favorited, bool clicked) {
    auto s = std::make_shared<StoryTrack>();
    s->storyName = std::move(name);
    s->timeStoryListened = listened;
    s->isStoryFavorited = favorited;
    s->isClickedOnOnce = clicked;
    return s;
}

// Builds a separate object per slot rather than n copies of one shared pointer; otherwise applying
// a record to one story would change its neighbours too. Starting from 0 and false lets a test
// tell a value that came from a record from one left alone.
std::vector<StoryTrackPtr> blankStories(std::size_t n) {
    std::vector<StoryTrackPtr> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(story("x", 0, false, false));
    return out;
}

// Holds the declaration and the opening root tag but not the closing one, so a test appends its
// records and then "</data-set>". It is a plain pointer, hence the std::string(kHead) wrapping
// before a literal can be added with +.
const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";

}  // namespace

TEST(StoryStateFile, LayoutIsExactWithAndWithoutTheFavouriteLine) {
    std::vector<StoryTrackPtr> stories = {story("Crvenkapica", 3, true, true),
                                          story("Ivica i Marica", 0, false, false)};
    // Booleans are written with a capital first letter, as True and False, although the reader
    // accepts other letter case.
    EXPECT_EQ(writeStoryState(stories, true),
              std::string(kHead) +
                  "  <record>\n"
                  "    <StoryTrackName>Crvenkapica</StoryTrackName>\n"
                  "    <IsStoryFavorited>True</IsStoryFavorited>\n"
                  "    <TimeListened>3</TimeListened>\n"
                  "    <isClickedOnOnce>True</isClickedOnOnce>\n"
                  "  </record>\n"
                  "  <record>\n"
                  "    <StoryTrackName>Ivica i Marica</StoryTrackName>\n"
                  "    <IsStoryFavorited>False</IsStoryFavorited>\n"
                  "    <TimeListened>0</TimeListened>\n"
                  "    <isClickedOnOnce>False</isClickedOnOnce>\n"
                  "  </record>\n"
                  "</data-set>\n");
    // With the second argument false the IsStoryFavorited line is left out entirely, not written
    // as False: this story is favourited and the file says nothing of it.
    EXPECT_EQ(writeStoryState({story("Ana i zmaj", 2, true, false)}, false),
              std::string(kHead) +
                  "  <record>\n"
                  "    <StoryTrackName>Ana i zmaj</StoryTrackName>\n"
                  "    <TimeListened>2</TimeListened>\n"
                  "    <isClickedOnOnce>False</isClickedOnOnce>\n"
                  "  </record>\n"
                  "</data-set>\n");
    // No stories still gives a well-formed file, since the root element is opened and closed
    // around nothing.
    EXPECT_EQ(writeStoryState({}, true), std::string(kHead) + "</data-set>\n");
}

TEST(StoryStateFile, RoundTripGivesTheSameBytesAndValues) {
    for (bool withFavorite : {true, false}) {
        // The first name mixes non-ASCII letters with &, < and >, so it has to survive escaping,
        // and the third is empty, so an empty element must come out the same on the second write.
        std::vector<StoryTrackPtr> stories = {story("Š&č <1>", 7, true, true), story("b", 0, false, true),
                                              story("", 12345, true, false)};
        std::string bytes = writeStoryState(stories, withFavorite);
        std::string error;
        auto records = readStoryState(bytes, withFavorite, error);
        ASSERT_TRUE(records) << error;
        auto back = blankStories(3);
        for (auto& s : back) s->storyName = "";
        // Names are copied over by hand because the byte comparison below includes StoryTrackName;
        // this way it does not depend on applyStoryState restoring titles.
        for (std::size_t i = 0; i < 3; ++i) back[i]->storyName = stories[i]->storyName;
        applyStoryState(*records, back);
        // This holds even without the favourite line: the restored stories have then lost their
        // mark, but the writer omits that line both times, so the bytes agree.
        EXPECT_EQ(writeStoryState(back, withFavorite), bytes);
        EXPECT_EQ(back[2]->timeStoryListened, 12345);
        // Story 0 was favourited at the start. With the line written the mark comes back as true;
        // without it the blank story's false stays, so the expected value equals withFavorite
        // itself.
        EXPECT_EQ(back[0]->isStoryFavorited, withFavorite);
    }
}

TEST(StoryStateFile, ReadingIsTolerant) {
    struct Case {
        const char* what;
        const char* record;
        bool favorited;
        int listened;
        bool clicked;
    };
    // An expected 0 or false means the blank story's value was left untouched. In the
    // extra-elements case TimeListened occurs as 5 and again as 99 inside Extra; the result 5
    // shows that a nested element does not count as the record's own. Negative counts such as -1
    // are taken as they are, and "yes" is not a boolean.
    const Case cases[] = {
        {"letter case of booleans", "<IsStoryFavorited>TRUE</IsStoryFavorited><TimeListened>2</TimeListened><isClickedOnOnce>true</isClickedOnOnce>", true, 2, true},
        {"white space around values", "<IsStoryFavorited>\n  True \n</IsStoryFavorited><TimeListened> +4 </TimeListened><isClickedOnOnce> fAlSe</isClickedOnOnce>", true, 4, false},
        {"extra elements of an older version", "<Old>1</Old><StoryTrackName>x</StoryTrackName><TimeListened>5</TimeListened><Extra><TimeListened>99</TimeListened></Extra>", false, 5, false},
        {"missing elements keep values", "<TimeListened>-1</TimeListened>", false, -1, false},
        {"element names are case-sensitive", "<timelistened>8</timelistened><IsClickedOnOnce>True</IsClickedOnOnce>", false, 0, false},
        {"unconvertible values are skipped", "<TimeListened>lots</TimeListened><IsStoryFavorited>yes</IsStoryFavorited>", false, 0, false},
    };
    for (const Case& c : cases) {
        // The record is joined without line breaks or indentation, so the reader cannot depend on
        // the writer's layout.
        std::string text = std::string(kHead) + "<record>" + c.record + "</record></data-set>";
        std::string error;
        auto records = readStoryState(text, true, error);
        // The assertion must come before *records is used, because a rejected text yields no value
        // to dereference. It also ends the test at the first unreadable case.
        ASSERT_TRUE(records) << c.what << ": " << error;
        auto stories = blankStories(1);
        applyStoryState(*records, stories);
        EXPECT_EQ(stories[0]->isStoryFavorited, c.favorited) << c.what;
        EXPECT_EQ(stories[0]->timeStoryListened, c.listened) << c.what;
        EXPECT_EQ(stories[0]->isClickedOnOnce, c.clicked) << c.what;
    }
}

TEST(StoryStateFile, RecordsMatchByPositionWhereverTheyStand) {
    // The first record sits one level deeper, inside group, yet counts as number one: position
    // follows document order and not depth, so the times 1, 2 and 3 go to stories 0, 1 and 2.
    std::string text = std::string(kHead) +
                       "<group><record><TimeListened>1</TimeListened></record></group>"
                       "<record><TimeListened>2</TimeListened></record>"
                       "<record><TimeListened>3</TimeListened></record></data-set>";
    std::string error;
    auto records = readStoryState(text, true, error);
    ASSERT_TRUE(records);
    auto two = blankStories(2);  // more records than stories: the extra one is ignored
    applyStoryState(*records, two);
    EXPECT_EQ(two[0]->timeStoryListened, 1);
    EXPECT_EQ(two[1]->timeStoryListened, 2);
    auto four = blankStories(4);  // more stories than records: the rest keep their values
    // A 9 instead of the blank 0 makes it visible whether the fourth story, which has no record,
    // is left alone or reset.
    four[3]->timeStoryListened = 9;
    applyStoryState(*records, four);
    EXPECT_EQ(four[2]->timeStoryListened, 3);
    EXPECT_EQ(four[3]->timeStoryListened, 9);
}

TEST(StoryStateFile, PersonalizedFileIgnoresAFavouriteMark) {
    std::string text = std::string(kHead) +
                       "<record><IsStoryFavorited>True</IsStoryFavorited></record></data-set>";
    std::string error;
    // The flag passed here mirrors the one given to the writer. With false the element is ignored
    // instead of being an error, so the read succeeds and the story keeps its false.
    auto records = readStoryState(text, false, error);
    ASSERT_TRUE(records);
    auto stories = blankStories(1);
    applyStoryState(*records, stories);
    EXPECT_FALSE(stories[0]->isStoryFavorited);
}

TEST(StateFiles, UnreadableTextsAreRejectedByEveryReader) {
    std::string good = writeStoryState({story("a", 1, true, true)}, true);
    struct Case {
        const char* what;
        std::string text;
    };
    // The truncated text stops before the closing root tag, so its elements stay open. The
    // wrong-root text is well-formed and even contains a usable record, which shows that the
    // root's name alone is enough for a refusal.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", "\x01\x02 not xml at all {]"},
        {"wrong root", "<?xml version=\"1.0\"?>\n<profiles><record><TimeListened>1</TimeListened></record></profiles>\n"},
        {"declaration only", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readStoryState(c.text, true, error)) << c.what;
        // Checked straight after the story-state read, because the two calls below are given the
        // same string and could change it.
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(readProfiles(c.text, error)) << c.what;
        EXPECT_FALSE(readFavorites(c.text, error)) << c.what;
    }
}

TEST(ProfilesFile, LayoutAndRoundTrip) {
    // Apart from gender and hair, which are both 1, the fields hold different numbers, so two that
    // were swapped in writing would show up in the expected text.
    Profile a;
    a.genderType = 1;
    a.nameIndex = 405;
    a.hairIndex = 1;
    a.happyThoughtIndex = 2;
    a.sportIndex = 3;
    a.toyIndex = 4;
    a.foodIndex = 5;
    a.momIndex = 390;
    a.dadIndex = 234;
    a.friendNameIndex = 403;
    a.secondFriendNameIndex = 409;
    a.loveInterestIndex = 54;
    a.loveInterestHairIndex = 6;
    a.jobIndex = 7;
    a.eyeColorIndex = 8;
    // Sets just one field, so the round trip also covers a profile whose other members are at
    // their defaults.
    Profile b;
    b.nameIndex = 12;
    std::string bytes = writeProfiles({a, b});
    // The element names mostly follow the members, but eyeColorIndex is stored as EyeColor,
    // without the Index ending. Renaming it to match would break reading of existing files.
    std::string expectA =
        "  <record>\n"
        "    <GenderType>1</GenderType>\n"
        "    <NameIndex>405</NameIndex>\n"
        "    <HairIndex>1</HairIndex>\n"
        "    <HappyThoughtIndex>2</HappyThoughtIndex>\n"
        "    <SportIndex>3</SportIndex>\n"
        "    <ToyIndex>4</ToyIndex>\n"
        "    <FoodIndex>5</FoodIndex>\n"
        "    <MomIndex>390</MomIndex>\n"
        "    <DadIndex>234</DadIndex>\n"
        "    <FriendNameIndex>403</FriendNameIndex>\n"
        "    <SecondFriendNameIndex>409</SecondFriendNameIndex>\n"
        "    <LoveInterestIndex>54</LoveInterestIndex>\n"
        "    <LoveInterestHairIndex>6</LoveInterestHairIndex>\n"
        "    <JobIndex>7</JobIndex>\n"
        "    <EyeColor>8</EyeColor>\n"
        "  </record>\n";
    // Compares the file up to the end of the first record; the second profile is checked below by
    // reading it back and by writing the list again.
    EXPECT_EQ(bytes.substr(0, std::string(kHead).size() + expectA.size()), std::string(kHead) + expectA);
    // The closing tag has 11 characters and the line feed makes 12, hence the length cut from the
    // end.
    EXPECT_EQ(bytes.substr(bytes.size() - 12), "</data-set>\n");
    std::string error;
    auto back = readProfiles(bytes, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0], a);
    EXPECT_EQ((*back)[1], b);
    EXPECT_EQ(writeProfiles(*back), bytes);
}

TEST(ProfilesFile, MissingElementIsZeroAndABadValueRejectsTheWholeFile) {
    std::string error;
    // Gender and name are both present, so the record is kept; the remaining fields, eye colour
    // among them, come out as 0.
    auto p = readProfiles(std::string(kHead) + "<record><GenderType>1</GenderType><NameIndex> 300 </NameIndex></record></data-set>", error);
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)[0].genderType, 1);
    EXPECT_EQ((*p)[0].nameIndex, 300);
    EXPECT_EQ((*p)[0].eyeColorIndex, 0);
    // The first record is good, but the x in the second makes the whole read fail. This is
    // stricter than the story state, which skips the bad value, and the favourites, which drop
    // just that record.
    EXPECT_FALSE(readProfiles(std::string(kHead) + "<record><NameIndex>3</NameIndex></record><record><NameIndex>x</NameIndex></record></data-set>", error));
}

TEST(FavoritesFile, LayoutRoundTripAndEscapedTitles) {
    auto classic = story("Crvenkapica", 0, true, false);
    classic->id = 3;
    auto bible = story("Noa", 0, true, false);
    bible->id = 1;
    bible->storyType = 6;
    auto pers = story("Ana & Iva <3>", 0, true, false);
    pers->id = 2;
    pers->storyType = 4;
    pers->personalizedProfileIndex = 1;
    std::string bytes = writeFavorites({classic, bible, pers});
    EXPECT_EQ(bytes, std::string(kHead) +
                         "  <record>\n"
                         "    <StoryTrackName>Crvenkapica</StoryTrackName>\n"
                         "    <StoryId>3</StoryId>\n"
                         "    <StoryType>0</StoryType>\n"
                         "    <PersonalizedProfileIndex>0</PersonalizedProfileIndex>\n"
                         "  </record>\n"
                         "  <record>\n"
                         "    <StoryTrackName>Noa</StoryTrackName>\n"
                         "    <StoryId>1</StoryId>\n"
                         "    <StoryType>6</StoryType>\n"
                         "    <PersonalizedProfileIndex>0</PersonalizedProfileIndex>\n"
                         "  </record>\n"
                         "  <record>\n"
                         "    <StoryTrackName>Ana &amp; Iva &lt;3&gt;</StoryTrackName>\n"
                         "    <StoryId>2</StoryId>\n"
                         "    <StoryType>4</StoryType>\n"
                         "    <PersonalizedProfileIndex>1</PersonalizedProfileIndex>\n"
                         "  </record>\n"
                         "</data-set>\n");
    std::string error;
    auto records = readFavorites(bytes, error);
    ASSERT_TRUE(records) << error;
    // The initialiser order is profile index, story id, story type, unlike the order in the file.
    // The personalized story with id 2, type 4 and profile 1 therefore reads as {1, 2, 4}.
    std::vector<FavoriteList> expected = {{0, 3, 0}, {0, 1, 6}, {1, 2, 4}};
    EXPECT_EQ(*records, expected);
}

TEST(FavoritesFile, TitleIsIgnoredAndADamagedRecordCostsOnlyItself) {
    std::string error;
    auto records = readFavorites(std::string(kHead) +
                                     "<record><StoryTrackName>Drugo ime</StoryTrackName><StoryId>2</StoryId><StoryType>1</StoryType></record>"
                                     "<record><StoryId>two</StoryId><StoryType>0</StoryType></record>"
                                     "<record><StoryType>7</StoryType><StoryId>1</StoryId></record></data-set>",
                                 error);
    ASSERT_TRUE(records);
    // Three records give two entries: "two" is no number, so the middle one is dropped. The last
    // one lists its type before its id and still becomes {0, 1, 7}, so element order within a
    // record is free.
    std::vector<FavoriteList> expected = {{0, 2, 1}, {0, 1, 7}};
    EXPECT_EQ(*records, expected);
}

TEST(ProfilesAndFavouritesFiles, ReadingIsTolerant) {
    struct Case {
        const char* what;
        const char* record;
        int first;   // GenderType / StoryId
        int second;  // NameIndex / StoryType
    };
    // A gender of 0 that is written out counts as present, so those records are kept. Where
    // NameIndex is repeated, 4 and then 5 gives 5, while the 9 nested in Old is passed over and
    // leaves 4.
    const Case profiles[] = {
        {"white space and a sign around values", "<GenderType>\n 1 </GenderType><NameIndex> +300\t</NameIndex>", 1, 300},
        {"extra elements are ignored", "<Nickname>Bo</Nickname><GenderType>1</GenderType><Old><NameIndex>9</NameIndex></Old><NameIndex>4</NameIndex>", 1, 4},
        {"missing elements other than gender and name are 0", "<NameIndex>7</NameIndex><GenderType>0</GenderType>", 0, 7},
        {"later element wins", "<GenderType>0</GenderType><NameIndex>4</NameIndex><NameIndex>5</NameIndex>", 0, 5},
    };
    for (const Case& c : profiles) {
        std::string error;
        auto back = readProfiles(std::string(kHead) + "<record>" + c.record + "</record></data-set>", error);
        ASSERT_TRUE(back) << c.what << ": " << error;
        ASSERT_EQ(back->size(), 1u) << c.what;
        EXPECT_EQ((*back)[0].genderType, c.first) << c.what;
        EXPECT_EQ((*back)[0].nameIndex, c.second) << c.what;
    }
    // In the last case id 0 and type 0 are both written out, which makes a valid favourite; zero
    // is not treated as missing.
    const Case favorites[] = {
        {"white space and a sign around values", "<StoryId> 3\n</StoryId><StoryType>\t+6 </StoryType>", 3, 6},
        {"extra elements are ignored", "<Extra>1</Extra><StoryId>2</StoryId><Inner><StoryType>9</StoryType></Inner><StoryType>1</StoryType>", 2, 1},
        {"a missing profile index is 0", "<StoryTrackName>Samo ime</StoryTrackName><StoryType>0</StoryType><StoryId>0</StoryId>", 0, 0},
    };
    for (const Case& c : favorites) {
        std::string error;
        auto back = readFavorites(std::string(kHead) + "<record>" + c.record + "</record></data-set>", error);
        ASSERT_TRUE(back) << c.what << ": " << error;
        ASSERT_EQ(back->size(), 1u) << c.what;
        EXPECT_EQ((*back)[0].storyId, c.first) << c.what;
        EXPECT_EQ((*back)[0].storyType, c.second) << c.what;
        EXPECT_EQ((*back)[0].profileId, 0) << c.what;
    }
}

TEST(ProfilesAndFavouritesFiles, EmptyListsAreJustTheFrame) {
    // Reading this frame must succeed with an empty list, which callers can tell apart from a
    // rejected file, where no list is returned.
    std::string frame = std::string(kHead) + "</data-set>\n";
    EXPECT_EQ(writeProfiles({}), frame);
    EXPECT_EQ(writeFavorites({}), frame);
    std::string error;
    EXPECT_TRUE(readProfiles(frame, error)->empty());
    EXPECT_TRUE(readFavorites(frame, error)->empty());
}

TEST(ProfilesAndFavouritesFiles, RecordsWithoutTheirIdentifyingFieldsAreSkippedAndRepeatsLoadOnce) {
    const std::string wrongShape = "<record><Unknown>1</Unknown></record>";
    std::string error;
    std::vector<std::string> skipped;
    // Of the three records just the middle one has both gender and name. The other two are left
    // out and add one entry each to skipped, giving 2, and the read as a whole still succeeds.
    auto profiles = readProfiles(std::string(kHead) + wrongShape +
                                     "<record><GenderType>1</GenderType><NameIndex>4</NameIndex></record>"
                                     "<record><NameIndex>5</NameIndex></record></data-set>",
                                 error, &skipped);
    ASSERT_TRUE(profiles) << error;
    ASSERT_EQ(profiles->size(), 1u) << "no all-zero profile is made of a record without gender and name";
    EXPECT_EQ((*profiles)[0].nameIndex, 4);
    EXPECT_EQ(skipped.size(), 2u);

    // Emptied so that the count at the end covers the favourites read alone.
    skipped.clear();
    const std::string one = "<record><StoryId>3</StoryId><StoryType>0</StoryType></record>";
    // Six records go in. The wrong shape and the one lacking StoryType are skipped, which makes 2.
    // The record called one appears three times, the last after a different entry, and loads once
    // without being counted as skipped. The same id and type with profile 1 is a separate
    // favourite, so two entries remain in order of first appearance.
    auto favorites = readFavorites(std::string(kHead) + wrongShape + one + one +
                                       "<record><StoryId>3</StoryId></record>"
                                       "<record><StoryId>3</StoryId><StoryType>0</StoryType><PersonalizedProfileIndex>1</PersonalizedProfileIndex></record>" +
                                       one + "</data-set>",
                                   error, &skipped);
    ASSERT_TRUE(favorites) << error;
    std::vector<FavoriteList> expected = {{0, 3, 0}, {1, 3, 0}};
    EXPECT_EQ(*favorites, expected) << "classic story 0 is no favourite; the repeats load once";
    EXPECT_EQ(skipped.size(), 2u);
}

TEST(StateFiles, DeepOrHugeFilesAreUnreadableWithoutRecursion) {
    std::string deep = std::string(kHead);
    // 400,000 open elements would exhaust the stack of a reader that calls itself per level, so
    // the refusal has to come without such recursion.
    for (int i = 0; i < 400000; ++i) deep += "<record>";
    for (int i = 0; i < 400000; ++i) deep += "</record>";
    deep += "</data-set>\n";
    // The opposite shape: hardly any nesting, but a comment of 5,242,880 characters, so size alone
    // must be the reason for refusal.
    std::string huge = std::string(kHead) + "<!--" + std::string(5u << 20, 'x') + "--></data-set>\n";
    for (const std::string* text : {&deep, &huge}) {
        std::string error;
        EXPECT_FALSE(readStoryState(*text, true, error));
        EXPECT_FALSE(readProfiles(*text, error));
        EXPECT_FALSE(readFavorites(*text, error));
        // Either message is accepted, because the deep text is also long: 400,000 pairs of 8 and 9
        // characters make about 6.8 million bytes, more than the huge one.
        EXPECT_TRUE(error.find("nested deeper") != std::string::npos || error.find("larger than") != std::string::npos) << error;
    }
    // The counterpart that must still load: root, 60 groups, record and TimeListened make 63
    // levels. A depth limit set below that would break this test.
    std::string fine = std::string(kHead);
    for (int i = 0; i < 60; ++i) fine += "<g>";
    fine += "<record><TimeListened>4</TimeListened></record>";
    for (int i = 0; i < 60; ++i) fine += "</g>";
    std::string error;
    auto records = readStoryState(fine + "</data-set>", true, error);
    ASSERT_TRUE(records) << error;
    EXPECT_EQ((*records)[0].timeStoryListened, 4);
}
