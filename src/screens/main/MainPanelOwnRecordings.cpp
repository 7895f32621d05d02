// The category of the family's own recordings: its tiles, the friendly card while it is
// empty, the import's progress bar and messages, and behind the adult gate the form that
// names a recording (title, cover) and the way to delete one.
#include <cstdio>

#include "audio/OwnRecordingsManager.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/file_chooser.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"

namespace bk {

// The strings are what the inspector knows these members by, and they are separate from the C++
// identifiers: renaming a member in code does not rename it there.
void MainPanel::DescribeOwnRecordings(Inspector& in) {
    in.field("ownRecordingsEmptyCard", ownRecordingsEmptyCard)
        .field("ownRecordingsImportBar", ownRecordingsImportBar)
        .field("ownRecordingsMessage", ownRecordingsMessage)
        .field("ownRecordingForm", ownRecordingForm)
        .field("ownRecordingFormTitle", ownRecordingFormTitle)
        .field("ownRecordingFormCovers", ownRecordingFormCovers)
        .field("ownRecordingFormDelete", ownRecordingFormDelete)
        .field("ownRecordingDeleteConfirm", ownRecordingDeleteConfirm)
        .field("coverChoiceTemplate", coverChoiceTemplate)
        .field("coverChoices", coverChoices)
        .field("editedOwnRecording", editedOwnRecording)
        .field("chosenOwnCover", chosenOwnCover)
        .field("recordPanel", recordPanel);
    // The click handlers by name. OnClickEditOwnRecording and OnClickChooseOwnCover take an index,
    // the others no argument.
    in.op("OnClickRecordOwnRecording", &MainPanel::OnClickRecordOwnRecording);
    in.op("OnClickPauseRecording", &MainPanel::OnClickPauseRecording);
    in.op("OnClickStopRecording", &MainPanel::OnClickStopRecording);
    in.op("OnClickCancelRecording", &MainPanel::OnClickCancelRecording);
    in.op("OnClickAddOwnRecording", &MainPanel::OnClickAddOwnRecording);
    in.op("OnClickCancelOwnImport", &MainPanel::OnClickCancelOwnImport);
    in.op("OnClickEditOwnRecording", &MainPanel::OnClickEditOwnRecording);
    in.op("OnClickChooseOwnCover", &MainPanel::OnClickChooseOwnCover);
    in.op("OnClickSaveOwnRecording", &MainPanel::OnClickSaveOwnRecording);
    in.op("OnClickCancelOwnRecordingForm", &MainPanel::OnClickCancelOwnRecordingForm);
    in.op("OnClickDeleteOwnRecording", &MainPanel::OnClickDeleteOwnRecording);
    in.op("OnClickConfirmDeleteOwnRecording", &MainPanel::OnClickConfirmDeleteOwnRecording);
    in.op("OnClickCloseDeleteOwnRecording", &MainPanel::OnClickCloseDeleteOwnRecording);
    in.op("OnClickCloseOwnMessage", &MainPanel::OnClickCloseOwnMessage);
}

// Every frame: the list follows the manager, the bar its progress, the form its result.
void MainPanel::OwnRecordingsFrame() {
    OwnRecordingsManager* m = ownRecordingsManager;
    // The functions called below rely on this check: RebuildOwnRecordingsList needs the manager
    // and the content object, and RecordPanelFrame dereferences the manager.
    if (!m || !svContentObject[kOwnRecordingsList]) return;
    // The tiles are rebuilt only when the manager's revision differs from the one last shown, not
    // on each frame.
    if (m->revision != shownOwnRevision_) RebuildOwnRecordingsList();
    RecordPanelFrame();
    if (ownRecordingsImportBar) {
        tile::show(ownRecordingsImportBar, m->isImporting);
        tile::setFill(ownRecordingsImportBar->get("Bar/Fill"), m->importProgress);
        char text[96];
        // Adding 0.5 before the cut to int rounds to the nearest percent: 0.456 gives 46.1 and
        // shows 46. The suffix appears only while further files wait, and its temporary string
        // lives until snprintf has copied it.
        std::snprintf(text, sizeof text, "Pripremam snimku… %d %%%s", int(m->importProgress * 100 + 0.5f),
                      m->importsWaiting > 0 ? (" (čeka još " + std::to_string(m->importsWaiting) + ")").c_str() : "");
        tile::setText(ownRecordingsImportBar->get("Text"), text);
    }
    // The message is shown again on each frame for as long as its text is set, so closing it means
    // clearing lastImportMessage, as OnClickCloseOwnMessage does.
    if (ownRecordingsMessage && !m->lastImportMessage.empty()) {
        tile::setText(ownRecordingsMessage->get("Text"), m->lastImportMessage);
        tile::show(ownRecordingsMessage, true);
    }
    // A recording named elsewhere (a script) takes its form with it.
    if (!m->IsFormPending() && editedOwnRecording < 0 && ownRecordingForm && ownRecordingForm->activeSelf()) {
        // A form opened for editing is spared, because editedOwnRecording is 0 or more while it is
        // open.
        tile::show(ownRecordingForm, false);
    }
    // Opens only while the form is closed. Otherwise each frame would overwrite the title being
    // typed, and an import finishing during an edit would take over that form; it waits until the
    // edit is closed. The first cover is preselected, or none if there are no covers.
    if (m->IsFormPending() && ownRecordingForm && !ownRecordingForm->activeSelf()) {
        OpenOwnRecordingForm(m->formTitle, m->covers.empty() ? "" : m->covers.front(), false);
    }
    if (fileChooser_) {
        // The chooser was opened in OwnRecordingGatePassed without waiting for an answer; its
        // result is collected here, and each chosen path becomes an import of its own.
        if (auto chosen = fileChooser_->poll()) {
            for (const auto& path : *chosen) m->ImportFile(path);
        }
    }
}

void MainPanel::RebuildOwnRecordingsList() {
    // Marks this state as shown; without it the list would be rebuilt on every frame.
    shownOwnRevision_ = ownRecordingsManager->revision;
    auto& tiles = childrenObjectsInSv[kOwnRecordingsList];
    // All tiles are replaced because each handler holds a fixed position. After deleting recording
    // 1 of 0, 1, 2, the old last tile would still say 2 while its story has moved to 1.
    for (Element* t : tiles) scene().destroy(t);
    tiles.clear();
    auto& stories = dataManager->storyTracksOwnRecordings;
    tiles = CreateTiles(kOwnRecordingsList, storyTileTemplate, stories.size());
    // CreateTiles returns either one tile per story or none at all, so stories[k] stays in range.
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        WireStoryTile(kOwnRecordingsList, int(k), *tiles[k]);
        RefreshStoryTile(kOwnRecordingsList, *tiles[k], *stories[k]);
        // Behind the gate: name, cover and deleting.
        int index = int(k);
        Element* edit = tiles[k]->get("Button/ImageHolder/Edit");
        tile::show(edit, true);
        tile::onClick(edit, {tile::code([this, index] { OnClickEditOwnRecording(index); })});
    }
    tile::show(ownRecordingsEmptyCard, stories.empty());
}

