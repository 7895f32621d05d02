/*
 * Ties class names written in layouts to the C++ classes that stand behind them.
 * registerAppComponents makes one call to the component registry per class, giving the type as a
 * template argument and the name as text. It creates no component itself; it only fills the
 * registry, so it has to run before a layout that uses one of these names is loaded. The headers
 * are needed because each call is instantiated with the class itself.
 */
#include "app/ChangeSceneHelper.h"
#include "common/CanvasManager.h"
#include "app/HideObjectHelper.h"
#include "app/ServicesManager.h"
#include "app/app.h"
#include "audio/AudioManager.h"
#include "audio/AudioDataManager.h"
#include "audio/InizializationAudioDataHelper.h"
#include "audio/OwnRecordingsManager.h"
#include "audio/PersonalizedStoriesManager.h"
#include "engine/scene/canvas_scaler.h"
#include "engine/scene/component_registry.h"
#include "screens/book_store/BookPanel.h"
#include "screens/book_store/MailHelper.h"
#include "screens/main/IntroPanel.h"
#include "screens/main/MainPanel.h"
#include "screens/profile_form/NewProfilePanel.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "model/ListeningHistoryManager.h"
#include "model/LoadDataManager.h"
#include "model/StoryPositionManager.h"
#include "storage/PlayerPrefsManager.h"
#include "storage/XmlManager.h"
#include "screens/player/PowerSaverManager.h"
#include "screens/player/PowerSaverPanel.h"
#include "screens/player/StoryPanel.h"
#include "screens/settings/BackupPanel.h"
#include "screens/settings/ProfilePanel.h"
#include "services/FirebaseNotificationManager.h"
#include "services/RateUsManager.h"
#include "services/RateUsPanel.h"
#include "services/ShareManager.h"

namespace bk {

// One line per component class that layouts may name.
void registerAppComponents() {
    // The type and the text are two separate arguments: the compiler checks the class, but a slip
    // in the text still compiles. Renaming a class therefore leaves its layout name as it was
    // until the text is changed too, and layouts have to change along with it.
    ComponentRegistry::add<ChangeSceneHelper>("ChangeSceneHelper");
    ComponentRegistry::add<CanvasManager>("CanvasManager");
    ComponentRegistry::add<CanvasScaler>("CanvasScaler");
    ComponentRegistry::add<HideObjectHelper>("HideObjectHelper");
    ComponentRegistry::add<IntroPanel>("IntroPanel");
    ComponentRegistry::add<MainPanel>("MainPanel");
    ComponentRegistry::add<ServicesManager>("ServicesManager");
    ComponentRegistry::add<DataManager>("DataManager");
    ComponentRegistry::add<XmlManager>("XmlManager");
    ComponentRegistry::add<StoryPositionManager>("StoryPositionManager");
    ComponentRegistry::add<ListeningHistoryManager>("ListeningHistoryManager");
    ComponentRegistry::add<LoadDataManager>("LoadDataManager");
    ComponentRegistry::add<PlayerPrefsManager>("PlayerPrefsManager");
    ComponentRegistry::add<StoryPanel>("StoryPanel");
    ComponentRegistry::add<PowerSaverManager>("PowerSaverManager");
    ComponentRegistry::add<PowerSaverPanel>("PowerSaverPanel");
    ComponentRegistry::add<AchievementManager>("AchievementManager");
    ComponentRegistry::add<AudioManager>("AudioManager");
    ComponentRegistry::add<AudioDataManager>("AudioDataManager");
    // The unusual spelling is the same in the class, the header and the text; changing only the
    // text would part it from layouts that use this name.
    ComponentRegistry::add<InizializationAudioDataHelper>("InizializationAudioDataHelper");
    ComponentRegistry::add<PersonalizedStoriesManager>("PersonalizedStoriesManager");
    ComponentRegistry::add<OwnRecordingsManager>("OwnRecordingsManager");
    ComponentRegistry::add<ProfilePanel>("ProfilePanel");
    ComponentRegistry::add<BackupPanel>("BackupPanel");
    ComponentRegistry::add<ShareManager>("ShareManager");
    ComponentRegistry::add<RateUsManager>("RateUsManager");
    ComponentRegistry::add<RateUsPanel>("RateUsPanel");
    ComponentRegistry::add<FirebaseNotificationManager>("FirebaseNotificationManager");
    ComponentRegistry::add<NewProfilePanel>("NewProfilePanel");
    ComponentRegistry::add<BookPanel>("BookPanel");
    // A further class needs both its header above and a line in this list.
    ComponentRegistry::add<MailHelper>("MailHelper");
}

}  // namespace bk
