#pragma once
// The app headless over a pack, past its intro with no pop-up of its own accord, with helpers
// that work it as a finger, a wheel and a keyboard do: through the driver's touch, wheel and
// key commands, against the screen as it is laid out.

#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/backend.h"
#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"
#include "model/DataManager.h"
#include "support/app_fixture.h"

namespace bk::test {

struct InputApp : AppFixture {
    explicit InputApp(std::filesystem::path pack = BAJKOLIN_TEST_PACK, bool quiet = true) : AppFixture(std::move(pack)) {
        if (quiet) {
            for (const char* flag : {"isTutorialBeenPlayed", "isNewStuffPanelShownOnce", "isPresentBoxChecked",
                                     "isBackgroudModeBoxChecked"})
                run(std::string("set DataManager.") + flag + " true");
        }
        run("wait 4.8");
    }
    const ui::CanvasLayout& layout() { return app->backend().layout(app->engine()); }
    DataManager& data() { return *find<DataManager>(); }
    // The element's box on the screen now; empty while hidden.
    ui::Box box(const Element* e) {
        const ui::LayoutNode* n = layout().nodeOf(e);
        return n ? n->box : ui::Box{};
    }
    bool visible(const Element* e) { return e && layout().contains(e); }
    static std::string at(float x, float y) {
        std::ostringstream s;
        s << x << " " << y;
        return s.str();
    }
    // A finger that presses, drags by dy in steps of a frame each, rests, and lifts.
    void drag(float x, float y, float dy, int steps = 4) {
        run("touch down 0 " + at(x, y));
        run("frames 1");
        for (int i = 1; i <= steps; ++i) {
            run("touch move 0 " + at(x, y + dy * float(i) / float(steps)));
            run("frames 1");
        }
        run("frames 6");  // resting: nothing is thrown
        run("touch up 0");
        run("frames 1");
    }
    void tapAt(float x, float y) {
        run("touch down 0 " + at(x, y));
        run("frames 1");
        run("touch up 0");
        run("frames 1");
    }
    // Waits out the moment in which a just-shown control ignores a press.
    void settle() { run("wait 0.4"); }
};

}  // namespace bk::test
