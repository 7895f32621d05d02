#pragma once
// The story player screen: shows the selected story, plays it through the audio manager,
// counts a completed listen (a drop, the listen counter, the achievement check), moves
// between stories, plays relaxing music after a story and runs the play-all-favourites
// mode with its closing countdown.

#include "common/AdultGate.h"
#include "engine/scene/component.h"
#include "records/Enums.h"
#include "records/StoryTrack.h"

namespace bk {

class AchievementManager;
class AudioDataManager;
class AudioManager;
class DataManager;
class Element;
class PersonalizedStoriesManager;
class PowerSaverManager;
class ListeningHistoryManager;
class StoryPositionManager;
class XmlManager;

class StoryPanel final : public Component {
public:
    std::string_view typeName() const override { return "StoryPanel"; }
    void describe(Inspector& in) override;
    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    void onDisable() override;
    void onApplicationQuit() override;

    // ---- State of the screen -------------------------------------------------------------
    StoryTrack* storyTrackObject = nullptr;
    // Grows by the frame time while a clip plays, so dragging the slider to the end adds nothing
    // to it. ListenAccounting counts a listen only when it is above antiCheatingTimerSeconds.
    float storyListeningTimer = 0;
    // Set when a clip ends without looping. While it is true the play button replays the story,
    // the large yellow button goes to the next one, and autoplay fills the white circle.
    bool isStoryEnded = false;
    // Tells the lullaby from the story, since both play as the audio manager's clip. The end of a
    // lullaby earns no drop, and the end rules use the flag to choose between starting a lullaby
    // and moving on.
    bool isRelaxingMusicPlaying = false;
    // Until this is set the frame runs neither progress nor end rules, and the large play button
    // starts the jingle instead of the story.
    bool isIntroPlayed = false;
    bool isIntroEverPlayed = false;
    // Chooses which animator flag the description uses; while the panel is down, opening or
    // closing the description leaves the yellow button alone.
    bool infoPanelDown = false;
    bool sliderMaxValueSet = false;
    // Counts up from 0 towards totalTime: at 0.75 of 1.5 the ratio is 0.5 and the circle is half
    // full.
    float timeLeft = 0;
    float totalTime = 1.5f;
    float timeRatio = 0;

    // ---- Favourites run ------------------------------------------------------------------
    bool tempAutoplay = false;
    // The relaxing-music setting from before the run switched it on. Repeating all favourites
    // restores it, and choosing no lullaby clears it so that the repeat stays without one.
    bool tempRelaxing = false;
    // Decides where leaving the run leads: to BookPanel with the index below selected, or to
    // MainPanel. Choosing to stay clears it.
    bool forwardToBookStore = false;
    int forwardToBookStoreTempIndex = 0;
    bool isQuitAppStarted = false;
    // Lowered each frame for the displayed number, and read by ClosingCountdown as the length of
    // its wait.
    float countdownTimer = 15;
    // The full length, copied into countdownTimer at each start and each cancel.
    float tempCountdownTimer = 15;

    // ---- Stop after N stories (StoryPanelStopAfter.cpp) ----------------------------------
    // 0 = off. Lives for this run of the app only; never stored.
    int stopAfterStories = 0;
    int storiesEndedTowardsStop = 0;
    bool isStopAfterEnded = false;  // the evening ended this way; settings held below
    bool stopAfterTempAutoplay = false;
    bool stopAfterTempRelaxing = false;

    // ---- Sleep timer (StoryPanelSleepTimer.cpp) ------------------------------------------
    // 0 = off. Lives for this run of the app only, like the stop-after choice.
    int sleepTimerMinutes = 0;
    float sleepTimerSecondsLeft = 0;
    bool isSleepTimerWaitingForEnd = false;  // time is up; the clip playing is heard to its end
    bool isSleepTimerFading = false;
    float sleepFadeSecondsLeft = 0;

    // ---- Going on where the child stopped (StoryPanelResume.cpp) -------------------------
    // Where the next first start of the loaded story begins; 0 = from the start.
    float resumeTime = 0;