// Only notes what was asked and opens the gate. CheckGate calls OwnRecordingGatePassed once the
// gate is passed, while cancelling resets the action to None.
void MainPanel::OnClickAddOwnRecording() {
    ownGateAction_ = OwnGateAction::Add;
    OpenGate();
}

void MainPanel::OnClickEditOwnRecording(int index) {
    ownGateAction_ = OwnGateAction::Edit;
    // The position is kept apart from editedOwnRecording, which is set only after the gate, so a
    // cancelled gate leaves no edit behind.
    ownGateIndex_ = index;
    OpenGate();
}

// Carries out the one action that waited behind the gate: record, add or edit. The action is taken
// and reset in a single step, so one pass cannot run it twice and a later pass for sharing or the
// gift page is not mistaken for it.
void MainPanel::OwnRecordingGatePassed() {
    OwnGateAction action = std::exchange(ownGateAction_, OwnGateAction::None);
    gate_.Close();
    if (!ownRecordingsManager) return;
    if (action == OwnGateAction::Record) {
        ownRecordingsManager->StartRecording();
        // The panel follows isRecording and not the click, so it stays hidden if the recording did
        // not start.
        tile::show(recordPanel, ownRecordingsManager->isRecording);
        return;
    }
    if (action == OwnGateAction::Add) {
        if (engine().platform().headless) {
            // Scripts bring their files with OwnRecordingsManager.ImportFile.
            Log::info("Own recordings: the file chooser opens on the desktop only");
            return;
        }
        // Created at the first use and then kept, since OwnRecordingsFrame polls it on later
        // frames.
        if (!fileChooser_) fileChooser_ = std::make_shared<FileChooser>();
        // If the chooser cannot open, the text is only stored; OwnRecordingsFrame shows it in the
        // message card.
        if (!fileChooser_->open("Dodaj snimku", engine().platform().portalWindow)) {
            ownRecordingsManager->lastImportMessage =
                "Izbornik datoteka nije dostupan. Povucite snimku mišem na prozor aplikacije.";
        }
        return;
    }
    auto& stories = dataManager->storyTracksOwnRecordings;
    // What remains is the edit. The list may have changed while the gate was open, so the
    // remembered position is checked again before use.
    if (ownGateIndex_ < 0 || ownGateIndex_ >= int(stories.size())) return;
    editedOwnRecording = ownGateIndex_;
    const StoryTrack& s = *stories[std::size_t(ownGateIndex_)];
    OpenOwnRecordingForm(s.storyName, s.storyImage, true);
}

