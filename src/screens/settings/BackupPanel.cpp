/*
 * Drives a FamilyBackup worker from the panel's buttons and shows how it gets on. The buttons only
 * start a job; update() polls the worker, writes its progress while it is busy and acts once on
 * each change of state. A restore passes through a check, a summary, the choice between replacing
 * and merging, and a commit that ends the run when it succeeds. A finished save stores its day,
 * which onEnable() reads at a later showing to decide on the reminder. awake() must run first,
 * because it creates the worker.
 */
#include "screens/settings/BackupPanel.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <glib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "audio/AudioDataManager.h"
#include "audio/OwnRecordingsManager.h"
#include "common/TileLook.h"
#include "engine/calendar.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

// Written when a save has finished and read by onEnable. Under a changed key the stored day would
// not be found, and the family would count as never having made a backup.
constexpr const char* kLastBackupKey = "lastBackupDay";
constexpr int kReminderDays = 30;

// Counts decimal megabytes with one digit after the point: 12,340,000 bytes give "12.3". Even the
// largest 64-bit count needs only 16 characters, so the buffer suffices.
std::string megabytes(std::uint64_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(bytes) / 1e6);
    return buf;
}

}  // namespace

void BackupPanel::describe(Inspector& in) {
    in.field("statusText", statusText).field("restorePanel", restorePanel).field("restoreSummary", restoreSummary);
    // The script in RestoreNewestBackup calls RestoreFromFile by this text, so the two must be
    // changed together.
    in.op("RestoreFromFile", &BackupPanel::RestoreFromFile)
        .op("OnClickRestoreReplace", &BackupPanel::OnClickRestoreReplace)
        .op("OnClickRestoreMerge", &BackupPanel::OnClickRestoreMerge)
        .op("OnClickCloseRestorePanel", &BackupPanel::OnClickCloseRestorePanel);
    // Reports Idle as long as awake() has not made the worker. The state goes out as a number, so
    // reordering the enum changes what a reader sees.
    in.computed("state", [this] { return Json(int(backup_ ? backup_->state() : FamilyBackup::State::Idle)); });
}

// Until this has run backup_ is null. describe, onEnable and onDisable test for that; the other
// methods rely on the worker being there.
void BackupPanel::awake() { backup_ = std::make_unique<FamilyBackup>(engine().platform().files.dataDir()); }

fs::path BackupPanel::BackupFolder() {
#ifdef __EMSCRIPTEN__
    return "/tmp/backups";  // the page offers what is written here as a download
#else
    // Tried in order: the environment variable, the desktop's documents folder, the home folder. A
    // relative value such as "Documents" is passed over, as it would depend on the working
    // directory.
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && fs::path(env).is_absolute()) return env;
    if (const char* docs = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS)) return docs;
    return g_get_home_dir();
#endif
}

// In a browser the file is handed to the browser's downloads; a desktop keeps it where it is.
void BackupPanel::OfferDownload(const fs::path& file) {
#ifdef __EMSCRIPTEN__
    // The call waits until the script has run on the main thread, so the pointer from file.c_str()
    // stays valid throughout. The download takes the part of the path after the last slash as its
    // name.
    MAIN_THREAD_EM_ASM(
        {
            const path = UTF8ToString($0);
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([FS.readFile(path)], {type : 'application/zip'}));
            link.download = path.split('/').pop();
            document.body.appendChild(link);
            link.click();
            link.remove();
        },
        file.c_str());
#else
    (void)file;
#endif
}

// With today 20000, a last backup on day 19970 is 30 days old and brings the reminder, while 19971
// gives 29 and does not. One child without recordings is not worth a reminder, however old the
// backup.
bool BackupPanel::NeedsReminder(int today, int lastBackupDay, int recordings, int children) {
    bool worthKeeping = recordings > 0 || children > 1;
    return worthKeeping && (lastBackupDay <= 0 || today - lastBackupDay >= kReminderDays);
}

