/*
 * Reads and writes preferences by Pref value: kPrefTable gives the key, and the call goes straight
 * to the store, with no copy kept here.
 */
#include "storage/Preferences.h"

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"

namespace bk {

namespace {

// The table is indexed by the enum: a row out of place would read another key.
constexpr bool tableInEnumOrder() {
    for (std::size_t i = 0; i < kPrefTable.size(); ++i) {
        if (static_cast<std::size_t>(kPrefTable[i].pref) != i) return false;
    }
    return true;
}
// Checked while compiling: with the first two rows swapped, row 0 would hold BackgroundMusic (1),
// and the build stops.
static_assert(tableInEnumOrder());

}  // namespace

bool Preferences::has(Pref pref) const { return store_->hasKey(std::string(prefKey(pref))); }

std::int32_t Preferences::get(Pref pref) const { return store_->getInt(std::string(prefKey(pref)), 0); }

void Preferences::set(Pref pref, std::int32_t value) { store_->setInt(std::string(prefKey(pref)), value); }

void Preferences::setPointsAndSharedOnce(std::int32_t points) {
    store_->setInts({{std::string(prefKey(Pref::Points)), points}, {std::string(prefKey(Pref::SharedOnce)), 1}});
}

// The result only points to the store, so it must not outlive it.
Preferences preferencesOf(const Component& component) {
    return Preferences(component.scene().engine().platform().prefs);
}

}  // namespace bk
