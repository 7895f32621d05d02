/*
 * Resolves and runs the actions bound to controls. fireActions runs a code callback directly or
 * passes a text call to callOperation, which relies on checkOperation to find the component and
 * the operation before anything is invoked. checkOperation alone invokes nothing, so it can test a
 * binding ahead of use.
 */
#include "engine/scene/actions.h"

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"

namespace bk {

namespace {
struct SplitCall {
    std::string component, operation;
};

// Splits at the first dot: "A.B.C" gives "A" and "B.C". No dot, or nothing before or after it,
// gives nullopt.
std::optional<SplitCall> splitCall(const std::string& call) {
    auto dot = call.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) return std::nullopt;
    return SplitCall{call.substr(0, dot), call.substr(dot + 1)};
}
}  // namespace

std::string checkOperation(Scene& scene, const std::string& call) {
    auto parts = splitCall(call);
    if (!parts) return "\"" + call + "\" is not Component.Operation";
    Component* c = scene.findComponent(parts->component);
    if (!c) return "no component " + parts->component;
    Inspector in = inspectorOf(*c);
    if (!in.findOp(parts->operation)) return parts->component + " has no operation " + parts->operation;
    return {};
}

bool callOperation(Scene& scene, const std::string& call, const std::vector<Json>& args) {
    std::string problem = checkOperation(scene, call);
    if (!problem.empty()) {
        Log::error("Cannot call " + call + ": " + problem);
        return false;
    }
    // The check has passed, so these repeated lookups are used without testing for null.
    auto parts = splitCall(call);
    Component* c = scene.findComponent(parts->component);
    Inspector in = inspectorOf(*c);
    std::vector<CallArg> callArgs;
    for (const Json& a : args) callArgs.push_back({a, nullptr});
    CallResult r = (*in.findOp(parts->operation))(callArgs);
    if (!r.ok) Log::error("Cannot call " + call + ": " + r.error);
    return r.ok;
}

void fireActions(const std::vector<Action>& actions) {
    std::vector<Action> copy = actions;
    for (const Action& a : copy) {
        // Code wins over a call when both are set. A failed call is logged and the next action
        // still runs.
        if (a.code) {
            a.code();
        } else if (!a.call.empty()) {
            Scene* scene = Engine::current().scene();
            if (scene) callOperation(*scene, a.call, a.args);
        }
    }
}

}  // namespace bk