// Adds the whole seconds since the start to the clock read at the start, so the day moves on
// during a long run. It is the local day, whereas the date in a backup's file name is UTC.
int BackupPanel::Today() {
    Engine& e = engine();
    return calendar::LocalDayOf(e.platform().wallClockStart + std::int64_t(std::floor(e.time())));
}

// Every showing: the reminder, quietly, in the row under the buttons.
void BackupPanel::onEnable() {
    // A job still running keeps its status line; the reminder must not replace its progress.
    if (!backup_ || backup_->busy()) return;
    backup_->dismiss();
    auto* data = scene().manager<DataManager>();
    auto* own = scene().manager<OwnRecordingsManager>();
    // A missing manager or store counts as zero, which can only hold the reminder back.
    int recordings = own && own->recordings() ? int(own->recordings()->list().size()) : 0;
    int children = data ? int(data->profiles.size()) : 0;
    int last = engine().platform().prefs.getInt(kLastBackupKey, 0);
    ShowStatus(NeedsReminder(Today(), last, recordings, children)
                   ? "Podaci obitelji već dugo nisu spremljeni. Spremite sigurnosnu kopiju."
                   : "");
    tile::show(restorePanel, false);
}

void BackupPanel::onDisable() {
    // A summary left unanswered is dismissed with the panel, but a running job is not interrupted.
    if (backup_ && !backup_->busy()) backup_->dismiss();
    tile::show(restorePanel, false);
}

void BackupPanel::SaveBackup() {
    std::int64_t now = engine().platform().wallClockStart + std::int64_t(std::floor(engine().time()));
    // The file is named after the UTC day alone, so two saves on the same day aim at the same
    // path.
    std::string day = calendar::UtcText(now).substr(0, 10);
    fs::path target = BackupFolder() / ("Bajkolin-" + day + ".bajkolin");
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    backup_->startSave(target, BAJKOLIN_VERSION, calendar::UtcText(now));
    ShowProgress("Spremanje kopije");
}

void BackupPanel::RestoreNewestBackup() {
#ifdef __EMSCRIPTEN__
    // A browser has no documents folder to look in: the parent picks the file. The gate's
    // touch a moment ago lets the page open its file dialog.
    MAIN_THREAD_EM_ASM({
        const input = document.createElement('input');
        input.type = 'file';
        input.accept = '.bajkolin,application/zip';
        input.onchange = async () => {
            const file = input.files[0];
            if (!file) return;
            FS.mkdirTree('/tmp/backups');
            FS.writeFile('/tmp/backups/chosen.bajkolin', new Uint8Array(await file.arrayBuffer()));
            window.bajkolin.run('call BackupPanel.RestoreFromFile /tmp/backups/chosen.bajkolin');
        };
        input.click();
    });
    // The browser goes on from the script: a picked file is written to one fixed path, replacing
    // an earlier pick, and RestoreFromFile is then called by name.
    return;
#endif
    fs::path newest;
    fs::file_time_type newestTime{};
    std::error_code ec;
    // With the error code a folder that cannot be opened yields no entries instead of throwing,
    // and the search ends in the message below. Subfolders are not searched.
    for (const auto& e : fs::directory_iterator(BackupFolder(), ec)) {
        // The extension is compared exactly, so a file ending in ".BAJKOLIN" is passed over.
        if (e.path().extension() != ".bajkolin" || !e.is_regular_file(ec)) continue;
        // The first match is taken whatever its time; after that only a strictly later one
        // replaces it, so equal times keep the one found first.
        if (newest.empty() || e.last_write_time(ec) > newestTime) {
            newest = e.path();
            newestTime = e.last_write_time(ec);
        }
    }
    if (newest.empty()) {
        ShowStatus("U mapi " + BackupFolder().string() + " nema sigurnosne kopije (.bajkolin).");
        return;
    }
    RestoreFromFile(newest.string());
}

// Starts only the check. Nothing is restored until the parent has seen the summary and picked one
// of its two choices.
void BackupPanel::RestoreFromFile(std::string path) {
    backup_->startCheck(path);
    ShowProgress("Provjera kopije");
}

