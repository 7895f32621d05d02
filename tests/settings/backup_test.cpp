// The family's backup on the options tab, as a parent uses it: past the gate a backup file
// lands in the documents folder; "Vrati iz kopije" shows what the newest one holds and brings
// it in, then the app starts again on it; a file that is not a backup is refused on screen.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backup/family_folder.h"
#include "screens/settings/BackupPanel.h"
#include "settings_rig.h"
#include "storage/BackupArchive.h"

using namespace bk;
using namespace bk::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kRow = "ProfilePanel.optionsPanel/Scroll View/Viewport/Content/OptionsHolder/Backup/";
enum { kSaved = 2, kSummary = 4, kFailed = 8 };

struct BackupRig : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("settings_backup_" + std::to_string(::getpid()));
    fs::path docs = root / "Dokumenti", data = root / "data";
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(docs);
        writeFamily(data);
        fs::remove(data / "bajkolin.lock");
        ::setenv("XDG_DOCUMENTS_DIR", docs.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DOCUMENTS_DIR");
        fs::remove_all(root);
    }
};

void PassGate(SettingsScreen& s) {
    s.run("wait 1.2");
    for (const char* c : {"touch down 0 300 900", "frames 1", "touch down 1 700 900", "frames 2", "touch up 0",
                          "frames 2", "touch up 1", "frames 2"})
        ASSERT_EQ(s.run(c), "") << c;
}

// Frames until the worker has reached `state` (or failed); false when it never did. The
// worker runs on the real clock, so the frames wait for it a little each (30 s at most).
bool FramesUntil(SettingsScreen& s, int state) {
    for (int i = 0; i < 6000; ++i) {
        int now = s.app.query("state BackupPanel.state").get<int>();
        if (now == state) return true;
        if (now == kFailed && state != kFailed) return false;
        s.run("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::string Status(SettingsScreen& s) { return s.app.query(std::string("element \"") + kRow + "Status\"").value("text", ""); }

TEST_F(BackupRig, SavedPastTheGateIntoTheDocumentsFolder) {
    SettingsScreen s({}, data);
    ASSERT_TRUE(s.ready());
    ASSERT_EQ(s.run(std::string("tap \"") + kRow + "SaveBackup\""), "");
    EXPECT_TRUE(fs::is_empty(docs));  // nothing before the gate
    PassGate(s);
    ASSERT_TRUE(FramesUntil(s, kSaved));
    s.run("frames 1");
    std::vector<fs::path> files(fs::directory_iterator(docs), {});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".bajkolin");
    EXPECT_NE(Status(s).find("Sigurnosna kopija je spremljena"), std::string::npos) << Status(s);
    std::string error;
    BackupProgress progress;
    auto archive = BackupArchive::open(files[0], error);
    ASSERT_TRUE(archive && archive->verify(progress, error)) << error;
    std::size_t kept = 0;
    for (const auto& [path, sum] : folderBytes(data)) {
        if (!isBackupPath(path)) continue;
        ++kept;
        if (path == "preferences.json") continue;  // it has noted the backup's day since
        const BackupEntry* entry = archive->manifest().find(path);
        EXPECT_TRUE(entry && entry->sha256 == sum) << path;
    }
    EXPECT_EQ(archive->manifest().files.size(), kept);
    EXPECT_GT(s.prefs().value("lastBackupDay", 0), 0);
}

TEST_F(BackupRig, RestoreShowsWhatTheBackupHoldsAndReplacesEverything) {
    BackupProgress progress;
    std::string error;
    ASSERT_TRUE(writeBackup(data, collectBackupSource(data), docs / "Bajkolin-2026-12-24.bajkolin", "1.0.0",
                            "2026-12-24T18:00:00Z", progress, error));
    const FolderBytes before = folderBytes(data);
    fs::remove(data / "profilesList.xml");
    fs::remove(data / "recordings/r2.opus");
    SettingsScreen s({}, data);
    ASSERT_TRUE(s.ready());
    ASSERT_EQ(s.run(std::string("tap \"") + kRow + "RestoreBackup\""), "");
    PassGate(s);
    ASSERT_TRUE(FramesUntil(s, kSummary));
    s.run("frames 1");
    EXPECT_TRUE(s.app.query("element BackupPanel.restorePanel").contains("rect"));
    std::string summary = s.app.query("element BackupPanel.restoreSummary").value("text", "");
    EXPECT_NE(summary.find("Kopija od 2026-12-24"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Naše snimke: 2"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Omiljene priče: 4"), std::string::npos) << summary;
    ASSERT_EQ(s.run("tap \"BackupPanel.restorePanel/Card/Replace\""), "");
    for (int i = 0; i < 6000 && !s.app.app->engine().restartRequested(); ++i) {
        s.run("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(s.app.app->engine().restartRequested());
    FolderBytes after = folderBytes(data);
    for (const auto& [path, sum] : before)
        if (isBackupPath(path)) EXPECT_EQ(after[path], sum) << path;
}

TEST_F(BackupRig, AFileThatIsNotABackupIsRefusedOnScreenAndChangesNothing) {
    writeFile(docs / "Bajkolin-zadnja.bajkolin", "Ovo nije kopija.");
    SettingsScreen s({}, data);
    ASSERT_TRUE(s.ready());
    const FolderBytes before = folderBytes(data);
    ASSERT_EQ(s.run(std::string("tap \"") + kRow + "RestoreBackup\""), "");
    PassGate(s);
    ASSERT_TRUE(FramesUntil(s, kFailed));
    s.run("frames 1");
    EXPECT_EQ(Status(s), "Ova datoteka nije sigurnosna kopija Bajkolina.");
    EXPECT_FALSE(s.app.app->engine().quitRequested());
    FolderBytes now = folderBytes(data);
    for (const auto& [path, sum] : before)
        if (isBackupPath(path)) EXPECT_EQ(now[path], sum) << path;
}

TEST(BackupReminder, OnlyForDataWorthKeepingAndAfterAMonth) {
    struct Case {
        int today, last, recordings, children;
        bool remind;
    } cases[] = {
        {20600, 0, 0, 1, false},      // one child, nothing recorded: nothing to lose yet
        {20600, 0, 1, 1, true},       // a recording, never backed up
        {20600, 0, 0, 2, true},       // two children, never backed up
        {20600, 20580, 3, 2, false},  // backed up 20 days ago
        {20600, 20570, 3, 2, true},   // 30 days ago
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupPanel::NeedsReminder(c.today, c.last, c.recordings, c.children), c.remind)
            << c.today - c.last << " days, " << c.recordings << " recordings, " << c.children << " children";
}

TEST_F(BackupRig, TheRemindingLineIsQuietlyOnTheOptionsTab) {
    SettingsScreen s({}, data);  // three children and two recordings, never backed up
    ASSERT_TRUE(s.ready());
    EXPECT_EQ(Status(s), "Podaci obitelji već dugo nisu spremljeni. Spremite sigurnosnu kopiju.");
}

}  // namespace
