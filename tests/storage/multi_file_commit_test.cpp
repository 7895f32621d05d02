// A change that spans stores, cut short at every step: each operation's saves are collected
// as its own transaction collects them; then their commit fails at the Nth write, fsync or
// rename (N = 1, 2, ... until it gets through), and a restart's recovery runs. The data
// folder is then exactly as before the operation or exactly as after it, never mixed.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "engine/file_calls.h"
#include "engine/log.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "player/player_rig.h"
#include "profile_form/form_rig.h"
#include "screens/main/MainPanel.h"
#include "screens/settings/ProfilePanel.h"
#include "storage/MultiFileCommit.h"
#include "storage/Preferences.h"
#include "storage/XmlManager.h"
#include "support/app_fixture.h"
#include "support/failing_calls.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::string>;

// Takes the regular files directly in the folder, temporaries and the commit record among them,
// since nothing is filtered by name. Two snapshots are equal only when both names and bytes agree,
// so a leftover file counts as a difference.
Snapshot filesOf(const fs::path& dir) {
    Snapshot out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = Files::readFile(e.path()).value_or("<unreadable>");
    return out;
}

// Puts the folder back to a snapshot. Files the snapshot does not name are removed, such as
// temporaries or a record left by an earlier cut, then each named file is written whole. Plain
// streams are used, so these writes are not among the steps counted through FileCalls.
void restore(const fs::path& dir, const Snapshot& files) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && !files.count(e.path().filename().string())) fs::remove(e.path());
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
}

using test::FailingCalls;

// What one operation saves, as its transaction would commit it.
struct Captured {
    fs::path dir;
    Snapshot before, after;
    // The collected writes, not yet committed. Copies of Captured share this one object, so
    // whoever commits must first copy the MultiFileCommit itself, as capture() and the loop over
    // the cuts do.
    std::shared_ptr<MultiFileCommit> commit;
};

// Passes writes made through Files on to a commit and answers from the same commit what is pending
// for a path. It holds only a reference, so the commit must outlive it.
class Collect final : public WriteCollector {
public:
    explicit Collect(MultiFileCommit& c) : c_(c) {}
    bool collect(const fs::path& p, std::string_view b) override { return c_.add(p, b); }
    const std::string* pending(const fs::path& p) const override { return c_.pending(p); }

private:
    MultiFileCommit& c_;
};

// Runs the operation with its writes gathered in a commit, then commits a copy to learn what the
// folder holds afterwards. The folder is left in that after state, so a cut must begin with
// restore().
Captured capture(const Files& files, const std::function<void()>& operation) {
    const fs::path dir = files.dataDir();
    Captured c{dir, filesOf(dir), {}, std::make_shared<MultiFileCommit>(dir)};
    Collect collect(*c.commit);
    files.collectWritesInto(&collect);
    operation();
    // The collector is a local object, so Files must let go of it before this function returns.
    files.collectWritesInto(nullptr);
    MultiFileCommit once = *c.commit;
    EXPECT_TRUE(once.commit());
    c.after = filesOf(dir);
    return c;
}

std::string favoriteRecord(int storyId, int type, int profile) {
    return "  <record>\n    <StoryTrackName>x</StoryTrackName>\n    <StoryId>" + std::to_string(storyId) +
           "</StoryId>\n    <StoryType>" + std::to_string(type) + "</StoryType>\n    <PersonalizedProfileIndex>" +
           std::to_string(profile) + "</PersonalizedProfileIndex>\n  </record>\n";
}