    // ---- Elements of the layout ----------------------------------------------------------
    Element* slider = nullptr;
    Element* currentTimeText = nullptr;
    Element* totalTimeText = nullptr;
    Element* titleText = nullptr;
    Element* shortCommentText = nullptr;
    Element* descriptionText = nullptr;
    Element* descriptionScroll = nullptr;
    Element* listenCounterText = nullptr;
    Element* durationText = nullptr;
    Element* storyPicture = nullptr;
    Element* ageBar = nullptr;
    Element* playPauseButton = nullptr;
    Element* yellowPlayButton = nullptr;
    Element* previousButton = nullptr;
    Element* nextButton = nullptr;
    Element* repeatButton = nullptr;
    Element* autoplayButton = nullptr;
    Element* lullabyButton = nullptr;
    Element* favoriteButton = nullptr;
    Element* addedToFavoritesNotice = nullptr;
    Element* diamondButton = nullptr;
    Element* randomStoryInfoPanel = nullptr;
    Element* bookStoreButton = nullptr;
    Element* seeMoreButton = nullptr;
    Element* seeMoreBackdrop = nullptr;
    Element* infoPanel = nullptr;
    Element* nextStoryPanel = nullptr;
    Element* dropAlert = nullptr;
    Element* dropBackdrop = nullptr;
    Element* chooseLullabyPanel = nullptr;
    Element* repeatLullabyButton = nullptr;
    Element* endOfFavoritesPanel = nullptr;
    Element* leaveFavoritesAlert = nullptr;
    Element* countdownPanel = nullptr;
    Element* blockingPanel = nullptr;
    Element* silentWarningPanel = nullptr;
    Element* backButton = nullptr;
    Element* stopAfterButton = nullptr;
    Element* stopAfterPanel = nullptr;
    Element* stopAfterEndPanel = nullptr;
    Element* parentalControlPanel = nullptr;
    Element* countdownDim = nullptr;
    Element* fromStartButton = nullptr;

    // ---- Controls ------------------------------------------------------------------------
    void OnClickYellowPlayButton();
    // After the end it reloads the selection and plays it, during playback it pauses, and
    // otherwise it continues from the slider's position.
    void OnClickPlayAudioTrack();
    void OnClickPlayNextAudioTrack();
    void OnClickPlayPreviousAudioTrack();
    void OnClickRepeatStoryButton();
    void OnClickAutoplayButton();
    void OnClickLullabyButton();
    void OnBeginDrag();
    void OnEndDrag();
    void OnClickSetStoryAsFavorite();
    void OnClickSeeMoreButton();
    void OnClickSeeMoreBack();
    void OnClickOpenRandomStoryInfoPanel();
    void OnClickCloseRandomStoryInfoPanel();
    void OnClickForwardToBookStore(int index);
    void BackToMainMenu();
    void OnClickCloseSilentWarningPanel();

    // Favourites run.
    void OnClickShortLul();
    void OnClickLongLul();
    void OnClickSoloGuitarLul();
    void OnClickDreamWorldLul();
    void OnClickNoLul();
    void OnClickRepeatLulAtEnd();
    void OnClickBack_PanelChooseLul();
    void OnClickRepeatAllFavorites();
    void OnCLickLeaveFavoritePanel();
    void OnClickChooseLulContinue();

    // Stop after N stories: the choice panel, the gate in front of it, the end panel.
    void OnClickOpenStopAfterPanel();
    void OnClickCloseStopAfterPanel();
    void OnClickStopAfterChoice(int stories);
    void OnClickCloseParantelControlPanel();
    void OnClickCloseStopAfterEndPanel();
    void SetStopAfterStories(int stories);

    // The sleep timer: the choice (behind the gate) and what the gate's passage sets.
    void OnClickSleepTimerChoice(int minutes);
    void SetSleepTimerMinutes(int minutes);

    // Going on where the child stopped.
    void OnClickFromStart();

