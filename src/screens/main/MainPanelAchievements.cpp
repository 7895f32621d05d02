// The achievements tab: tiles, statistics, the claim and its panel, the final box.
#include <string>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// Base colour of the claim button. Its alpha is replaced for each tile, so the 255 here is just a
// starting value.
constexpr Color kClaimColor{250, 19, 132, 255};
// Alpha out of 255, roughly 35 percent, for a claim button that cannot be pressed yet.
constexpr std::uint8_t kDimmed = 90;

// One full set of wording and pictures per gender. The final box and the claim panel both draw on
// it, so they cannot drift apart. The fields are filled by position, so a new one has to go into
// the same place in both sets below.
struct GenderTexts {
    const char* youBecame;
    const char* title;
    const char* description;
    const char* finalText;
    const char* character;
    const char* characterWithEffects;
};

// Adjacent string literals join into one, so the two lines of the final text are a single field. A
// comma between them would shift the pictures after it into the wrong fields.
constexpr GenderTexts kGirl{
    "Postala si", "Vilenjakinja priča",
    "Otključala si skrivene priče i postala jedna od najboljih vilenjakinja na svijetu. Čestitamo!",
    "No, tvoj posao nije gotov! Zadatak svake prave vilenjakinje je da <b>prenosi priče drugima i "
    "smišlja nove priče</b> :) Sretno!",
    "Sprites/elf", "Sprites/elf_effects"};

constexpr GenderTexts kBoy{
    "Postao si", "Čarobnjak priča",
    "Otključao si skrivene priče i postao jedan od najboljih čarobnjaka na svijetu! Čestitamo!",
    "No, tvoj posao nije gotov! Zadatak svakog pravog čarobnjaka je da <b>prenosi priče drugima i "
    "smišlja nove priče</b> :) Sretno!",
    "Sprites/wizard", "Sprites/wizard_effects"};

// Gives, for example, "3 / 12" for 3 and 12.
std::string Fraction(int a, int b) { return std::to_string(a) + " / " + std::to_string(b); }

// Passes a null parent on as a null result, so a lookup inside a missing box does not dereference
// it.
Element* Child(Element* parent, const char* path) { return parent ? parent->get(path) : nullptr; }
}  // namespace

// Redraws the whole tab from the current data and can be repeated at will; UnlockAchievementPanel
// ends with it after a claim. The tiles must exist beforehand, because their number serves as the
// total.
void MainPanel::InitializeAchievementElements() {
    if (!dataManager || !achievementManager) return;
    DataManager& data = *dataManager;
    int total = static_cast<int>(childrenObjectsInSv[kAchievementsList].size());
    int unlocked = data.GetNumberOfAchivementsUnlocked();
    tile::setText(Child(achivementTab, "Text"), Fraction(unlocked, total));

    // Both counts are filled in by the call below. With 5 achieved and 3 unlocked, the badge reads
    // "2".
    int achieved = 0, unlockedCount = 0;
    bool newItem = data.IsNewAchivementUnlockable(achieved, unlockedCount);
    tile::show(newItemUnlockalbeLent, newItem);
    tile::show(Child(scrollView[kAchievementsList], "ViewPort/Content/Divider"), newItem);
    tile::show(newStoryTabCounter[kAchievementsList], newItem);
    if (newItem) tile::setText(Child(newStoryTabCounter[kAchievementsList], "Text"), std::to_string(achieved - unlockedCount));

    ShowFinalBoxTexts();

    tile::setText(Child(boxStatistics, "Txt_NumberOfItemsUnlocked"), "Otključani predmeti: " + Fraction(unlocked, total));
    tile::setText(Child(boxStatistics, "Txt_DropsCounter"), std::to_string(data.GetAllStoriesTotalListenNumber()));
    // Null when there is no such story. The empty text then also clears a name left from an
    // earlier showing.
    StoryTrack* most = data.GetMostListendStory();
    tile::setText(Child(boxStatistics, "Txt_MostListenedStory"), most ? most->storyName : std::string());
    // The cast comes before the division, since 3 / 12 in integers would be 0. With no tiles the
    // total is 0 and the bar stays empty instead of dividing by zero.
    startRoutine(FillAchivementLoadingBar(total > 0 ? static_cast<float>(unlocked) / total : 0.0f));

    AchievementEnums latest = achievementManager->AchivementData.latestAchivementUnlocked;
    // Ends up null both when nothing was unlocked yet and when the lookup finds no match; either
    // way the box is hidden.
    Achievement* latestAchievement = latest == AchievementEnums::None ? nullptr : data.GetAchivementByEnum(latest);
    tile::show(boxLatestCatch, latestAchievement != nullptr);
    if (latestAchievement) {
        tile::setPicture(Child(boxLatestCatch, "Img_Item"), latestAchievement->image);
        tile::setText(Child(boxLatestCatch, "Txt_ItemName"), latestAchievement->itemName);
        tile::setText(Child(boxLatestCatch, "Txt_AchieDesrc"), latestAchievement->description);
    }

    // Comes before the tile loop, which reads isAchieved and the progress, so that whatever this
    // call changes is already drawn in this pass.
    achievementManager->CheckForSolvedAchievements();

    const auto& tiles = childrenObjectsInSv[kAchievementsList];
    // Bounded by both sizes, because tiles and achievements are matched by position and either
    // side could be shorter.
    for (std::size_t k = 0; k < tiles.size() && k < data.achivements.size(); ++k) {
        RefreshAchievementTile(*tiles[k], data.achivements[k]);
    }

    // Stands after the code that may just have shown boxLatestCatch, so that the final box has the
    // last word.
    if (data.AllAchivementsAchived()) {
        tile::show(boxStatistics, false);
        tile::show(boxLatestCatch, false);
        tile::show(textAchivementPanelTitle, false);
        tile::show(boxUnlockedAll, true);
        tile::show(textUnlockedAll, true);
        tile::show(imageCharacter, true);
    }
}

