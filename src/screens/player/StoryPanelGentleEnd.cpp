// The gentle end of an evening: over the closing countdown's last seconds the sound fades to
// silence and the screen dims with it; a lullaby that is the last thing of the evening fades
// over its own last seconds. A touch that keeps the app open brings the sound back.
#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "model/DataManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

namespace {
constexpr float kFadeSeconds = 3;
}

bool StoryPanel::LullabyEndsTheEvening() const {
    if (!isRelaxingMusicPlaying) return false;
    const DataManager& dm = *dataManager;
    bool runEnds = dm.isPlayAllFavorites && IsLastFavorite() && !dm.repeatLullabyOnFavoriteStories;
    return runEnds || StopAfterReached();
}

// Every frame: a last lullaby in its last seconds fades; paused, moved back or replaced
// before its end (and with no countdown running), the sound comes back.
void StoryPanel::GentleEndFrame() {
    const AudioClipPtr& clip = audioManager->musicSource.clip();
    float left = clip ? clip->length() - StoryPosition() : 0;
    bool ending = audioManager->audioTrackStartedPlaying && LullabyEndsTheEvening() && left <= kFadeSeconds;
    if (ending && !outputFading_) {
        audioManager->FadeOutOutput(left);
        outputFading_ = true;
    } else if (!ending && outputFading_ && !isQuitAppStarted && !isSleepTimerFading) {
        audioManager->CancelOutputFade();
        outputFading_ = false;
    }
}

// While the countdown runs: the sound fades over its last seconds and the dim follows the
// frame clock to black.
void StoryPanel::FadeWithCountdown() {
    if (countdownTimer > kFadeSeconds) return;
    // A last lullaby has faded the sound already.
    if (!outputFading_) audioManager->FadeOutOutput(std::max(countdownTimer, 0.0f));
    outputFading_ = true;
    if (!countdownDim) return;
    countdownDim->setActive(true);
    if (countdownDim->image) {
        float dark = std::clamp(1.0f - countdownTimer / kFadeSeconds, 0.0f, 1.0f);
        countdownDim->image->color.a = std::uint8_t(dark * 255.0f + 0.5f);
    }
}

void StoryPanel::CancelGentleEnd() {
    if (audioManager) audioManager->CancelOutputFade();
    outputFading_ = false;
    if (countdownDim) countdownDim->setActive(false);
}

}  // namespace bk