// Three children with a personalised favourite each, the third one active, as at a start.
void threeChildren(test::FormRig& rig) {
    DataManager& dm = *rig.dm;
    Profile ana = dm.profiles[0], marko = ana, mia = ana;
    marko.genderType = 0;
    marko.nameIndex = 68;
    marko.jobIndex = 25;
    mia.nameIndex = 339;
    dm.profiles = {ana, marko, mia};
    rig.app.find<XmlManager>()->SaveXmlProfilesList();
    // The loop has no break, so the last story that fits is taken, and -1 stays if none does. That
    // one story then gets a heart for each of the profiles 0, 1 and 2.
    int story = -1;
    for (auto& s : dm.storyTracksPersonalizedStories)
        if (s->personalizedGenderType == 1 && s->storyNameTemp.find("placeholder") != std::string::npos) story = s->id;
    std::ofstream(rig.dataDir() / "globalFavoriteList.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data-set>\n" + favoriteRecord(0, 0, 0) +
               favoriteRecord(story, 4, 0) + favoriteRecord(story, 4, 1) + favoriteRecord(story, 4, 2) + "</data-set>\n";
    // Index 2 is set both in memory and in the preferences, so that the two agree before anything
    // is captured.
    dm.activeProfileIndex = 2;
    preferencesOf(dm).set(Pref::ActiveProfileIndex, 2);
    dm.SetDataToFavoriteStories();
    dm.SetActiveProfileIndexToPersonalizedStories();
    dm.OnChangeCurrentProfileResetGeneretedAudio();
}

// Gives the first achievement with a price in drops above 0, or nullptr if there is none. The
// pointer leads into dm.achivements and holds only while that list is not resized.
Achievement* dropAchievement(DataManager& dm) {
    for (Achievement& a : dm.achivements)
        if (a.isUnlockedWithDrop && a.dropsRequiredToUnlock > 0) return &a;
    return nullptr;
}

using Check = std::function<void(const Captured&)>;

// Sets the operation's situation up, captures it and hands it to the check while its app lives.
struct StoreOperation {
    const char* what;
    std::function<void(const Check&)> run;
};

// In each entry the preparation runs before capture(), so its writes belong to the before state.
// Only what the lambda given to capture() does is collected; a step moved into or out of that
// lambda changes what gets cut.
const StoreOperation kOperations[] = {
    {"profile confirm",
     [](const Check& check) {
         test::FormRig rig;
         rig.openCreate();
         rig.tap("NewProfilePanel.chooseGenderPanel/Holder/BoyButton");
         for (int k = 0; k < 14; ++k) rig.choose(k);
         check(capture(rig.app.files(), [&] { rig.app.run("call NewProfilePanel.OnClickCreateProfileAudioData"); }));
     }},
    {"profile delete",
     [](const Check& check) {
         test::FormRig rig;
         threeChildren(rig);
         // Entry 1 stands before the active entry 2, so the delete also shifts the place of the
         // active child, from 2 to 1.
         rig.openEdit(1);
         check(capture(rig.app.files(), [&] { rig.app.run("call NewProfilePanel.OnClickDeleteProfile"); }));
     }},
    {"making a profile active",
     [](const Check& check) {
         test::FormRig rig;
         threeChildren(rig);
         auto* settings = rig.app.find<ProfilePanel>();
         settings->element().setActive(true);
         rig.app.run("frames 1");
         settings->buttonIndexOnCLick = 1;
         check(capture(rig.app.files(), [&] { settings->OnClickSetActiveProfileIndex(); }));
     }},
    {"achievement claim with drops",
     [](const Check& check) {
         test::AppFixture app;
         app.run("wait 5");
         DataManager& dm = *app.find<DataManager>();
         Achievement* a = dropAchievement(dm);
         // The price plus 3, so that the claim can be paid: a price of 10 gives 13 drops. The
         // preference gets the same number, which puts it into the before state too.
         dm.storyPoints = a->dropsRequiredToUnlock + 3;
         preferencesOf(dm).set(Pref::Points, dm.storyPoints);
         check(capture(app.files(), [&] { app.find<AchievementManager>()->ActivateAchivement(*a); }));
     }},
    {"share reward",
     [](const Check& check) {
         test::AppFixture app;
         app.run("wait 5");
         check(capture(app.files(), [&] { app.run("call MainPanel.ProcessShare"); }));
     }},
    {"a listen with its drop and counter",
     [](const Check& check) {
         test::PlayerRig rig;
         rig.open(StoryTypesEnum::ClassicStories, 0);
         // One capture spans the listen from the button to the end of the clip, so saves made at
         // different moments land in a single commit.
         check(capture(rig.app().platform().files, [&] {
             rig.panel().OnClickYellowPlayButton();
             rig.runToEndOfClip();
         }));
     }},
    {"a heart given in a list",
     [](const Check& check) {
         test::AppFixture app;
         app.run("wait 5");
         app.run("set DataManager.selectedStoryType 0");
         app.run("set DataManager.selectedStoryId 2");
         check(capture(app.files(), [&] { app.run("call MainPanel.OnClickSetStoryFavorited"); }));
     }},
};

}  // namespace