// Fills the final box even while it is hidden, so the caller has nothing left to do but show it
// when the set is complete.
void MainPanel::ShowFinalBoxTexts() {
    const GenderTexts& g = ActiveChildIsGirl() ? kGirl : kBoy;
    tile::setText(Child(boxUnlockedAll, "Text_YouBecame"), g.youBecame);
    tile::setText(Child(boxUnlockedAll, "Text_Title"), g.title);
    tile::setText(Child(boxUnlockedAll, "Text_Description"), g.description);
    tile::setPicture(Child(boxUnlockedAll, "Img_Character"), g.characterWithEffects);
    tile::setText(textUnlockedAll, g.finalText);
    tile::setPicture(imageCharacter, g.character);
}

// Draws one of three states: not achieved (dimmed, button disabled), achieved but unclaimed (full
// colour, button enabled), or unlocked, where the other half of the tile is shown.
void MainPanel::RefreshAchievementTile(Element& t, const Achievement& a) {
    tile::show(t.get("UnlockedAchievement"), a.isUnlocked);
    tile::show(t.get("LockedAchievement"), !a.isUnlocked);
    if (!a.isUnlocked) tile::setText(t.get("LockedAchievement/ItemTxt"), a.description);

    Element* button = t.get("LockedAchievement/Button");
    Color color = kClaimColor;
    color.a = a.isAchieved ? 255 : kDimmed;
    tile::setInteractable(button, a.isAchieved);
    tile::setColor(button, color);
    // Needs both the element and its text part. The label takes the button's alpha, so the two dim
    // together.
    if (Element* text = t.get("LockedAchievement/Button/Text"); text && text->text) {
        text->text->color = Color{255, 255, 255, color.a};
    }
    if (a.isAchieved && button && button->animator) button->animator->set("isAchieved", true);

    AchievementProgress progress = achievementManager->GetAchievementProgress(a.achievemenEnum);
    // When no progress is to be shown, the meter and the counter keep what they had.
    if (progress.shown) {
        tile::setFill(t.get("LockedAchievement/MeterBar/MeterBarFull"), progress.fill);
        tile::setText(t.get("LockedAchievement/Counter"), progress.counterText());
    }
    // The unlocked half is filled even while hidden. UnlockAchievementPanel can therefore swap the
    // halves and find the content ready.
    tile::setPicture(t.get("UnlockedAchievement/Img_Item"), a.image);
    tile::setText(t.get("UnlockedAchievement/Txt_ItemName"), a.itemName);
    tile::setText(t.get("UnlockedAchievement/Txt_ItemDescription"), a.description);
}

void MainPanel::ReturnAchievementButtonIndex(int index) {
    if (achievementManager) achievementManager->selectedAchivementId = index;
}

// Claims the selected achievement: marks it through the manager, updates the points if drops were
// involved, fills the matching half of the panel and finally redraws the tab.
void MainPanel::UnlockAchievementPanel() {
    if (!dataManager || !achievementManager) return;
    tile::show(achivementPanel, true);
    if (audioManager) audioManager->PlayAchivementUnlockedSound();
    Achievement* a = dataManager->GetAchivementById(achievementManager->selectedAchivementId);
    if (!a) {
        Log::error("MainPanel: no achievement with id " + std::to_string(achievementManager->selectedAchivementId));
        return;
    }
    // Must precede the counting below, so that the new item is included: a claim at 4 of 12 shows
    // "5 / 12".
    achievementManager->ActivateAchivement(*a);
    int total = static_cast<int>(childrenObjectsInSv[kAchievementsList].size());
    int unlocked = dataManager->GetNumberOfAchivementsUnlocked();
    startRoutine(FillAchivementLoadingBar(total > 0 ? static_cast<float>(unlocked) / total : 0.0f));
    // A claim of this kind can change the points, so both the counter and the story lists are
    // drawn again.
    if (a->isUnlockedWithDrop) {
        tile::setText(storyPointsCounter, std::to_string(dataManager->storyPoints));
        InitializeStoryElements();
    }
    if (dataManager->AllAchivementsAchived()) {
        ShowUnlockedAllPanel(unlocked, total);
        OnClickUnlockHiddenStory();
    } else {
        ShowClaimedItemPanel(*a, unlocked, total);
    }
    const auto& tiles = childrenObjectsInSv[kAchievementsList];
    // The id doubles as the tile's position here, hence the range check before it is used as an
    // index.
    if (a->id >= 0 && a->id < static_cast<int>(tiles.size())) {
        tile::show(tiles[a->id]->find("LockedAchievement"), false);
        tile::show(tiles[a->id]->find("UnlockedAchievement"), true);
    }
    InitializeAchievementElements();
}