// Meant to follow a check that reached the summary. The panel is hidden first so that the choice
// cannot be clicked a second time; OnClickRestoreMerge differs only in the mode.
void BackupPanel::OnClickRestoreReplace() {
    tile::show(restorePanel, false);
    backup_->startRestore(RestoreMode::Replace);
    ShowProgress("Vraćanje kopije");
}

void BackupPanel::OnClickRestoreMerge() {
    tile::show(restorePanel, false);
    backup_->startRestore(RestoreMode::Merge);
    ShowProgress("Vraćanje kopije");
}

void BackupPanel::OnClickCloseRestorePanel() {
    tile::show(restorePanel, false);
    backup_->dismiss();
    ShowStatus("");
}

// Every frame: the worker's progress and its end.
void BackupPanel::update(float) {
    // Read once, so the whole frame works from one value; a change made by the worker after this
    // point is handled in the next frame.
    FamilyBackup::State now = backup_->state();
    if (backup_->busy()) {
        ShowProgress(now == FamilyBackup::State::Saving ? "Spremanje kopije"
                     : now == FamilyBackup::State::Checking ? "Provjera kopije"
                                                             : "Vraćanje kopije");
    }
    // Makes each end state act once. Without it Saved would store the day and offer the download
    // on every frame. Busy states are recorded too, so a later save reaching Saved counts as a
    // change again.
    if (now == shown_) return;
    shown_ = now;
    switch (now) {
        case FamilyBackup::State::Saved:
            // Stored only after a finished save, so a failed one leaves the reminder due.
            engine().platform().prefs.setInt(kLastBackupKey, Today());
            OfferDownload(backup_->target());
            ShowStatus(backup_->message());
            break;
        case FamilyBackup::State::Summary: ShowSummary(); break;
        // The state is read again straight after commit(), since now still holds the value from
        // before it.
        case FamilyBackup::State::ReadyToCommit:
            backup_->commit();
            // The stores now hold the backup: nothing of this run's state may be saved over it.
            if (backup_->state() == FamilyBackup::State::Restored) engine().quitToRestart();
            else ShowStatus(backup_->message());
            break;
        case FamilyBackup::State::Failed: ShowStatus(backup_->message()); break;
        default: break;
    }
}

// A total of zero means the size is not known yet, and only the activity is shown. With 12,300,000
// of 45,600,000 bytes done the line ends in "12.3 od 45.6 MB".
void BackupPanel::ShowProgress(const char* doing) {
    std::uint64_t total = backup_->totalBytes();
    std::string text = std::string(doing) + "…";
    if (total > 0) text += " " + megabytes(backup_->doneBytes()) + " od " + megabytes(total) + " MB";
    ShowStatus(text);
}

void BackupPanel::ShowStatus(const std::string& text) { tile::setText(statusText, text); }

std::string BackupPanel::ChildNames(const BackupSummary& summary) {
    auto* words = scene().manager<AudioDataManager>();
    std::string names;
    for (const Profile& p : summary.children) {
        // A name that cannot be looked up becomes "?", so the list still has one entry for each
        // child in the backup.
        const std::string* name = words ? words->ProfileNameText(p.nameIndex) : nullptr;
        names += (names.empty() ? "" : ", ") + (name ? *name : std::string("?"));
    }
    return names;
}

void BackupPanel::ShowSummary() {
    auto summary = backup_->summary();
    if (!summary) return;
    // Only the first ten characters are shown; a shorter date is taken whole.
    std::string text = "Kopija od " + summary->date.substr(0, 10) + "\n";
    text += "Djeca: " + (summary->children.empty() ? std::string("nema") : ChildNames(*summary)) + "\n";
    text += "Omiljene priče: " + std::to_string(summary->favorites) + "\n";
    text += "Naše snimke: " + std::to_string(summary->recordings) + "\n";
    text += "Dani slušanja: " + std::to_string(summary->historyDays);
    tile::setText(restoreSummary, text);
    tile::show(restorePanel, true);
    // Clears the progress line of the check, which would otherwise stay beside the summary.
    ShowStatus("");
}

}  // namespace bk