// One form serves two cases. For a fresh import editedOwnRecording is set to -1, which later makes
// saving call SaveImported; for an edit the caller has already set it, and only then is the delete
// button offered.
void MainPanel::OpenOwnRecordingForm(const std::string& title, const std::string& cover, bool editing) {
    if (!ownRecordingForm) return;
    if (!editing) editedOwnRecording = -1;
    chosenOwnCover = cover;
    if (ownRecordingFormTitle && ownRecordingFormTitle->input) {
        // Both are set: input->text is what OnClickSaveOwnRecording reads back, setText what the
        // field displays.
        ownRecordingFormTitle->input->text = title;
        ownRecordingFormTitle->setText(title);
    }
    tile::show(ownRecordingFormDelete, editing);
    // The choices must exist before ShowChosenCover can mark one of them.
    FillCoverChoices();
    ShowChosenCover();
    tile::show(ownRecordingForm, true);
}

void MainPanel::FillCoverChoices() {
    if (!ownRecordingFormCovers || !coverChoiceTemplate || !ownRecordingsManager) return;
    // The choices are made once and reused by each later form. If there were no covers yet, the
    // next opening tries again.
    if (!coverChoices.empty()) return;
    const auto& covers = ownRecordingsManager->covers;
    for (std::size_t k = 0; k < covers.size(); ++k) {
        Element* choice = scene().instantiate(*coverChoiceTemplate, *ownRecordingFormCovers);
        coverChoices.push_back(choice);
        tile::setPicture(choice->get("Image"), covers[k]);
        int index = int(k);
        tile::onClick(choice, {tile::code([this, index] { OnClickChooseOwnCover(index); })});
    }
}

void MainPanel::ShowChosenCover() {
    if (!ownRecordingFormCovers || !ownRecordingsManager) return;
    const auto& covers = ownRecordingsManager->covers;
    for (std::size_t k = 0; k < coverChoices.size() && k < covers.size(); ++k) {
        // Compares by value, so a recording whose cover is not among the choices leaves all of
        // them unmarked.
        tile::show(coverChoices[k]->get("Chosen"), covers[k] == chosenOwnCover);
    }
}

void MainPanel::OnClickChooseOwnCover(int index) {
    if (!ownRecordingsManager || index < 0 || index >= int(ownRecordingsManager->covers.size())) return;
    chosenOwnCover = ownRecordingsManager->covers[std::size_t(index)];
    ShowChosenCover();
}

void MainPanel::OnClickSaveOwnRecording() {
    if (!ownRecordingsManager) return;
    // Without a title field the title is empty and is passed on as such.
    std::string title = ownRecordingFormTitle && ownRecordingFormTitle->input ? ownRecordingFormTitle->input->text : "";
    // 0 or more means an existing recording, which is renamed and given its cover in place; -1
    // means a waiting import, which is stored under both.
    if (editedOwnRecording >= 0) {
        ownRecordingsManager->RenameRecording(editedOwnRecording, title);
        ownRecordingsManager->SetRecordingCover(editedOwnRecording, chosenOwnCover);
    } else {
        ownRecordingsManager->SaveImported(title, chosenOwnCover);
    }
    editedOwnRecording = -1;
    tile::show(ownRecordingForm, false);
}

