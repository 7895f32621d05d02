#pragma once
// Firing the actions bound to a control: code set by a screen, or an operation of a
// component named in the layout ("MainPanel.TabButton0Clicked" with literal arguments).

#include <string>
#include <vector>

#include "engine/scene/element.h"

namespace bk {

class Scene;

// Fires in order. Works on a copy, so handlers may rebind the control they came from.
void fireActions(const std::vector<Action>& actions);

// Calls "Component.Operation" with literal arguments; false (and a log line) on failure.
bool callOperation(Scene& scene, const std::string& call, const std::vector<Json>& args);

// Checks that "Component.Operation" exists in the scene; empty when it does, else a reason.
std::string checkOperation(Scene& scene, const std::string& call);

}  // namespace bk