TEST(MultiFileCommit, EveryChangeAcrossStoresCutShortAtAnyStepIsAllOldOrAllNewAfterARestart) {
    Log::setEcho(false);
    for (const StoreOperation& op : kOperations) {
        SCOPED_TRACE(op.what);
        op.run([&](const Captured& captured) {
        // A copy, because c.before[name] below needs a map that is not const.
        Captured c = captured;
        int changedFiles = 0;
        // Counts files that are new or hold other bytes: before {a: 1, b: 1} and after {a: 2, b:
        // 1, c: 1} gives 2. A file the operation removed is not counted.
        for (const auto& [name, bytes] : c.after) changedFiles += c.before.count(name) == 0 || c.before[name] != bytes;
        if (std::string(op.what) != "share reward") EXPECT_GE(changedFiles, 2) << "not a change across stores";
        int cuts = 0, mixed = 0;
        for (int n = 1; n < 200; ++n) {
            restore(c.dir, c.before);
            MultiFileCommit commit = *c.commit;
            FailingCalls failing(n);
            FileCalls::install(&failing);
            bool committed = commit.commit();
            // The failing calls are taken out before recover(), so that the recovery works with
            // the ordinary ones, as a new start would.
            FileCalls::install(nullptr);
            MultiFileCommit::recover(c.dir);  // the next start
            Snapshot now = filesOf(c.dir);
            bool old = now == c.before, fresh = now == c.after;
            mixed += !old && !fresh;
            EXPECT_TRUE(old || fresh) << "mixed stores after a cut at step " << n;
            // A commit that says it is done has put the change there.
            if (committed) {
                EXPECT_TRUE(fresh) << "reported done after a cut at step " << n;
            }
            // Fewer calls than n means that the failure was never reached and the commit ran
            // through, so this round is no cut. A commit of 8 calls is cut at n = 1 to 8, leaves
            // the loop at n = 9 and gives cuts = 8.
            if (failing.calls() < n) break;
            ++cuts;
        }
        EXPECT_EQ(mixed, 0);
        EXPECT_GE(cuts, 3 * changedFiles) << "each file makes at least a write, an fsync and a rename";
        std::cout << "[ figures  ] " << op.what << ": " << changedFiles << " files, " << cuts
                  << " cuts, " << mixed << " mixed\n";
        });
    }
    Log::setEcho(true);
}

// A record whose temporaries are not all whole is dropped: every old file stays. One that is
// whole is finished, also when some of its renames were done before the kill.
TEST(MultiFileCommit, RecoveryFinishesAWholeRecordAndDropsAnIncompleteOne) {
    // Every rename after the record's own fails: the commit stops with its record in place.
    struct RenamesFailAfterRecord final : FileCalls {
        int renames = 0;
        int rename(const char* from, const char* to) override {
            // The first rename puts the record in place and passes; later ones fail. The comma
            // expression sets errno to EIO and then yields -1. Writes and fsyncs are not
            // overridden, so the temporaries are complete when the commit stops.
            if (++renames > 1) return errno = EIO, -1;
            return FileCalls::rename(from, to);
        }
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        bool finished;
    };
    // A missing temporary does not by itself drop a record. After one rename it is gone because
    // its bytes are already under the final name, and recovery goes on; in the fourth case the
    // final name still holds the old bytes, so the change cannot be completed.
    const Case cases[] = {
        {"killed after the record", [](const fs::path&) {}, true},
        {"killed after one rename", [](const fs::path& d) { fs::rename(Files::temporaryPathFor(d / "classicStoriesXml.xml"), d / "classicStoriesXml.xml"); },
         true},
        {"a temporary cut short", [](const fs::path& d) { fs::resize_file(Files::temporaryPathFor(d / "worldStoriesXml.xml"), 2); },
         false},
        {"a temporary missing", [](const fs::path& d) { fs::remove(Files::temporaryPathFor(d / "worldStoriesXml.xml")); }, false},
        {"a record cut short",
         [](const fs::path& d) { fs::resize_file(d / MultiFileCommit::kRecordName, 20); }, false},
    };
    Log::setEcho(false);
    auto dir = test::freshTempDir("commit");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        restore(dir, {{"classicStoriesXml.xml", "old a"}, {"worldStoriesXml.xml", "old b"}});
        MultiFileCommit commit(dir);
        commit.add(dir / "classicStoriesXml.xml", "new a");
        commit.add(dir / "worldStoriesXml.xml", "new b");
        RenamesFailAfterRecord failing;
        FileCalls::install(&failing);
        // The commit reports failure although its record is in place. From here recover() settles
        // the outcome, and in the first two cases it still brings in the new files.
        EXPECT_FALSE(commit.commit());
        FileCalls::install(nullptr);
        ASSERT_TRUE(fs::exists(dir / MultiFileCommit::kRecordName));
        k.damage(dir);
        MultiFileCommit::recover(dir);
        Snapshot now = filesOf(dir);
        // A dropped record may be kept under this name, which is not part of the stores compared
        // here. The erase does nothing when there is no such file.
        now.erase(std::string(MultiFileCommit::kRecordName) + ".bad");
        Snapshot expected = k.finished ? Snapshot{{"classicStoriesXml.xml", "new a"}, {"worldStoriesXml.xml", "new b"}}
                                       : Snapshot{{"classicStoriesXml.xml", "old a"}, {"worldStoriesXml.xml", "old b"}};
        // A temporary that the record no longer names is left for the start's clean-up.
        std::erase_if(now, [](const auto& f) { return fs::path(f.first).extension() == ".tmp"; });
        EXPECT_EQ(now, expected);
        // Finished or dropped, the record must be gone, or the next start would find it and act on
        // it again.
        EXPECT_FALSE(fs::exists(dir / MultiFileCommit::kRecordName));
    }
    Log::setEcho(true);
    fs::remove_all(dir);
}
