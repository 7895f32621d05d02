/*
 * Loads scene layouts from JSON text and checks both the built element tree and the list of
 * problems the loader collects. Panel stands in for a game component: its describe() exposes the
 * fields, the value and the operation that the JSON can name. Loaded ties one engine, one loader
 * and one scene together, registering Panel before it parses. From there each test reads either
 * the scene or loader.problems(). The include test writes its own file into the engine's folder
 * first, so it builds the loader by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/element.h"
#include "engine/scene/layout_loader.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "support/test_engine.h"

using namespace bk;

namespace {

class Panel : public Component {
public:
    std::string_view typeName() const override { return "Panel"; }
    // These strings are the contract with the JSON: "fields" and "values" entries are matched
    // against the names given here, and "Panel.Clicked" against the operation name. Renaming one
    // breaks kGood and the expected messages below.
    void describe(Inspector& in) override {
        in.field("title", title).field("tiles", tiles).field("count", count);
        in.op("Clicked", &Panel::Clicked);
    }
    void Clicked(int k) { clicks.push_back(k); }
    Element* title = nullptr;
    std::vector<Element*> tiles;
    int count = 0;
    std::vector<int> clicks;
};

// Member order matters. The loader is initialised from t.dir, so t has to come first, and the
// scene, declared last, is destroyed before the loader and the engine.
struct Loaded {
    test::TestEngine t;
    LayoutLoader loader{t.dir};
    std::unique_ptr<Scene> scene;
    explicit Loaded(const std::string& text) {
        // Has to precede the load, since the JSON refers to the component by this string. It runs
        // again for each Loaded, so registering the same name repeatedly in one process must stay
        // harmless.
        ComponentRegistry::add<Panel>("Panel");
        scene = loader.loadFromText(t.engine, "Main", text, "Main.json");
    }
};

// Field paths start at the element that holds the component: "Header/Title" is looked up below
// Canvas, not below the root. They also name children that come later in the text. The buttons on
// A and B call an operation of Panel, which sits on their ancestor Canvas.
const char* kGood = R"({"root": {"children": [
  {"name": "Canvas", "components": [{"type": "Panel",
      "fields": {"title": "Header/Title", "tiles": ["List/A", "List/B"]}, "values": {"count": 4}}],
   "children": [
     {"name": "Header", "children": [{"name": "Title", "text": {"text": "Priče", "color": "#F68107"}}]},
     {"name": "List", "layout": {"kind": "vertical", "spacing": 8}, "children": [
        {"name": "A", "button": {"onClick": [{"call": "Panel.Clicked", "args": [0]}]}},
        {"name": "B", "active": false, "button": {"onClick": [{"call": "Panel.Clicked", "args": [1]}]}}]}]}]}})";

}  // namespace

TEST(LayoutFiles, BuildsFacetsFieldsValuesAndBindings) {
    Loaded l(kGood);
    ASSERT_TRUE(l.scene);
    EXPECT_TRUE(l.loader.problems().empty());
    auto* panel = l.scene->find<Panel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->count, 4);
    ASSERT_TRUE(panel->title);
    EXPECT_EQ(panel->title->text->text, "Priče");
    // The colour is read as hex pairs: F6 is 246, 81 is 129, 07 is 7. With no alpha pair given,
    // alpha becomes 255.
    EXPECT_EQ(panel->title->text->color, (Color{246, 129, 7, 255}));
    ASSERT_EQ(panel->tiles.size(), 2u);
    // B is inactive in the layout and yet was found by its path, so field lookup must not skip
    // inactive elements.
    EXPECT_FALSE(panel->tiles[1]->activeSelf());
    EXPECT_EQ(panel->tiles[0]->button->onClick[0].call, "Panel.Clicked");
}

TEST(LayoutFiles, ProblemsNameTheFileAndThePath) {
    // The expected text is only a fragment of a message, so a case pins down the part that matters
    // and leaves the rest of the wording free.
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {R"({"root": {"children": [{"name": "X", "components": [{"type": "Nope"}]}]}})", "unknown component \"Nope\""},
        {R"({"root": {"children": [{"name": "X", "components": [{"type": "Panel", "fields": {"title": "Missing/Title"}}]}]}})",
         "Main/X: Panel.title: \"Missing/Title\" not found"},
        {R"({"root": {"children": [{"name": "X", "components": [{"type": "Panel", "fields": {"nofield": "X"}}]}]}})",
         "Panel has no field nofield"},
        {R"({"root": {"children": [{"name": "X", "components": [{"type": "Panel"}]},
             {"name": "B", "button": {"onClick": [{"call": "Panel.Nope"}]}}]}})",
         "Main.json: Main/B: binding Panel.Nope: Panel has no operation Nope"},
        {R"({"root": {"children": [{"name": "B", "button": {"onClick": [{"call": "Ghost.Run"}]}}]}})", "no component Ghost"},
        {R"({"root": {"children": [{"name": "X", "include": "missing.json"}]}})", "missing.json: cannot read the file"},
        {R"({"root": {"children": [{"name": "X", "components": [{"type": "Panel", "values": {"count": "four"}}]}]}})",
         "Panel.count: expected a number"},
        // Wrong types are reported with their place, not thrown out of the loader.
        {R"({"root": {"children": [{"name": "X", "active": "yes"}]}})", "Main.json: Main/X: bad entry"},
        {R"({"root": {"children": [{"name": "X", "image": {"color": "#zz"}}]}})", "Main.json: Main/X: bad facet"},
        {R"({"root": {"children": [{"name": "X", "components": [{"type": "Panel", "fields": {"title": 5}}]}]}})",
         "Main.json: Main/X: Panel.title:"},
        {R"({"root": {"children": [{"name": "X", "components": [{"type": 5}]}]}})", "Main.json: Main/X: bad component"},
        {R"({"root": {"children": [{"name": "X", "include": 3}]}})", "Main.json: Main/X: bad entry"},
    };
    // A new Loaded for each case keeps one case's problems out of the next. The scene must exist
    // even here: a bad entry is reported and loading goes on.
    for (const auto& c : cases) {
        Loaded l(c.text);
        ASSERT_TRUE(l.scene) << c.text;
        std::string all;
        // Joining the messages lets the fragment appear in whichever problem carries it, and
        // prints the full list when it is missing.
        for (const auto& p : l.loader.problems()) all += p + "\n";
        EXPECT_NE(all.find(c.expect), std::string::npos) << all;
    }
}

TEST(LayoutFiles, MalformedJsonIsReportedWithoutAScene) {
    Loaded l(R"({"root": {"children": [)");
    EXPECT_FALSE(l.scene);
    // Broken syntax gives one problem and no scene, unlike the bad entries above, which still
    // leave a scene to inspect.
    ASSERT_EQ(l.loader.problems().size(), 1u);
    EXPECT_NE(l.loader.problems()[0].find("Main.json"), std::string::npos);
    EXPECT_NE(l.loader.problems()[0].find("not valid JSON"), std::string::npos);
}

TEST(LayoutFiles, OneIncludedFileServesSeveralPlacesUnderTheirOwnNames) {
    test::TestEngine t;
    // Goes into t.dir because that is the folder handed to the loader, and the include names the
    // file relative to it.
    Files::writeFileAtomic(t.dir / "list.json",
                           R"({"name": "List", "rect": {"x": 5}, "children": [{"name": "Content"}]})");
    LayoutLoader loader{t.dir};
    auto scene = loader.loadFromText(t.engine, "Main", R"({"root": {"children": [
        {"include": "list.json"},
        {"name": "Second", "include": "list.json", "active": false, "rect": {"x": 40}}]}})",
                                     "Main.json");
    ASSERT_TRUE(scene);
    EXPECT_TRUE(loader.problems().empty());
    // The first include gives no name, so the file's own "List" applies; the second overrides it
    // with "Second". Both must have their own Content child.
    Element* first = scene->root().find("List/Content");
    Element* second = scene->root().find("Second/Content");
    ASSERT_TRUE(first && second);
    // The parent of Content is the included file's top element. The first copy keeps x = 5 from
    // the file, while the second takes x = 40 from the including entry, without altering the
    // first.
    EXPECT_FLOAT_EQ(first->parent()->rect->x, 5);
    EXPECT_FLOAT_EQ(second->parent()->rect->x, 40);
    EXPECT_FALSE(second->parent()->activeSelf());
}
