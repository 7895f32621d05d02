#include "storage/PlayerPrefsManager.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace bk {

Preferences PlayerPrefsManager::prefs() { return Preferences(scene().engine().platform().prefs); }

namespace {

CallResult noArgs(std::vector<CallArg>& args, std::int32_t value) {
    CallResult r;
    if (!args.empty()) return CallResult{false, "too many arguments", {}};
    r.value = Json(value);
    return r;
}

template <class Setter>
CallResult oneInt(std::vector<CallArg>& args, Setter setter) {
    if (args.size() != 1 || !args[0].literal.is_number_integer())
        return CallResult{false, "one integer argument expected", {}};
    std::int32_t value = 0;
    std::string error;
    if (!detail::fromJson(args[0].literal, value, error)) return CallResult{false, "the value is " + error + " of a 32-bit integer", {}};
    setter(value);
    return CallResult{};
}

}  // namespace

void PlayerPrefsManager::describe(Inspector& in) {
    for (const PrefEntry& e : kPrefTable) {
        Pref p = e.pref;
        in.op(std::string(e.getter), [this, p](std::vector<CallArg>& args) { return noArgs(args, prefs().get(p)); });
        in.op(std::string(e.setter),
              [this, p](std::vector<CallArg>& args) { return oneInt(args, [&](std::int32_t v) { prefs().set(p, v); }); });
    }
    in.op("SetPointsAndSharedOnce", [this](std::vector<CallArg>& args) {
        return oneInt(args, [&](std::int32_t v) { prefs().setPointsAndSharedOnce(v); });
    });
}

}  // namespace bk