    // ---- Steps also reached by the driver ------------------------------------------------
    void SetPlayStoryPanel();
    void ResetingStoryPanel();
    void PlayNextSong();
    void SetNextSongPanel();
    void PlayRelaxingMusic();
    void FillWhitePlayCircle(float dt);
    void QuitApplication();

private:
    // Showing and loading.
    void TakeManagers();
    void KeepPictureBelowTopBar();
    void HandleKeys();
    void PressPlayControl();
    void HandleMediaRequests();
    void SeekTo(float seconds);
    void StopAtStart();
    void UpdateMediaSession();
    void WithdrawMediaSession();
    StoryTrack* SelectedStory();
    void AssemblePersonalizedStory(StoryTrack& story);
    void ShowStoryTexts(const StoryTrack& story, float length);
    void ShowAgeBar(const StoryTrack& story);
    void ResetInfoPanelScroll();

    // Starting playback.
    void StartIntroJingle();
    void SlideInfoPanelDown();
    void PlayMovedSelection();
    bool WaitsForLullabyChoice() const;

    // The frame.
    void IntroFrame();
    void ProgressFrame(float dt);
    void ListenAccounting();
    void EndOfClipRules();
    void CountdownFrame(float dt);
    bool AtEndOfClip() const;
    float StoryPosition() const;

    // Favourites run.
    void FavoritesRunStart();
    void FavoritesRunEndCheck();
    void ChooseLullaby(LullabiesEnum lullaby);
    bool IsLastFavorite() const;
    Routine ClosingCountdown();
    void StopClosingCountdown();
    void CancelClosingCountdown();

    // Stop after N stories.
    void StopAfterEndCheck();
    void EndTheEveningAfterStopChoice();
    void RestoreSettingsHeldByStopAfter();
    void CheckStopAfterGate();
    void ShowStopAfterChoice();
    bool StopAfterReached() const;

    // The sleep timer.
    void SleepTimerFrame(float dt);
    void SleepTimeIsUp();
    void SleepFadeFrame(float dt);
    void SleepTimerEndCheck();
    void EndTheEveningOfTheTimer();
    void CancelSleepFade();
    void ShowSleepTimerBadge();

    // Going on where the child stopped.
    int ChildOfStory(const StoryTrack& story) const;
    bool KeepsPosition(const StoryTrack& story) const;
    void TakeKeptPosition();
    void StartLoadedStory();
    void ShowFromStartButton(bool shown);
    Routine HideFromStartLater();
    void KeepWhereStoryIsLeft();

    // The gentle end: the sound and the screen fade out with the last seconds.
    void GentleEndFrame();
    void FadeWithCountdown();
    void CancelGentleEnd();
    bool LullabyEndsTheEvening() const;

    Routine DropAlertRoutine();
    Routine HideFavoriteNoticeLater();
    void ShowAddedToFavoritesNotice();

    // Small helpers.
    void SetSliderToClip(float length);
    void SetPlayPauseLook(const char* icon, const char* caption);
    void SetIcon(Element* button, const char* picture);
    void SetLullabyIcon();
    void ResetWhiteCircle();
    void ShowNextSongPanelAndPlayButton();
    void CollapseInfoPanelAtEnd();
    void SetInfoPanelFlag(const char* flag, bool value);
    void SetScrolling(bool on);
    Element* ScreenNamed(const char* screenName);
    void HandOverTo(Element& next);
    void LeaveTo(const char* screenName);

    DataManager* dataManager = nullptr;
    AudioManager* audioManager = nullptr;
    AchievementManager* achievementManager = nullptr;
    XmlManager* xmlManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;
    PersonalizedStoriesManager* personalizedStoriesManager = nullptr;
    PowerSaverManager* powerSaverManager = nullptr;
    StoryPositionManager* storyPositionManager = nullptr;
    ListeningHistoryManager* listeningHistoryManager = nullptr;
    RoutineHandle countdownRoutine_;
    RoutineHandle fromStartRoutine_;
    float keptBeforeResume_ = 0;  // the kept position the story began before; 0 once moved
    RoutineHandle noticeRoutine_;
    AdultGate gate_;
    int pendingStopAfterChoice_ = 0;
    int pendingSleepTimerMinutes_ = -1;  // a timer choice waits behind the gate
    bool outputFading_ = false;
};

}  // namespace bk
