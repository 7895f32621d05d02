#pragma once
// The family's backup in the settings' options tab: "Spremi sigurnosnu kopiju" writes one file
// into the documents folder, "Vrati iz kopije" checks a backup file, shows what it holds and
// asks whether it replaces everything here or is added to it. Both wait behind the settings'
// adult gate (ProfilePanel); the row under the buttons says what happens, with the megabytes,
// and reminds the parents when the family's data has had no backup for a month.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "model/FamilyBackup.h"

namespace bk {

class Element;

class BackupPanel final : public Component {
public:
    std::string_view typeName() const override { return "BackupPanel"; }
    void describe(Inspector& in) override;
    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    void onDisable() override;

    // Past the gate.
    void SaveBackup();
    // The newest backup file in the documents folder.
    void RestoreNewestBackup();
    // A backup file given by path (a drop, the browser's file input, the driver).
    void RestoreFromFile(std::string path);
    void OnClickRestoreReplace();
    void OnClickRestoreMerge();
    void OnClickCloseRestorePanel();

    Element* statusText = nullptr;
    Element* restorePanel = nullptr;    // the summary and its two choices
    Element* restoreSummary = nullptr;

    // Where backups are written and looked for.
    static std::filesystem::path BackupFolder();
    // The reminder's rule: own recordings or more than one child, and no backup for 30 days
    // (day numbers, 1970-01-01 = 0; lastBackupDay 0: never).
    static bool NeedsReminder(int today, int lastBackupDay, int recordings, int children);

private:
    void ShowStatus(const std::string& text);
    void ShowSummary();
    void ShowProgress(const char* doing);
    std::string ChildNames(const BackupSummary& summary);
    int Today();

    std::unique_ptr<FamilyBackup> backup_;
    FamilyBackup::State shown_ = FamilyBackup::State::Idle;
};

}  // namespace bk
