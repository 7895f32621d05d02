// The two panels that slide away (information, personalised sample), the sample's playback
// and the way to the settings screen's profiles tab.
#include "audio/AudioManager.h"
#include "engine/scene/actions.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// The same flag starts a slide, tells FinishSlides that one is under way and is cleared by
// ResetSlide, so the three must keep using one name.
constexpr const char* kSlideDown = "isSlideDown";
// How long both closing routines wait before they hide their panel; a motion longer than this
// would be cut off on the way.
constexpr double kSlideSeconds = 0.5;

// Back to the normal position at once, without the motion.
void ResetSlide(Element* panel) {
    if (!panel || !panel->animator) return;
    panel->animator->set(kSlideDown, false);
    // Clearing the flag alone would leave each motion at the progress it had reached.
    for (auto& m : panel->animator->motions) m.progress = 0;
}

void StartSlideDown(Element* panel) {
    if (panel && panel->animator) panel->animator->set(kSlideDown, true);
}
}  // namespace

// The reset comes before the showing, so a panel that was halfway down does not appear there.
void MainPanel::SlideIn(Element* panel) {
    ResetSlide(panel);
    tile::show(panel, true);
}

// A slide cut short by hiding the screen ends as it would have: the panel put away.
void MainPanel::FinishSlides() {
    // The flag is raised only by a close, so a panel that is open and not closing stays as it is.
    for (Element* panel : {infoPanel, perzlzedSamplePanel}) {
        if (panel && panel->animator && panel->animator->get(kSlideDown)) {
            tile::show(panel, false);
            ResetSlide(panel);
        }
    }
    // The handles are only emptied here; otherwise the next open or close would try to stop a
    // routine of the previous showing.
    infoPanelClosing_ = {};
    samplePanelClosing_ = {};
}

// ---- Information panel --------------------------------------------------------------------

void MainPanel::OnClickSetActiveInfoPanel() {
    // Reopened within the half second of closing: the waiting routine would otherwise hide the
    // panel that has just come back.
    if (infoPanelClosing_) stopRoutine(infoPanelClosing_);
    infoPanelClosing_ = {};
    SlideIn(infoPanel);
}

void MainPanel::OnClickCloseInfoPanel() {
    StartSlideDown(infoPanel);
    // A second tap on close starts the wait over, so one routine at most is pending: taps at 0 and
    // 0.3 s hide the panel at 0.8 s, not at 0.5 s.
    if (infoPanelClosing_) stopRoutine(infoPanelClosing_);
    infoPanelClosing_ = startRoutine(CloseInfoPanel());
}

Routine MainPanel::CloseInfoPanel() {
    co_await Wait::seconds(kSlideSeconds);
    // Emptied before the routine ends, so that a later open or close does not stop one that is
    // already finished.
    infoPanelClosing_ = {};
    tile::show(infoPanel, false);
    // Done after hiding, so the jump back to the normal position is not seen.
    ResetSlide(infoPanel);
}

// ---- Sample panel -------------------------------------------------------------------------

void MainPanel::OnCLickSetActivePersonalizedSamplePanel() {
    if (samplePanelClosing_) stopRoutine(samplePanelClosing_);
    samplePanelClosing_ = {};
    // The last showing may have left the pause picture on the button.
    ShowSampleButton("Sprites/play");
    SlideIn(perzlzedSamplePanel);
}

void MainPanel::OnClickBackFromPersonlzedSamplePanel() {
    // The sound ends at the tap and not after the slide.
    StopSample();
    StartSlideDown(perzlzedSamplePanel);
    if (samplePanelClosing_) stopRoutine(samplePanelClosing_);
    samplePanelClosing_ = startRoutine(ClosePersonalizedSamplePanel());
}

Routine MainPanel::ClosePersonalizedSamplePanel() {
    co_await Wait::seconds(kSlideSeconds);
    samplePanelClosing_ = {};
    tile::show(perzlzedSamplePanel, false);
    ResetSlide(perzlzedSamplePanel);
}

void MainPanel::ShowSampleButton(const char* picture) {
    tile::setPicture(playSampleButton ? playSampleButton->get("Image") : nullptr, picture);
}

// One button for play and pause: audioTrackStartedPlaying picks the branch, and the picture then
// shows what the next press will do.
void MainPanel::OnClickPlaySample() {
    if (!audioManager || !dataManager) return;
    if (!dataManager->personalizedPanelSample) {
        Log::warning("MainPanel: the content has no personalised sample to play");
        return;
    }
    // PlayAudioTrack takes no argument, so the clip is set on the manager first.
    audioManager->musicClip = dataManager->personalizedPanelSample;
    if (audioManager->audioTrackStartedPlaying) {
        audioManager->PauseAudioTrack();
        audioManager->PlayBackgroundMusic();
        ShowSampleButton("Sprites/play");
    } else {
        audioManager->PlayAudioTrack();
        ShowSampleButton("Sprites/pause");
    }
}

// Closing the panel does not leave the sample talking behind it.
void MainPanel::StopSample() {
    if (!audioManager || !dataManager || !audioManager->audioTrackStartedPlaying) return;
    // The manager is shared with other playback; a track that is not the sample goes on untouched.
    if (audioManager->musicSource.clip() != dataManager->personalizedPanelSample) return;
    audioManager->PauseAudioTrack();
    audioManager->PlayBackgroundMusic();
    ShowSampleButton("Sprites/play");
}

// Once a frame: the sample ran to its end.
void MainPanel::CheckSampleEnd() {
    if (!audioManager || !dataManager || !audioManager->audioTrackStartedPlaying) return;
    if (audioManager->musicSource.clip() != dataManager->personalizedPanelSample) return;
    if (audioManager->musicSource.time() != audioManager->musicClipMaxLength) return;
    // The track ended by itself, so the flag is lowered here. That also makes the check return
    // early from the next frame on, and the background music is started just once.
    audioManager->audioTrackStartedPlaying = false;
    audioManager->PlayBackgroundMusic();
    ShowSampleButton("Sprites/play");
}

// ---- Naming route -------------------------------------------------------------------------

void MainPanel::OnClickGoToProfileCreationPanel() {
    // Tested first, so that without the settings screen the sample and this screen stay as they
    // are.
    if (!_profilePanel) {
        Log::warning("MainPanel: the settings screen is not part of this build");
        return;
    }
    StopSample();
    DisposeAllElementsInFavoriteTab();
    _profilePanel->setActive(true);
    // The routine belongs to this screen, which therefore stays active until the routine has done
    // its work.
    startRoutine(OpenProfileTabNamingAsync());
}

Routine MainPanel::OpenProfileTabNamingAsync() {
    co_await Wait::seconds(0.01);
    // The operation is found by its text name; renaming it on the settings side would break this
    // call without a compile error.
    callOperation(scene(), "ProfilePanel.OnClickTabNaming", {});
    // Hidden last: the tab is already chosen when this screen goes away.
    element().setActive(false);
}

}  // namespace bk
