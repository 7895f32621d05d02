// The two documents (terms of use, privacy), opened only past the adult gate.
#include <string>

#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "screens/settings/BackupPanel.h"
#include "screens/settings/ProfilePanel.h"

namespace bk {

namespace {
constexpr const char* kFirstDocument = "termsLink";
constexpr const char* kSecondDocument = "privacyLink";

// Documents are web pages: anything else in the setting (another scheme, spaces, control
// characters) is not handed to the link opener.
bool IsWebAddress(const std::string& link) {
    bool web = link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
    for (unsigned char c : link) {
        if (c <= ' ' || c == 0x7F) return false;
    }
    return web;
}
}  // namespace

// One document waits behind the gate: the one asked for last.
void ProfilePanel::OPenFirstLink() {
    isFirstLinkClicked = true;
    isSecondLinkClicked = false;
    isVolumeCeilingClicked = false;
    ShowGateInstruction(kGateOpensDocument);
    gate_.Open(*this, parentalControlPanel);
}

void ProfilePanel::OpenSencondLink() {
    isSecondLinkClicked = true;
    isFirstLinkClicked = false;
    isVolumeCeilingClicked = false;
    ShowGateInstruction(kGateOpensDocument);
    gate_.Open(*this, parentalControlPanel);
}

void ProfilePanel::OnClickCloseParantelControlPanel() {
    gate_.Close();
    ForgetWhatWaitsBehindGate();
}

void ProfilePanel::ForgetWhatWaitsBehindGate() {
    isFirstLinkClicked = false;
    isSecondLinkClicked = false;
    isVolumeCeilingClicked = false;
    isSaveBackupClicked = false;
    isRestoreBackupClicked = false;
}

void ProfilePanel::OnClickSaveBackup() {
    ForgetWhatWaitsBehindGate();
    isSaveBackupClicked = true;
    ShowGateInstruction(kGateSavesBackup);
    gate_.Open(*this, parentalControlPanel);
}

void ProfilePanel::OnClickRestoreBackup() {
    ForgetWhatWaitsBehindGate();
    isRestoreBackupClicked = true;
    ShowGateInstruction(kGateRestoresBackup);
    gate_.Open(*this, parentalControlPanel);
}

void ProfilePanel::OpenFirstLinkAfterParental() {
    gate_.Close();
    OpenDocument(kFirstDocument);
    isFirstLinkClicked = false;
}

void ProfilePanel::OpenSecondLinkAfterParental() {
    gate_.Close();
    OpenDocument(kSecondDocument);
    isSecondLinkClicked = false;
}

void ProfilePanel::OpenDocument(const char* settingKey) {
    std::string link = SettingText(settingKey);
    if (link.empty()) return;
    if (!IsWebAddress(link)) {
        Log::error(std::string("The ") + settingKey + " setting is not a web address; the document is not opened");
        return;
    }
    engine().platform().services.openLink(link);
}

// Every frame: two fingers with the first lifted open what waits, one finger lifted cancels.
void ProfilePanel::CheckAdultGate() {
    switch (gate_.Check(engine().input())) {
        case AdultGate::Verdict::Pass:
            if (isFirstLinkClicked) OpenFirstLinkAfterParental();
            else if (isSecondLinkClicked) OpenSecondLinkAfterParental();
            else if (isVolumeCeilingClicked) UnlockVolumeCeilingAfterParental();
            else if (auto* backup = element().component<BackupPanel>(); backup && isSaveBackupClicked) backup->SaveBackup();
            else if (backup && isRestoreBackupClicked) backup->RestoreNewestBackup();
            if (isSaveBackupClicked || isRestoreBackupClicked) OnClickCloseParantelControlPanel();
            break;
        case AdultGate::Verdict::Cancel: OnClickCloseParantelControlPanel(); break;
        case AdultGate::Verdict::None: break;
    }
}

// The gate's card says what passing it does.
void ProfilePanel::ShowGateInstruction(const char* text) {
    if (!parentalControlPanel) return;
    if (Element* instruction = parentalControlPanel->get("Card/Instruction")) instruction->setText(text);
}

}  // namespace bk