void MainPanel::OnClickCancelOwnRecordingForm() {
    // Only a waiting import is thrown away. Cancelling an edit leaves the recording as it was,
    // since nothing is written before saving.
    if (ownRecordingsManager && editedOwnRecording < 0) ownRecordingsManager->CancelImported();
    editedOwnRecording = -1;
    tile::show(ownRecordingForm, false);
}

void MainPanel::OnClickCancelOwnImport() {
    if (ownRecordingsManager) ownRecordingsManager->CancelImport();
}

// Asks first and deletes nothing. Closing the question leaves the form open and editedOwnRecording
// set, so the edit can go on.
void MainPanel::OnClickDeleteOwnRecording() {
    if (editedOwnRecording < 0) return;
    if (ownRecordingDeleteConfirm && dataManager &&
        editedOwnRecording < int(dataManager->storyTracksOwnRecordings.size())) {
        tile::setText(ownRecordingDeleteConfirm->get("Card/Text"),
                      "Obrisati snimku „" + dataManager->storyTracksOwnRecordings[std::size_t(editedOwnRecording)]->storyName +
                          "”? To se ne može poništiti.");
    }
    tile::show(ownRecordingDeleteConfirm, true);
}

void MainPanel::OnClickConfirmDeleteOwnRecording() {
    // Must come before the reset below, which forgets which recording was meant.
    if (ownRecordingsManager && editedOwnRecording >= 0) ownRecordingsManager->DeleteRecording(editedOwnRecording);
    editedOwnRecording = -1;
    tile::show(ownRecordingDeleteConfirm, false);
    tile::show(ownRecordingForm, false);
}

void MainPanel::OnClickCloseDeleteOwnRecording() { tile::show(ownRecordingDeleteConfirm, false); }

void MainPanel::OnClickCloseOwnMessage() {
    // Clearing the text is what keeps the card closed; hiding alone would last until the next
    // frame.
    if (ownRecordingsManager) ownRecordingsManager->lastImportMessage.clear();
    tile::show(ownRecordingsMessage, false);
}

void MainPanel::OnClickRecordOwnRecording() {
    ownGateAction_ = OwnGateAction::Record;
    OpenGate();
}

// Runs from OwnRecordingsFrame after its check of the manager, which is why the manager is
// dereferenced here without another.
void MainPanel::RecordPanelFrame() {
    if (!recordPanel || !recordPanel->activeSelf()) return;
    OwnRecordingsManager& m = *ownRecordingsManager;
    // Closes the panel when the recording has ended by some way other than the panel's own
    // buttons.
    if (!m.isRecording) {
        tile::show(recordPanel, false);
        return;
    }
    // Fractions are cut off, not rounded: 125.9 seconds become 125 and show as 2:05.
    int s = int(m.recordingSeconds);
    char time[48];
    std::snprintf(time, sizeof time, "%d:%02d", s / 60, s % 60);
    tile::setText(recordPanel->get("Card/Time"), time);
    tile::setFill(recordPanel->get("Card/Meter/Fill"), m.recordingLevel);
    tile::setText(recordPanel->get("Card/PauseButton/Text"), m.isRecordingPaused ? "Nastavi" : "Pauza");
    tile::setText(recordPanel->get("Card/State"), m.isRecordingPaused ? "Snimanje je zaustavljeno" : "● Snimam");
}

void MainPanel::OnClickPauseRecording() {
    // The button's label and the state text are not touched here; RecordPanelFrame updates them
    // from isRecordingPaused.
    if (ownRecordingsManager) ownRecordingsManager->PauseOrResumeRecording();
}

void MainPanel::OnClickStopRecording() {
    if (ownRecordingsManager) ownRecordingsManager->StopRecording();
    tile::show(recordPanel, false);
}

void MainPanel::OnClickCancelRecording() {
    if (ownRecordingsManager) ownRecordingsManager->CancelRecording();
    tile::show(recordPanel, false);
}

}  // namespace bk
