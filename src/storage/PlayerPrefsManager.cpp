/*
 * Reads and writes the integer preferences by fixed key, and offers the same functions by name to
 * the driver. A typed getter or setter passes its key from prefkeys to the local get or set, which
 * goes to the store of the current engine; no value is kept here. A call by name enters through
 * describe, where noArgs or oneInt checks the arguments before the answer is given or the setter
 * runs. Both ways therefore end in the same store and the same keys.
 */
#include "storage/PlayerPrefsManager.h"

#include <string>

#include "engine/scene/engine.h"

namespace bk {

// The engine is looked up afresh on each call, so no reference to an earlier engine's store
// lingers here. A current engine must exist before any getter or setter is used.
PreferenceStore& PlayerPrefsManager::store() { return Engine::current().platform().prefs; }

namespace {

// The fallback 0 makes a missing key and a stored 0 look the same. Where the difference matters,
// Preferences::has can tell them apart.
std::int32_t get(std::string_view key) { return PlayerPrefsManager::store().getInt(std::string(key), 0); }
// PreferenceStore::setInt flushes to disk before it returns.
void set(std::string_view key, std::int32_t value) {
    // The value is handed on as given, with no clamp to 0 or 1 for the switches: a 5 passed to
    // SetAutoplay goes to the store as 5.
    PlayerPrefsManager::store().setInt(std::string(key), value);
}

}  // namespace

// Both halves of a pair must name the same key, or a value set would not be the one read back. The
// key strings also stand in kPrefTable, through which Preferences reaches the same entries, so a
// key has to change in both places.
std::int32_t PlayerPrefsManager::GetPoints() { return get(prefkeys::points); }
void PlayerPrefsManager::SetPoints(std::int32_t v) { set(prefkeys::points, v); }

std::int32_t PlayerPrefsManager::GetBackgroundMusic() { return get(prefkeys::backgroundMusic); }
void PlayerPrefsManager::SetBackgroundMusic(std::int32_t v) { set(prefkeys::backgroundMusic, v); }

std::int32_t PlayerPrefsManager::GetAutoplay() { return get(prefkeys::autoplay); }
void PlayerPrefsManager::SetAutoplay(std::int32_t v) { set(prefkeys::autoplay, v); }

std::int32_t PlayerPrefsManager::GetRelaxing() { return get(prefkeys::relaxing); }
void PlayerPrefsManager::SetRelaxing(std::int32_t v) { set(prefkeys::relaxing, v); }

std::int32_t PlayerPrefsManager::GetIntro() { return get(prefkeys::intro); }
void PlayerPrefsManager::SetIntro(std::int32_t v) { set(prefkeys::intro, v); }

std::int32_t PlayerPrefsManager::GetLockScreen() { return get(prefkeys::lockScreen); }
void PlayerPrefsManager::SetLockScreen(std::int32_t v) { set(prefkeys::lockScreen, v); }

std::int32_t PlayerPrefsManager::GetTutorial() { return get(prefkeys::tutorial); }
void PlayerPrefsManager::SetTutorial(std::int32_t v) { set(prefkeys::tutorial, v); }

// The key is spelled "lullabyChoosen" in the store; a corrected spelling would leave the saved
// choice unread and give 0.
std::int32_t PlayerPrefsManager::GetLullaby() { return get(prefkeys::lullaby); }
void PlayerPrefsManager::SetLullaby(std::int32_t v) { set(prefkeys::lullaby, v); }

std::int32_t PlayerPrefsManager::GetSharedOnce() { return get(prefkeys::sharedOnce); }
void PlayerPrefsManager::SetSharedOnce(std::int32_t v) { set(prefkeys::sharedOnce, v); }

// Both values go in one setInts call, where SetPoints followed by SetSharedOnce would be two
// separate flushes. The argument is the new total and not an amount to add: with 30 stored and 50
// passed, 50 is written. The flag becomes 1 whatever it was before.
void PlayerPrefsManager::SetPointsAndSharedOnce(std::int32_t points) {
    store().setInts({{std::string(prefkeys::points), points}, {std::string(prefkeys::sharedOnce), 1}});
}

std::int32_t PlayerPrefsManager::GetIsRated() { return get(prefkeys::isRated); }
void PlayerPrefsManager::SetIsRated(std::int32_t v) { set(prefkeys::isRated, v); }

// A store without this key gives 0, which is also what a saved index of 0 gives. The index is not
// compared with the number of profiles here.
std::int32_t PlayerPrefsManager::GetActiveProfileIndex() { return get(prefkeys::activeProfileIndex); }
void PlayerPrefsManager::SetActiveProfileIndex(std::int32_t v) { set(prefkeys::activeProfileIndex, v); }

// The digits at the end belong to the stored key. Under another key the saved value would no
// longer be found and the getter would give 0.
std::int32_t PlayerPrefsManager::GetNewStuffPanel() { return get(prefkeys::newStuffPanel); }
void PlayerPrefsManager::SetNewStuffPanel(std::int32_t v) { set(prefkeys::newStuffPanel, v); }

std::int32_t PlayerPrefsManager::GetDropsPanel() { return get(prefkeys::dropsPanel); }
void PlayerPrefsManager::SetDropsPanel(std::int32_t v) { set(prefkeys::dropsPanel, v); }

std::int32_t PlayerPrefsManager::GetSilentWarningPanel() { return get(prefkeys::silentWarningPanel); }
void PlayerPrefsManager::SetSilentWarningPanel(std::int32_t v) { set(prefkeys::silentWarningPanel, v); }

std::int32_t PlayerPrefsManager::GetPersPopoutChecked() { return get(prefkeys::persPopout); }
void PlayerPrefsManager::SetPersPopoutChecked(std::int32_t v) { set(prefkeys::persPopout, v); }

std::int32_t PlayerPrefsManager::GetPresentBoxChecked() { return get(prefkeys::presentBox); }
void PlayerPrefsManager::SetPresentBoxChecked(std::int32_t v) { set(prefkeys::presentBox, v); }

// The setter has "Box" in its name and the getter has not, yet both use one key, stored as
// "isBackgroudPopoutChecked". The driver's names differ in the same way.
std::int32_t PlayerPrefsManager::GetBackgroundModeChecked() { return get(prefkeys::backgroundMode); }
void PlayerPrefsManager::SetBackgroundModeBoxChecked(std::int32_t v) { set(prefkeys::backgroundMode, v); }

// A ceiling never set reads as 0, the same as one set to 0, and no range is enforced on the way
// in.
std::int32_t PlayerPrefsManager::GetVolumeCeiling() { return get(prefkeys::volumeCeiling); }
void PlayerPrefsManager::SetVolumeCeiling(std::int32_t v) { set(prefkeys::volumeCeiling, v); }

namespace {

// Wraps a getter's result for the driver. The value is computed by the caller before this runs, so
// the getter has already read the store even when the call is then refused for extra arguments.
CallResult noArgs(std::vector<CallArg>& args, std::int32_t value) {
    CallResult r;
    if (!args.empty()) return CallResult{false, "too many arguments", {}};
    r.value = Json(value);
    return r;
}

// Runs a setter for the driver only after all checks have passed, so a refused call writes
// nothing. A plain function pointer is enough because the setters are static.
CallResult oneInt(std::vector<CallArg>& args, void (*setter)(std::int32_t)) {
    // The count is tested first, so args[0] is touched only when it exists. The literal must be a
    // JSON integer: 3 passes, while 3.0, true and "3" are refused.
    if (args.size() != 1 || !args[0].literal.is_number_integer())
        return CallResult{false, "one integer argument expected", {}};
    std::int32_t value = 0;
    std::string error;
    // A JSON integer can be wider than the store's type: 2147483647 is the largest that fits, and
    // 2147483648 must not reach the setter. The error text is set into the middle of the sentence,
    // so it has to be a phrase that reads well there.
    if (!detail::fromJson(args[0].literal, value, error)) return CallResult{false, "the value is " + error + " of a 32-bit integer", {}};
    setter(value);
    // A default CallResult means success, as in noArgs, but carries no value; a driver that wants
    // to see the number calls the getter afterwards.
    return CallResult{};
}

}  // namespace

// Registers the operations under the names that kPrefTable lists as getter and setter, plus
// SetPointsAndSharedOnce, which has no row there. The lambdas capture nothing: they act on the
// current engine's store and not on this component's own state. A new preference needs its two
// lines here, or the driver cannot reach it.
void PlayerPrefsManager::describe(Inspector& in) {
    in.op("GetPoints", [](std::vector<CallArg>& args) { return noArgs(args, GetPoints()); });
    // For example, SetPoints with the argument 50 passes oneInt's checks, calls SetPoints(50) and
    // so writes 50 under "points".
    in.op("SetPoints", [](std::vector<CallArg>& args) { return oneInt(args, SetPoints); });
    in.op("GetBackgroundMusic", [](std::vector<CallArg>& args) { return noArgs(args, GetBackgroundMusic()); });
    in.op("SetBackgroundMusic", [](std::vector<CallArg>& args) { return oneInt(args, SetBackgroundMusic); });
    in.op("GetAutoplay", [](std::vector<CallArg>& args) { return noArgs(args, GetAutoplay()); });
    in.op("SetAutoplay", [](std::vector<CallArg>& args) { return oneInt(args, SetAutoplay); });
    in.op("GetRelaxing", [](std::vector<CallArg>& args) { return noArgs(args, GetRelaxing()); });
    in.op("SetRelaxing", [](std::vector<CallArg>& args) { return oneInt(args, SetRelaxing); });
    in.op("GetIntro", [](std::vector<CallArg>& args) { return noArgs(args, GetIntro()); });
    in.op("SetIntro", [](std::vector<CallArg>& args) { return oneInt(args, SetIntro); });
    in.op("GetLockScreen", [](std::vector<CallArg>& args) { return noArgs(args, GetLockScreen()); });
    in.op("SetLockScreen", [](std::vector<CallArg>& args) { return oneInt(args, SetLockScreen); });
    in.op("GetTutorial", [](std::vector<CallArg>& args) { return noArgs(args, GetTutorial()); });
    in.op("SetTutorial", [](std::vector<CallArg>& args) { return oneInt(args, SetTutorial); });
    in.op("GetLullaby", [](std::vector<CallArg>& args) { return noArgs(args, GetLullaby()); });
    in.op("SetLullaby", [](std::vector<CallArg>& args) { return oneInt(args, SetLullaby); });
    in.op("GetSharedOnce", [](std::vector<CallArg>& args) { return noArgs(args, GetSharedOnce()); });
    in.op("SetSharedOnce", [](std::vector<CallArg>& args) { return oneInt(args, SetSharedOnce); });
    // One argument although two keys are written: the flag's value is fixed at 1 inside the
    // setter.
    in.op("SetPointsAndSharedOnce", [](std::vector<CallArg>& args) { return oneInt(args, SetPointsAndSharedOnce); });
    in.op("GetIsRated", [](std::vector<CallArg>& args) { return noArgs(args, GetIsRated()); });
    in.op("SetIsRated", [](std::vector<CallArg>& args) { return oneInt(args, SetIsRated); });
    in.op("GetActiveProfileIndex", [](std::vector<CallArg>& args) { return noArgs(args, GetActiveProfileIndex()); });
    in.op("SetActiveProfileIndex", [](std::vector<CallArg>& args) { return oneInt(args, SetActiveProfileIndex); });
    in.op("GetNewStuffPanel", [](std::vector<CallArg>& args) { return noArgs(args, GetNewStuffPanel()); });
    in.op("SetNewStuffPanel", [](std::vector<CallArg>& args) { return oneInt(args, SetNewStuffPanel); });
    in.op("GetDropsPanel", [](std::vector<CallArg>& args) { return noArgs(args, GetDropsPanel()); });
    in.op("SetDropsPanel", [](std::vector<CallArg>& args) { return oneInt(args, SetDropsPanel); });
    in.op("GetSilentWarningPanel", [](std::vector<CallArg>& args) { return noArgs(args, GetSilentWarningPanel()); });
    in.op("SetSilentWarningPanel", [](std::vector<CallArg>& args) { return oneInt(args, SetSilentWarningPanel); });
    in.op("GetPersPopoutChecked", [](std::vector<CallArg>& args) { return noArgs(args, GetPersPopoutChecked()); });
    in.op("SetPersPopoutChecked", [](std::vector<CallArg>& args) { return oneInt(args, SetPersPopoutChecked); });
    in.op("GetPresentBoxChecked", [](std::vector<CallArg>& args) { return noArgs(args, GetPresentBoxChecked()); });
    in.op("SetPresentBoxChecked", [](std::vector<CallArg>& args) { return oneInt(args, SetPresentBoxChecked); });
    in.op("GetBackgroundModeChecked", [](std::vector<CallArg>& args) { return noArgs(args, GetBackgroundModeChecked()); });
    in.op("SetBackgroundModeBoxChecked", [](std::vector<CallArg>& args) { return oneInt(args, SetBackgroundModeBoxChecked); });
    in.op("GetVolumeCeiling", [](std::vector<CallArg>& args) { return noArgs(args, GetVolumeCeiling()); });
    in.op("SetVolumeCeiling", [](std::vector<CallArg>& args) { return oneInt(args, SetVolumeCeiling); });
}

}  // namespace bk
