/*
 * Sets up the story player, prepares each showing and clears up when it is left. Awake finds the
 * managers and fits the cover once; onEnable then sets up the panel from flags in the shared
 * DataManager. The ways out to the main menu and the book store first ask during a run of all
 * favourites; otherwise they reset the panel and hand over to the next screen. Hiding the player
 * triggers onDisable, which ends the countdown, the gate and the fade, so whatever runs only while
 * the player is seen has to be ended there.
 */
#include "screens/player/StoryPanel.h"

#include <algorithm>

#include "common/CanvasManager.h"
#include "audio/AudioDataManager.h"
#include "audio/AudioManager.h"
#include "audio/PersonalizedStoriesManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "model/ListeningHistoryManager.h"
#include "model/StoryPositionManager.h"
#include "screens/player/PowerSaverManager.h"
#include "storage/XmlManager.h"

namespace bk {

namespace {
// Tablets get a larger cover.
constexpr float kLargeScreenInches = 6.7f;
constexpr float kLargeScreenPictureScale = 1.3f;

// Below the top bar's buttons, with a little air.
constexpr float kTopBarGap = 12;

// The bottom edge of an element in the coordinates of the panel, going up the rects of its
// ancestors (the player's layout places them from the top).
float BottomInPanel(const Element* e, const Element& panel) {
    // A missing element gives 0, which KeepPictureBelowTopBar takes as "nothing to keep clear of".
    if (!e || !e->rect) return 0;
    float bottom = e->rect->h;
    // Adds the element's own y and that of each ancestor up to, but not including, the panel: a
    // button 40 high at y 10, in a bar at y 20, ends at 40 + 10 + 20 = 70. An ancestor without a
    // rect adds nothing.
    for (const Element* p = e; p && p != &panel; p = p->parent()) {
        if (p->rect) bottom += p->rect->y;
    }
    return bottom;
}

// Half of the growth goes to each side: a 200 by 200 rect at 100, 100 scaled by 1.3 becomes 260 by
// 260 at 70, 70.
void ScaleAroundCentre(Element& e, float factor) {
    if (!e.rect) return;
    RectFacet& r = *e.rect;
    // The new size is kept apart at first, because the shift below still needs the old one.
    float w = r.w * factor, h = r.h * factor;
    r.x -= (w - r.w) / 2;
    r.y -= (h - r.h) / 2;
    r.w = w;
    r.h = h;
}
}  // namespace

// Publishes state, scene elements and operations by name, in that order. The gate's armed flag
// stands in for a member of this class under isParentalControlPanelActive.
void StoryPanel::describe(Inspector& in) {
    in.field("storyTrackObject", storyTrackObject)
        .field("storyListeningTimer", storyListeningTimer)
        .field("isStoryEnded", isStoryEnded)
        .field("isRelaxingMusicPlaying", isRelaxingMusicPlaying)
        .field("isIntroPlayed", isIntroPlayed)
        .field("isIntroEverPlayed", isIntroEverPlayed)
        .field("infoPanelDown", infoPanelDown)
        .field("sliderMaxValueSet", sliderMaxValueSet)
        .field("timeLeft", timeLeft)
        .field("totalTime", totalTime)
        .field("timeRatio", timeRatio)
        .field("tempAutoplay", tempAutoplay)
        .field("tempRelaxing", tempRelaxing)
        .field("forwardToBookStore", forwardToBookStore)
        .field("forwardToBookStoreTempIndex", forwardToBookStoreTempIndex)
        .field("isQuitAppStarted", isQuitAppStarted)
        .field("countdownTimer", countdownTimer)
        .field("tempCountdownTimer", tempCountdownTimer)
        .field("stopAfterStories", stopAfterStories)
        .field("storiesEndedTowardsStop", storiesEndedTowardsStop)
        .field("isStopAfterEnded", isStopAfterEnded)
        .field("resumeTime", resumeTime)
        .field("sleepTimerMinutes", sleepTimerMinutes)
        .field("sleepTimerSecondsLeft", sleepTimerSecondsLeft)
        .field("isSleepTimerWaitingForEnd", isSleepTimerWaitingForEnd)
        .field("isSleepTimerFading", isSleepTimerFading)
        .field("sleepFadeSecondsLeft", sleepFadeSecondsLeft)
        .field("isParentalControlPanelActive", gate_.armedFlag());
    // These are pointers to scene elements, and the handlers in this file test them before use.
    in.field("slider", slider)
        .field("currentTimeText", currentTimeText)
        .field("totalTimeText", totalTimeText)
        .field("titleText", titleText)
        .field("shortCommentText", shortCommentText)
        .field("descriptionText", descriptionText)
        .field("descriptionScroll", descriptionScroll)
        .field("listenCounterText", listenCounterText)
        .field("durationText", durationText)
        .field("storyPicture", storyPicture)
        .field("ageBar", ageBar)
        .field("playPauseButton", playPauseButton)
        .field("yellowPlayButton", yellowPlayButton)
        .field("previousButton", previousButton)
        .field("nextButton", nextButton)
        .field("repeatButton", repeatButton)
        .field("autoplayButton", autoplayButton)
        .field("lullabyButton", lullabyButton)
        .field("favoriteButton", favoriteButton)
        .field("addedToFavoritesNotice", addedToFavoritesNotice)
        .field("diamondButton", diamondButton)
        .field("randomStoryInfoPanel", randomStoryInfoPanel)
        .field("bookStoreButton", bookStoreButton)
        .field("seeMoreButton", seeMoreButton)
        .field("seeMoreBackdrop", seeMoreBackdrop)
        .field("infoPanel", infoPanel)
        .field("nextStoryPanel", nextStoryPanel)
        .field("dropAlert", dropAlert)
        .field("dropBackdrop", dropBackdrop)
        .field("chooseLullabyPanel", chooseLullabyPanel)
        .field("repeatLullabyButton", repeatLullabyButton)
        .field("endOfFavoritesPanel", endOfFavoritesPanel)
        .field("leaveFavoritesAlert", leaveFavoritesAlert)
        .field("countdownPanel", countdownPanel)
        .field("blockingPanel", blockingPanel)
        .field("silentWarningPanel", silentWarningPanel)
        .field("backButton", backButton)
        .field("stopAfterButton", stopAfterButton)
        .field("stopAfterPanel", stopAfterPanel)
        .field("stopAfterEndPanel", stopAfterEndPanel)
        .field("parentalControlPanel", parentalControlPanel)
        .field("countdownDim", countdownDim)
        .field("fromStartButton", fromStartButton);
    // Callers reach these handlers by the strings, misspellings included, so changing one breaks
    // its callers without a compile error. Some handlers take a value, such as the story index of
    // OnClickForwardToBookStore.
    in.op("OnClickYellowPlayButton", &StoryPanel::OnClickYellowPlayButton)
        .op("OnClickPlayAudioTrack", &StoryPanel::OnClickPlayAudioTrack)
        .op("OnClickPlayNextAudioTrack", &StoryPanel::OnClickPlayNextAudioTrack)
        .op("OnClickPlayPreviousAudioTrack", &StoryPanel::OnClickPlayPreviousAudioTrack)
        .op("OnClickRepeatStoryButton", &StoryPanel::OnClickRepeatStoryButton)
        .op("OnClickAutoplayButton", &StoryPanel::OnClickAutoplayButton)
        .op("OnClickLullabyButton", &StoryPanel::OnClickLullabyButton)
        .op("OnBeginDrag", &StoryPanel::OnBeginDrag)
        .op("OnEndDrag", &StoryPanel::OnEndDrag)
        .op("OnClickSetStoryAsFavorite", &StoryPanel::OnClickSetStoryAsFavorite)
        .op("OnClickSeeMoreButton", &StoryPanel::OnClickSeeMoreButton)
        .op("OnClickSeeMoreBack", &StoryPanel::OnClickSeeMoreBack)
        .op("OnClickOpenRandomStoryInfoPanel", &StoryPanel::OnClickOpenRandomStoryInfoPanel)
        .op("OnClickCloseRandomStoryInfoPanel", &StoryPanel::OnClickCloseRandomStoryInfoPanel)
        .op("OnClickForwardToBookStore", &StoryPanel::OnClickForwardToBookStore)
        .op("BackToMainMenu", &StoryPanel::BackToMainMenu)
        .op("OnClickCloseSilentWarningPanel", &StoryPanel::OnClickCloseSilentWarningPanel)
        .op("OnClickShortLul", &StoryPanel::OnClickShortLul)
        .op("OnClickLongLul", &StoryPanel::OnClickLongLul)
        .op("OnClickSoloGuitarLul", &StoryPanel::OnClickSoloGuitarLul)
        .op("OnClickDreamWorldLul", &StoryPanel::OnClickDreamWorldLul)
        .op("OnClickNoLul", &StoryPanel::OnClickNoLul)
        .op("OnClickRepeatLulAtEnd", &StoryPanel::OnClickRepeatLulAtEnd)
        .op("OnClickBack_PanelChooseLul", &StoryPanel::OnClickBack_PanelChooseLul)
        .op("OnClickRepeatAllFavorites", &StoryPanel::OnClickRepeatAllFavorites)
        .op("OnCLickLeaveFavoritePanel", &StoryPanel::OnCLickLeaveFavoritePanel)
        .op("OnClickChooseLulContinue", &StoryPanel::OnClickChooseLulContinue)
        .op("SetPlayStoryPanel", &StoryPanel::SetPlayStoryPanel)
        .op("ResetingStoryPanel", &StoryPanel::ResetingStoryPanel)
        .op("PlayNextSong", &StoryPanel::PlayNextSong)
        .op("SetNextSongPanel", &StoryPanel::SetNextSongPanel)
        .op("PlayRelaxingMusic", &StoryPanel::PlayRelaxingMusic)
        .op("QuitApplication", &StoryPanel::QuitApplication)
        .op("OnClickOpenStopAfterPanel", &StoryPanel::OnClickOpenStopAfterPanel)
        .op("OnClickCloseStopAfterPanel", &StoryPanel::OnClickCloseStopAfterPanel)
        .op("OnClickStopAfterChoice", &StoryPanel::OnClickStopAfterChoice)
        .op("OnClickCloseParantelControlPanel", &StoryPanel::OnClickCloseParantelControlPanel)
        .op("OnClickCloseStopAfterEndPanel", &StoryPanel::OnClickCloseStopAfterEndPanel)
        .op("SetStopAfterStories", &StoryPanel::SetStopAfterStories)
        .op("OnClickFromStart", &StoryPanel::OnClickFromStart)
        .op("OnClickSleepTimerChoice", &StoryPanel::OnClickSleepTimerChoice)
        .op("SetSleepTimerMinutes", &StoryPanel::SetSleepTimerMinutes);
}

// Runs once, from awake, and the pointers are kept for all later showings; onEnable refuses to go
// on without the first two. All the managers sit on the one object "ScriptsManager".
void StoryPanel::TakeManagers() {
    Scene& s = scene();
    dataManager = s.findOn<DataManager>("ScriptsManager");
    audioManager = s.findOn<AudioManager>("ScriptsManager");
    achievementManager = s.findOn<AchievementManager>("ScriptsManager");
    xmlManager = s.findOn<XmlManager>("ScriptsManager");
    audioDataManager = s.findOn<AudioDataManager>("ScriptsManager");
    personalizedStoriesManager = s.findOn<PersonalizedStoriesManager>("ScriptsManager");
    powerSaverManager = s.findOn<PowerSaverManager>("ScriptsManager");
    storyPositionManager = s.findOn<StoryPositionManager>("ScriptsManager");
    listeningHistoryManager = s.findOn<ListeningHistoryManager>("ScriptsManager");
}

// First load, once per run.
void StoryPanel::awake() {
    TakeManagers();
    if (slider && slider->slider) {
        // No story is set yet, so there is no position to drag to.
        slider->slider->interactable = false;
        slider->slider->value = 0;
    }
    tempCountdownTimer = countdownTimer = 15;
    // The screen must be larger than 6.7 inches; exactly 6.7 keeps the small cover. Scaling comes
    // before the move down, because it lifts the top edge: a cover 300 high at y 80 becomes 390
    // high at y 35.
    if (storyPicture && CanvasManager::DeviceDiagonalSizeInInches() > kLargeScreenInches) {
        ScaleAroundCentre(*storyPicture, kLargeScreenPictureScale);
        KeepPictureBelowTopBar();
    }
}

// The larger cover grows past the top bar: it moves down just far enough that the back and
// book buttons stay free; its lower part goes under the sheet of the controls.
void StoryPanel::KeepPictureBelowTopBar() {
    if (!storyPicture->rect) return;
    // Coordinates grow downwards, so the larger value belongs to the button that reaches lower.
    float clear = std::max(BottomInPanel(backButton, element()), BottomInPanel(bookStoreButton, element()));
    // The cover only ever moves down here: with the buttons ending at 70 it starts at 82 or lower,
    // so one at 35 goes to 82 and one at 90 stays. With neither button found it is not moved.
    if (clear > 0) storyPicture->rect->y = std::max(storyPicture->rect->y, clear + kTopBarGap);
}

// Each showing.
void StoryPanel::onEnable() {
    // The screen still appears, but none of the preparation below is done.
    if (!dataManager || !audioManager) {
        Log::error("StoryPanel: the managers are missing; the player cannot show a story");
        return;
    }
    // With the intro switched off it counts as already played, so nothing waits for it. With it
    // switched on, it is marked as still to come only if it was never played; otherwise the flag
    // keeps its value.
    if (!dataManager->isIntroOptionActive) {
        isIntroPlayed = true;
        audioManager->introStartedPlaying = false;
    } else if (!isIntroEverPlayed) {
        isIntroPlayed = false;
    }
    // The request for a run has to be set before the player is shown; onDisable withdraws it, so
    // it holds for one showing.
    if (dataManager->isPlayAllFavorites) FavoritesRunStart();
    SetLullabyIcon();
    SetPlayStoryPanel();
    TakeKeptPosition();
    ResetInfoPanelScroll();
    ShowStopAfterChoice();
}

void StoryPanel::onDisable() {
    KeepWhereStoryIsLeft();
    ShowFromStartButton(false);
    if (dataManager) dataManager->isPlayAllFavorites = false;
    // Hiding stops the countdown's routine; without this the next showing would count
    // on below zero with a panel that never closes the app.
    if (isQuitAppStarted) CancelClosingCountdown();
    // A gate left armed could be passed later, so it is closed and the choices waiting behind it
    // are dropped.
    gate_.Close();
    pendingStopAfterChoice_ = 0;
    // The empty value is -1 here because 0 already has a meaning: it is what sleepTimerMinutes
    // holds when no timer is set.
    pendingSleepTimerMinutes_ = -1;
    // Leaving the player during the fade keeps the timer's choice but brings the sound back.
    if (isSleepTimerFading) {
        CancelSleepFade();
        // Once the fade has begun the timer has done its work, so all its fields go back to "off".
        // If no fade is running, this block is skipped and a timer still counting keeps its
        // remaining time.
        sleepTimerSecondsLeft = 0;
        isSleepTimerWaitingForEnd = false;
        sleepTimerMinutes = 0;
    }
    RestoreSettingsHeldByStopAfter();
    CancelGentleEnd();
    // The end notice belongs to the showing that is over and must not greet the next one.
    if (stopAfterEndPanel) stopAfterEndPanel->setActive(false);
    if (xmlManager) xmlManager->SaveXmlExternal();
    if (blockingPanel) blockingPanel->setActive(false);
    WithdrawMediaSession();
}

// Closed by the window or by the closing countdown: the story is left where it is.
void StoryPanel::onApplicationQuit() {
    // A player that is already hidden has kept its place in onDisable, so it is not done again
    // here.
    if (element().activeInHierarchy()) KeepWhereStoryIsLeft();
}

void StoryPanel::ResetingStoryPanel() {
    // Has to come before the audio is stopped and rewound below, or the place kept would be the
    // beginning of the story.
    KeepWhereStoryIsLeft();
    ShowFromStartButton(false);
    // These three flags go down together with infoPanelDown, so that the sheet's animator and the
    // field agree that it is up.
    SetInfoPanelFlag("isPlayClicked", false);
    SetInfoPanelFlag("isSeeMoreClicked", false);
    SetInfoPanelFlag("isSeeMoreClickedWhenDown", false);
    if (dropBackdrop) dropBackdrop->setActive(false);
    infoPanelDown = false;
    if (seeMoreButton) seeMoreButton->setActive(true);
    if (seeMoreBackdrop) seeMoreBackdrop->setActive(false);
    if (audioManager) {
        audioManager->StopAudioTrack();
        audioManager->musicSource.setTime(0);
    }
    if (yellowPlayButton) yellowPlayButton->setActive(true);
    // Forgets a trip to the book store that was waiting for the answer to the alert.
    forwardToBookStore = false;
    // Ends the run of favourites. Whoever wants to ask before leaving must test this flag before
    // calling here, as the two ways out below do.
    if (dataManager) dataManager->isPlayAllFavorites = false;
    if (endOfFavoritesPanel) endOfFavoritesPanel->setActive(false);
    if (chooseLullabyPanel) {
        chooseLullabyPanel->setActive(false);
        // The holder is a child with its own active state; switched back on now, it will be there
        // when the panel is next opened.
        if (Element* holder = chooseLullabyPanel->get("Holder")) holder->setActive(true);
    }
}

void StoryPanel::BackToMainMenu() {
    if (dataManager && dataManager->isPlayAllFavorites) {
        // The run asks before it is left.
        if (leaveFavoritesAlert) leaveFavoritesAlert->setActive(true);
        // Paused and not stopped, so the run can go on from the same place if the user stays.
        if (audioManager) audioManager->PauseAudioTrack();
        return;
    }
    ResetingStoryPanel();
    LeaveTo("MainPanel");
}

void StoryPanel::OnClickForwardToBookStore(int index) {
    if (!dataManager) return;
    if (dataManager->isPlayAllFavorites) {
        // The answer to the alert arrives in a later call, so the index and the wish to go to the
        // store are kept in fields until then.
        forwardToBookStoreTempIndex = index;
        forwardToBookStore = true;
        if (leaveFavoritesAlert) leaveFavoritesAlert->setActive(true);
        if (audioManager) audioManager->PauseAudioTrack();
        return;
    }
    // Without a store to go to, the story and the selection stay as they are.
    Element* store = ScreenNamed("BookPanel");
    // The screen is looked up here and not through LeaveTo, which would find out only after the
    // reset that there is nowhere to go.
    if (!store) return;
    dataManager->selectedStoryId = index;
    ResetingStoryPanel();
    HandOverTo(*store);
}

void StoryPanel::OnClickCloseSilentWarningPanel() {
    if (silentWarningPanel) silentWarningPanel->setActive(false);
}

// The screen object of that name; a missing one is logged and the player stays shown.
Element* StoryPanel::ScreenNamed(const char* screenName) {
    // Callers must test the result for null before they hand over.
    Element* next = scene().findObject(screenName);
    if (!next) Log::warning(std::string("StoryPanel: no screen \"") + screenName + "\" to go to; the player stays");
    return next;
}

// Show the next screen, then hide the player.
void StoryPanel::HandOverTo(Element& next) {
    // In this order there is no moment with neither screen active. Hiding comes last because it
    // runs onDisable, and with it all the clearing up.
    next.setActive(true);
    element().setActive(false);
}

void StoryPanel::LeaveTo(const char* screenName) {
    // With no such screen nothing is shown or hidden.
    if (Element* next = ScreenNamed(screenName)) HandOverTo(*next);
}

}  // namespace bk