// Hides the single-item half first, because both halves sit in the same panel and it may still be
// visible from an earlier claim.
void MainPanel::ShowUnlockedAllPanel(int unlocked, int total) {
    const GenderTexts& g = ActiveChildIsGirl() ? kGirl : kBoy;
    tile::show(Child(achivementPanel, "Holder"), false);
    Element* all = Child(achivementPanel, "Holder_UnlockedAll");
    tile::show(all, true);
    tile::setText(Child(all, "Text"), g.youBecame);
    tile::setText(Child(all, "Txt_ItemName"), g.title);
    tile::setText(Child(all, "Txt_Description"), g.description);
    tile::setPicture(Child(all, "Image"), g.characterWithEffects);
    tile::setText(Child(all, "Txt_NumberOfItemsUnlocked"), Fraction(unlocked, total));
}

void MainPanel::ShowClaimedItemPanel(const Achievement& a, int unlocked, int total) {
    Element* holder = Child(achivementPanel, "Holder");
    tile::show(holder, true);
    tile::show(Child(achivementPanel, "Holder_UnlockedAll"), false);
    tile::setPicture(Child(holder, "Image"), a.image);
    tile::setText(Child(holder, "Txt_ItemName"), a.itemName);
    tile::setText(Child(holder, "Txt_Description"), a.description);
    tile::setText(Child(holder, "Txt_NumberOfItemsUnlocked"), "Otključani predmeti: " + Fraction(unlocked, total));
}

// Rises from empty to the target by 0.01 a frame. Steps are counted, not summed, so a
// full bar reaches exactly 1.
Routine MainPanel::FillAchivementLoadingBar(float target) {
    Element* statisticsBar = Child(boxStatistics, "LoadBar/Image");
    Element* panelBar = Child(achivementPanel, "Holder/LoadBar/Image");
    for (int step = 0;; ++step) {
        float v = static_cast<float>(step) * 0.01f;
        // The small tolerance keeps rounding in the float product from dropping the last step. A
        // target of 0.25 ends on step 25; a target of one third ends on 0.33. A target of 0 still
        // draws step 0, which empties the bars.
        if (v > target + 1e-5f) break;
        tile::setFill(statisticsBar, v);
        tile::setFill(panelBar, v);
        co_await Wait::nextFrame();
    }
}

// Makes the holder measure its tiles again after they changed.
Routine MainPanel::RefreshAchievementsLayout() {
    Element* holder = Child(scrollView[kAchievementsList], "ViewPort/Content/Box_Inventory/AchivementHolder");
    if (!holder) co_return;
    co_await Wait::endOfFrame();
    holder->setActive(true);
    // The layout part is optional, so it is created on first use before its flag is set.
    if (!holder->layout) holder->layout.emplace();
    holder->layout->sizeToContent = true;
    // Each change of the flag waits for the end of a frame. Without the waits the three
    // assignments would collapse into the last one and no measuring would happen in between.
    co_await Wait::endOfFrame();
    holder->layout->sizeToContent = false;
    co_await Wait::endOfFrame();
    holder->layout->sizeToContent = true;
}

void MainPanel::OnClickCloseAchievementPanel() { tile::show(achivementPanel, false); }

// Sets the selection as if the story's own tile had been clicked, then opens the story panel. The
// selection has to be complete before that call.
void MainPanel::OnClickGoToHiddenStory() {
    if (!dataManager) return;
    constexpr int kHiddenStory = 18;
    dataManager->selectedStoryType = StoryTypesEnum::ClassicStories;
    dataManager->selectedStoryId = kHiddenStory;
    // The order id is updated if the story is found; otherwise the previous one stays.
    if (StoryTrack* s = dataManager->GetStoryTrackObjectById(kHiddenStory, StoryTypesEnum::ClassicStories)) {
        dataManager->storyOrderId = s->orderId;
    }
    OnButtonClickGoToStoryPanel();
    tile::show(achivementPanel, false);
}

}  // namespace bk
