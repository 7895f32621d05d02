/*
 * Publishes the state of the running engine and its platform services as named values, so that a
 * script can query them through the inspector. describe looks up the current engine once and
 * registers two plain fields and a set of lambdas. Each lambda holds references, not copies, so it
 * reports the state at the moment it is called, and the engine and platform must still exist then.
 */
#include "app/platform_info.h"

#include <cmath>

#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/media_session.h"

namespace bk {

void PlatformInfo::describe(Inspector& in) {
    Engine& e = Engine::current();
    Platform& p = e.platform();
    // Rounded to six decimals to keep floating-point noise out of the output: 1.23456789 reads as
    // 1.234568.
    in.computed("time", [&e] { return Json(std::round(e.time() * 1e6) / 1e6); });
    in.field("wallClockStart", p.wallClockStart);
    in.computed("frame", [&e] { return Json(e.frame()); });
    in.computed("framesPainted", [&p] { return Json(p.framesPainted); });
    in.computed("frameRate", [&e] { return Json(e.targetFrameRate()); });
    in.computed("sleepTimeout", [&p] {
        // The timeout is optional; without one the answer is the text "never", so a reader must
        // expect either a number or a string.
        return p.screen.sleepTimeoutSeconds ? Json(*p.screen.sleepTimeoutSeconds) : Json("never");
    });
    in.computed("quitRequested", [&e] { return Json(e.quitRequested()); });
    in.computed("links", [&p] { return Json(p.services.links()); });
    in.computed("shares", [&p] {
        Json out = Json::array();
        for (const auto& s : p.services.shares()) out.push_back({{"file", s.file}, {"subject", s.subject}, {"text", s.text}});
        return out;
    });
    in.computed("analytics", [&p] {
        Json out = Json::array();
        for (const auto& a : p.services.analytics()) {
            Json params = Json::object();
            for (const auto& [k, v] : a.params) params[k] = v;
            out.push_back({{"name", a.name}, {"params", params}});
        }
        return out;
    });
    in.computed("prefs", [&p] {
        Json out = Json::object();
        for (const auto& [k, v] : p.prefs.all()) out[k] = v;
        return out;
    });
    in.computed("settings", [&p] { return p.settings; });
    in.computed("media", [&p] {
        // Only the recording session keeps these details. The cast gives null for another session
        // type and for no session at all, and both answer "desktop".
        auto* recorded = dynamic_cast<RecordingMediaSession*>(p.media.get());
        if (!recorded) return Json("desktop");
        return Json{{"shown", recorded->shown}, {"playing", recorded->playing},
                    {"title", recorded->current.title}, {"art", recorded->current.artPath},
                    {"length", recorded->current.lengthSeconds}, {"position", recorded->position()},
                    {"seeks", recorded->seeks}};
    });
    in.computed("dataDir", [&p] { return Json(p.files.dataDir().string()); });
    in.computed("cacheDir", [&p] { return Json(p.files.cacheDir().string()); });
    // The control the keyboard's focus ring is on, by its path; null without a ring.
    in.computed("focusRing", [&e] {
        Scene* scene = e.scene();
        std::vector<const Element*> stack;
        if (scene) stack.push_back(&scene->root());
        // Depth-first walk with its own stack. The last child is popped first, so if several rings
        // were set, the one in the later branch would win. Without a scene the stack stays empty
        // and the answer is null.
        while (!stack.empty()) {
            const Element* x = stack.back();
            stack.pop_back();
            if (x->focusRing && x->activeInHierarchy()) return Json(x->path());
            for (std::size_t i = 0; i < x->childCount(); ++i) stack.push_back(x->child(i));
        }
        return Json(nullptr);
    });
    in.field("touchScreen", p.touchScreen);
    in.computed("packageIdentifier", [&p] { return Json(p.services.packageIdentifier); });
    in.computed("screen", [&p] {
        return Json{{"width", p.screen.width}, {"height", p.screen.height}, {"dpi", p.screen.dpi}};
    });
}

}  // namespace bk
