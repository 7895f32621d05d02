// How the player's controls look: icons, captions, the slider, the circle, the info panel.

#include "common/Utility.h"
#include "engine/scene/element.h"
#include "model/DataManager.h"
#include "screens/player/StoryPanel.h"

namespace bk {

// Gives the player's controls their look, while the loading, frame and favourites code decides
// when it changes. The helpers look up the element, or its named child, and pass over one that is
// not there, so callers need no checks of their own. Besides the look, only the circle's counters
// are changed here.
void StoryPanel::SetSliderToClip(float length) {
    if (slider && slider->slider) {
        slider->slider->max = length;
        slider->slider->value = 0;
    }
    if (totalTimeText) totalTimeText->setText(Utility::FormatTime(length));
}

void StoryPanel::SetPlayPauseLook(const char* icon, const char* caption) {
    SetIcon(playPauseButton, icon);
    if (!playPauseButton) return;
    if (Element* text = playPauseButton->get("Text")) text->setText(caption);
}

void StoryPanel::SetIcon(Element* button, const char* picture) {
    if (!button) return;
    if (Element* icon = button->get("Icon")) icon->setPicture(picture);
}

void StoryPanel::SetLullabyIcon() {
    // Without a DataManager the icon shows the lullaby as off.
    bool on = dataManager && dataManager->isRelaxingMusicOn;
    SetIcon(lullabyButton, on ? "Sprites/lullaby_on" : "Sprites/lullaby_off");
}

void StoryPanel::ResetWhiteCircle() {
    // The counters are cleared before the button is checked, so the next fill starts from 0 even
    // without a button.
    timeLeft = 0;
    timeRatio = 0;
    if (!yellowPlayButton) return;
    if (Element* circle = yellowPlayButton->get("WhiteCircle"); circle && circle->image) circle->image->fill = 0;
}

void StoryPanel::ShowNextSongPanelAndPlayButton() {
    SetNextSongPanel();
    if (yellowPlayButton) yellowPlayButton->setActive(true);
}

void StoryPanel::SetInfoPanelFlag(const char* flag, bool value) {
    if (infoPanel && infoPanel->animator) infoPanel->animator->set(flag, value);
}

// Scrolling on also shows the handle; off hides it and goes back to the top.
void StoryPanel::SetScrolling(bool on) {
    if (!descriptionScroll || !descriptionScroll->scroll) return;
    ScrollViewFacet& s = *descriptionScroll->scroll;
    s.scrolling = on;
    if (s.handle) s.handle->setActive(on);
    if (!on) s.verticalPosition = 1;
}

void StoryPanel::CollapseInfoPanelAtEnd() {
    SetInfoPanelFlag("isSeeMoreClickedWhenDown", false);
    SetScrolling(false);
    if (seeMoreBackdrop) seeMoreBackdrop->setActive(false);
    // SetPlayStoryPanel shows this button again when a story is loaded.
    if (seeMoreButton) seeMoreButton->setActive(false);
}

}  // namespace bk
