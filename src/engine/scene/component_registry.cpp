/*
 * Keeps the factories in one map shared by all callers. Lookups never insert, so an unknown name
 * leaves the map as it was and create returns null.
 */
#include "engine/scene/component_registry.h"

#include <map>

#include "engine/scene/component.h"

namespace bk {

namespace {
// Built on first use, so add also works from static initialisers in other files.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> map;
    return map;
}
}  // namespace

// A name added twice keeps the later factory.
void ComponentRegistry::add(std::string name, Factory factory) { factories()[std::move(name)] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) {
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view name) { return factories().find(name) != factories().end(); }

}  // namespace bk
