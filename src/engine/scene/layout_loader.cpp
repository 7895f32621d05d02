/*
 * Turns a scene's JSON text into a tree of elements with facets and components, in two passes. The
 * build pass walks the JSON, follows includes and creates everything, but only notes the paths and
 * bound operations it meets. The link pass then resolves those notes against the finished tree,
 * because a path may name an element that comes later in the file. Faults in the content are added
 * to a shared problem list and logged while the rest goes on loading, so a returned scene may have
 * gaps that only that list tells of.
 */
#include "engine/scene/layout_loader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/scene/actions.h"
#include "engine/bounded_input.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"

namespace bk {

namespace {

// A component field waiting for its element. The strings and the JSON are copies, because an
// included file's JSON is gone by the time link() runs; the pointers stay good as long as the tree
// and its components do.
struct FieldLink {
    Component* component;
    Element* owner;
    std::string field;
    Json target;  // a path, or an array of paths
    std::string file;
};

// `where` holds the file and the element's path already joined, since the check has no element to
// ask later.
struct BindingCheck {
    std::string call;
    std::string where;
};

struct ScrollLink {
    Element* element;
    std::string content, handle;
    std::string file;
};

// Serves one load: build() first, then link() once on the same scene. It keeps references to the
// folder and the problem list, so both must outlive it.
class Builder {
public:
    Builder(const std::filesystem::path& dir, std::vector<std::string>& problems)
        : dir_(dir), problems_(problems) {}

    void problem(const std::string& file, const std::string& where, const std::string& why) {
        std::string line = file + ": " + where + ": " + why;
        problems_.push_back(line);
        Log::error("Layout " + line);
    }

    // An unreadable file is reported against `from`, the file that asked for it; a parse error is
    // reported against the file itself.
    std::optional<Json> readFile(const std::string& name, const std::string& from) {
        std::string error;
        auto text = readFileWithin(dir_ / name, kContentLimits.maxBytes, error);
        if (!text) {
            problem(from, name, "cannot read the file (" + error + ")");
            return std::nullopt;
        }
        return parse(*text, name);
    }

    // Within the limits, the element builder's recursion stays shallow: at most 64 levels
    // of JSON per file and 8 nested includes.
    std::optional<Json> parse(const std::string& text, const std::string& file) {
        std::string error;
        auto j = parseJsonWithin(text, kContentLimits, error);
        if (!j) problem(file, "(file)", error);
        return j;
    }

    // A wrong type anywhere in an entry is reported with its place; the rest still loads.
    void build(const Json& j, Element& e, const std::string& file, int depth) {
        // Children come back through here, so an exception inside a child's own entry ends at that
        // child and its siblings still load. What was set on the element before the exception
        // stays.
        try {
            buildEntry(j, e, file, depth);
        } catch (const std::exception& ex) {
            problem(file, e.path(), std::string("bad entry: ") + ex.what());
        }
    }

    void buildEntry(const Json& j, Element& e, const std::string& file, int depth) {
        if (!j.is_object()) {
            problem(file, e.path(), "an element must be an object");
            return;
        }
        // An include takes over the whole entry: includeFile merges the other keys into the file's
        // root and builds that, so nothing more may be applied here.
        if (j.contains("include")) {
            includeFile(j, e, file, depth);
            return;
        }
        if (j.contains("active")) e.setActive(j["active"].get<bool>());
        facets(j, e, file);
        if (j.contains("components")) components(j["components"], e, file);
        if (j.contains("children")) {
            for (const Json& c : j["children"]) {
                // Something other than an object still gets an element, so that build() has a path
                // to report it under.
                std::string name = c.is_object() ? c.value("name", std::string("Element")) : "Element";
                // Attached before it is built, because the messages and binding checks made on the
                // way use its path from the root.
                Element* child = e.addChild(std::make_unique<Element>(name));
                build(c, *child, file, depth);
            }
        }
    }

    void includeFile(const Json& j, Element& e, const std::string& file, int depth) {
        std::string name = j["include"].get<std::string>();
        // This also ends a file that includes itself, directly or through another, which would
        // otherwise recurse without end.
        if (depth > 8) {
            problem(file, e.path(), "includes nest too deep at " + name);
            return;
        }
        auto included = readFile(name, file);
        if (!included) return;
        // A copy, since the overrides are written into it. The file may hold the element under
        // "root" or be the element itself.
        Json root = included->contains("root") ? (*included)["root"] : *included;
        if (!root.is_object()) {
            problem(name, e.path(), "an element must be an object");
            return;
        }
        // The including entry's own keys (name, active, rect ...) override the file's, so
        // one file can serve several places.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() != "include") root[it.key()] = it.value();
        }
        // buildEntry does not read names, and the parent named this element before the file was
        // open, so a name that only the file gives is applied here.
        if (root.contains("name")) e.setName(root["name"].get<std::string>());
        build(root, e, name, depth + 1);
    }

    void facets(const Json& j, Element& e, const std::string& file) {
        // One try covers all facets: after a bad one the later facets of this element are skipped,
        // but its components and children still load. Values are gathered in a local facet first,
        // so a facet that fails while being read stays unset.
        try {
            if (j.contains("rect")) e.rect = rect(j["rect"]);
            if (j.contains("image")) e.image = image(j["image"]);
            if (j.contains("text")) e.text = text(j["text"]);
            if (j.contains("button")) {
                ButtonFacet b;
                b.interactable = j["button"].value("interactable", true);
                b.escape = j["button"].value("escape", false);
                b.onClick = actions(j["button"], "onClick", e, file);
                e.button = b;
            }
            if (j.contains("slider")) e.slider = slider(j["slider"], e, file);
            if (j.contains("chart")) e.chart = chart(j["chart"]);
            if (j.contains("input")) {
                InputFieldFacet f;
                f.text = j["input"].value("text", std::string());
                f.placeholder = j["input"].value("placeholder", std::string());
                f.onChange = actions(j["input"], "onChange", e, file);
                e.input = f;
            }
            if (j.contains("scroll")) {
                const Json& s = j["scroll"];
                ScrollViewFacet f;
                f.vertical = s.value("vertical", true);
                f.scrolling = s.value("scrolling", true);
                f.verticalPosition = s.value("verticalPosition", 1.0f);
                // Must be set before the link is noted, because link() uses the element's scroll
                // facet without testing for it.
                e.scroll = f;
                scrolls_.push_back({&e, s.value("content", std::string()), s.value("handle", std::string()), file});
            }
            if (j.contains("layout")) e.layout = layout(j["layout"]);
            if (j.contains("animator")) e.animator = animator(j["animator"]);
        } catch (const std::exception& ex) {
            problem(file, e.path(), std::string("bad facet: ") + ex.what());
        }
    }

    // Takes [r, g, b], [r, g, b, a] or hex digits with or without '#'. Any other JSON type, or an
    // array of fewer than three, gives the default opaque white.
    static Color color(const Json& c) {
        Color out;
        if (c.is_array() && c.size() >= 3) {
            out.r = c[0].get<std::uint8_t>();
            out.g = c[1].get<std::uint8_t>();
            out.b = c[2].get<std::uint8_t>();
            out.a = c.size() > 3 ? c[3].get<std::uint8_t>() : 255;
        } else if (c.is_string()) {
            std::string s = c.get<std::string>();
            if (!s.empty() && s[0] == '#') s = s.substr(1);
            // A string without hex digits makes stoul throw, which facets() reports as a bad
            // facet.
            unsigned long v = std::stoul(s, nullptr, 16);
            if (s.size() == 8) {
                out = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
            } else {
                // Each cast keeps the low byte: "#F68107" gives 0xF6, 0x81 and 0x07, so 246, 129,
                // 7, with alpha 255.
                out = {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), 255};
            }
        }
        return out;
    }

    // An array of numbers such as "margins": [l, t, r, b] into the given fields, when present.
    static void numbers(const Json& j, const char* key, std::initializer_list<float*> into) {
        if (!j.contains(key)) return;
        const Json& values = j[key];
        std::size_t k = 0;
        // at() throws when the array is too short, so "margins": [10, 20] is a bad facet, not a
        // half-filled one. Extra numbers are ignored.
        for (float* field : into) *field = values.at(k++);
    }

    static RectFacet rect(const Json& r) {
        RectFacet f;
        f.x = r.value("x", 0.0f);
        f.y = r.value("y", 0.0f);
        f.w = r.value("w", 100.0f);
        f.h = r.value("h", 100.0f);
        // The short form sets both axes and then serves as the default for the single ones, so
        // {"stretch": true, "stretchY": false} stretches across only.
        if (r.value("stretch", false)) f.stretchX = f.stretchY = true;
        f.stretchX = r.value("stretchX", f.stretchX);
        f.stretchY = r.value("stretchY", f.stretchY);
        // The file's order is left, top, right, bottom, which differs from the order of the fields
        // in RectFacet.
        numbers(r, "margins", {&f.left, &f.top, &f.right, &f.bottom});
        numbers(r, "anchor", {&f.anchorX, &f.anchorY});
        numbers(r, "pivot", {&f.pivotX, &f.pivotY});
        f.maxWidth = r.value("maxWidth", 0.0f);
        f.wide = r.value("wide", false);
        f.below = r.value("below", std::string());
        // Read as a double and clamped before the cast, because converting a double that does not
        // fit an int is undefined. A pane of 3 becomes 1.
        f.pane = int(std::clamp(r.value("pane", -1.0), -1.0, 1.0));
        if (r.contains("paneY")) f.paneY = r["paneY"].get<float>();
        f.twoPanesAspect = r.value("twoPanes", 0.0f);
        return f;
    }

    static ImageFacet image(const Json& i) {
        ImageFacet f;
        f.picture = i.value("picture", std::string());
        if (i.contains("color")) f.color = color(i["color"]);
        f.fill = i.value("fill", 1.0f);
        std::string m = i.value("fillMethod", std::string("horizontal"));
        // An unknown word is not reported; it falls back to horizontal. The alignment words and
        // the layout kind below work the same way, each with its own default.
        f.fillMethod = m == "radial" ? FillMethod::Radial : m == "vertical" ? FillMethod::Vertical : FillMethod::Horizontal;
        f.cornerRadius = i.value("radius", 0.0f);
        f.preserveAspect = i.value("preserveAspect", false);
        return f;
    }

    static TextFacet text(const Json& t) {
        TextFacet f;
        f.text = t.value("text", std::string());
        if (t.contains("color")) f.color = color(t["color"]);
        f.size = t.value("size", 40.0f);
        std::string a = t.value("align", std::string("center"));
        f.align = a == "left" ? HAlign::Left : a == "right" ? HAlign::Right : HAlign::Center;
        std::string v = t.value("valign", std::string("middle"));
        f.valign = v == "top" ? VAlign::Top : v == "bottom" ? VAlign::Bottom : VAlign::Middle;
        f.bold = t.value("bold", false);
        f.wrap = t.value("wrap", true);
        return f;
    }

    // Not static like most of its neighbours, because reading the actions notes their operations
    // for link() to check.
    SliderFacet slider(const Json& s, Element& e, const std::string& file) {
        SliderFacet f;
        f.min = s.value("min", 0.0f);
        f.max = s.value("max", 1.0f);
        f.value = s.value("value", 0.0f);
        f.interactable = s.value("interactable", true);
        if (s.contains("fillColor")) f.fillColor = color(s["fillColor"]);
        f.onBeginDrag = actions(s, "onBeginDrag", e, file);
        f.onEndDrag = actions(s, "onEndDrag", e, file);
        f.onValueChanged = actions(s, "onValueChanged", e, file);
        return f;
    }

    static ChartFacet chart(const Json& c) {
        ChartFacet f;
        f.top = c.value("top", 1.0f);
        if (c.contains("barColor")) f.barColor = color(c["barColor"]);
        // Read after barColor, so a chart that names one colour gets it on all bars, not the
        // built-in colour on the last.
        f.lastBarColor = c.contains("lastBarColor") ? color(c["lastBarColor"]) : f.barColor;
        if (c.contains("gridColor")) f.gridColor = color(c["gridColor"]);
        f.gridLines = std::clamp(c.value("gridLines", 0), 0, 20);
        // At the upper bound of 0.9 a bar still keeps a tenth of its slot.
        f.gap = std::clamp(c.value("gap", 0.3f), 0.0f, 0.9f);
        return f;
    }

    static LayoutGroupFacet layout(const Json& l) {
        LayoutGroupFacet f;
        std::string k = l.value("kind", std::string("vertical"));
        f.kind = k == "horizontal" ? LayoutKind::Horizontal : k == "grid" ? LayoutKind::Grid : LayoutKind::Vertical;
        // An array gives column and row spacing apart: [10, 24] sets 10 and 24. A plain 10 leaves
        // rowSpacing at -1, which means the same as spacing.
        if (l.contains("spacing") && l["spacing"].is_array()) numbers(l, "spacing", {&f.spacing, &f.rowSpacing});
        else f.spacing = l.value("spacing", 0.0f);
        f.minCellW = l.value("minCellWidth", 0.0f);
        f.maxCellW = l.value("maxCellWidth", 0.0f);
        f.maxColumns = int(std::clamp(l.value("maxColumns", 0.0), 0.0, 1000.0));
        f.centre = l.value("align", std::string("start")) == "center";
        // Left, top, right, bottom, as for margins.
        numbers(l, "padding", {&f.padLeft, &f.padTop, &f.padRight, &f.padBottom});
        numbers(l, "cell", {&f.cellW, &f.cellH});
        f.sizeToContent = l.value("sizeToContent", false);
        f.stretchChildren = l.value("stretchChildren", true);
        return f;
    }

    static AnimatorFacet animator(const Json& a) {
        AnimatorFacet f;
        if (a.contains("params")) {
            for (auto& [k, v] : a["params"].items()) f.params.emplace_back(k, v.get<bool>());
        }
        if (a.contains("motions")) {
            for (const Json& m : a["motions"]) {
                AnimatorFacet::Motion mo;
                mo.param = m.value("param", std::string());
                mo.dx = m.value("dx", 0.0f);
                mo.dy = m.value("dy", 0.0f);
                mo.seconds = m.value("seconds", 0.3f);
                f.motions.push_back(mo);
            }
        }
        return f;
    }

    // Reads the list under `key`; a missing key means no actions. Only the name and arguments are
    // filled in, and whether the operation exists is left to link(), when the whole scene stands.
    std::vector<Action> actions(const Json& owner, const char* key, Element& e, const std::string& file) {
        std::vector<Action> out;
        if (!owner.contains(key)) return out;
        for (const Json& a : owner[key]) {
            Action act;
            act.call = a.value("call", std::string());
            if (a.contains("args")) {
                for (const Json& arg : a["args"]) act.args.push_back(arg);
            }
            // Noted before the move below, which may leave act.call empty.
            checks_.push_back({act.call, file + ": " + e.path()});
            out.push_back(std::move(act));
        }
        return out;
    }

    void components(const Json& list, Element& e, const std::string& file) {
        for (const Json& c : list) {
            // One try per entry, so a bad component does not keep the next ones from loading. One
            // that fails after it was attached stays on the element with the values set so far.
            try {
                addComponentEntry(c, e, file);
            } catch (const std::exception& ex) {
                problem(file, e.path(), std::string("bad component: ") + ex.what());
            }
        }
    }

    void addComponentEntry(const Json& c, Element& e, const std::string& file) {
        std::string type = c.value("type", std::string());
        auto component = ComponentRegistry::create(type);
        if (!component) {
            problem(file, e.path(), "unknown component \"" + type + "\"");
            return;
        }
        // The element takes ownership; the raw pointer is kept for the links and for setting
        // values.
        Component* raw = e.addComponent(std::move(component));
        if (c.contains("fields")) {
            // Element fields wait for link(), while the literal values below need no other element
            // and are set at once.
            for (auto& [field, target] : c["fields"].items()) links_.push_back({raw, &e, field, target, file});
        }
        if (c.contains("values")) {
            Inspector in = inspectorOf(*raw);
            for (auto& [field, value] : c["values"].items()) {
                RefPtr ref = in.fieldRef(field);
                std::string why;
                if (!ref) problem(file, e.path(), type + " has no field " + field);
                else if (!ref->set(value, why)) problem(file, e.path(), type + "." + field + ": " + why);
            }
        }
    }

    // Finds an element by one of three path forms: "/A/B" from the scene's root, "#Name/A" from
    // the object of that name, and "A/B" from `from`. An empty path gives null, and the caller
    // decides whether that is a problem.
    Element* resolve(Scene& scene, Element& from, const std::string& path) {
        if (path.empty()) return nullptr;
        if (path[0] == '/') return scene.root().find(path.substr(1));
        if (path[0] == '#') {
            auto slash = path.find('/');
            // In "#Panel/Title/Icon" the slash is at 6, so the name is the 5 characters from 1,
            // "Panel", and the rest is looked up as "Title/Icon". "#Panel" alone gives the object
            // itself.
            Element* object = scene.findObject(path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
            if (!object || slash == std::string::npos) return object;
            return object->find(path.substr(slash + 1));
        }
        return from.find(path);
    }

    // Needs the finished tree: run any earlier, a path to an element not yet built would be
    // reported as missing.
    void link(Scene& scene) {
        for (auto& s : scrolls_) {
            s.element->scroll->content = resolve(scene, *s.element, s.content);
            // An empty path means the layout named no content, which is allowed; only a path that
            // leads nowhere is reported. The handle follows the same rule.
            if (!s.content.empty() && !s.element->scroll->content) {
                problem(s.file, s.element->path(), "scroll content \"" + s.content + "\" not found");
            }
            s.element->scroll->handle = resolve(scene, *s.element, s.handle);
            if (!s.handle.empty() && !s.element->scroll->handle) {
                problem(s.file, s.element->path(), "scroll handle \"" + s.handle + "\" not found");
            }
        }
        for (auto& l : links_) {
            // A target of the wrong JSON type throws; the catch limits that to this one field.
            try {
                linkField(scene, l);
            } catch (const std::exception& ex) {
                problem(l.file, l.owner->path(), std::string(l.component->typeName()) + "." + l.field + ": " + ex.what());
            }
        }
        for (auto& b : checks_) {
            if (b.call.empty()) continue;
            std::string why = checkOperation(scene, b.call);
            // b.where stands in the file's place, so the line reads file, element path, binding,
            // reason.
            if (!why.empty()) problem(b.where, "binding " + b.call, why);
        }
    }

    void linkField(Scene& scene, FieldLink& l) {
        Inspector in = inspectorOf(*l.component);
        RefPtr ref = in.fieldRef(l.field);
        std::string where = l.owner->path();
        std::string type(l.component->typeName());
        if (!ref) {
            problem(l.file, where, type + " has no field " + l.field);
            return;
        }
        // The type test is what makes the cast from the untyped target valid, so a new kind of
        // field needs its own branch with a matching test.
        if (ref->targetType() == typeid(Element*)) {
            auto* slot = static_cast<Element**>(ref->target());
            *slot = resolve(scene, *l.owner, l.target.get<std::string>());
            if (!*slot) problem(l.file, where, type + "." + l.field + ": \"" + l.target.get<std::string>() + "\" not found");
        } else if (ref->targetType() == typeid(std::vector<Element*>)) {
            auto* list = static_cast<std::vector<Element*>*>(ref->target());
            list->clear();
            for (const Json& p : l.target) {
                Element* found = resolve(scene, *l.owner, p.get<std::string>());
                if (!found) problem(l.file, where, type + "." + l.field + ": \"" + p.get<std::string>() + "\" not found");
                // A missing element is added as null, so positions keep matching the file: ["A",
                // "Gone", "C"] gives A, null, C. Code that walks such a list must expect nulls.
                list->push_back(found);
            }
        } else {
            problem(l.file, where, type + "." + l.field + " is not an element field");
        }
    }

private:
    const std::filesystem::path& dir_;
    std::vector<std::string>& problems_;
    // Filled by the build pass and read by link(), which does not empty them.
    std::vector<FieldLink> links_;
    std::vector<BindingCheck> checks_;
    std::vector<ScrollLink> scrolls_;
};

}  // namespace

struct LayoutLoader::Pending {};

std::unique_ptr<Scene> LayoutLoader::load(Engine& engine, const std::string& sceneName) {
    std::filesystem::path file = dir_ / (sceneName + ".json");
    std::string error;
    auto text = readFileWithin(file, kContentLimits.maxBytes, error);
    if (!text) {
        // Replaces what an earlier load left in the list, since loadFromText, which clears it, is
        // not reached on this path.
        problems_ = {file.string() + ": cannot read the file (" + error + ")"};
        Log::error("Layout " + problems_.front());
        return nullptr;
    }
    return loadFromText(engine, sceneName, *text, sceneName + ".json");
}

// Returns null only when the text does not parse within the limits. Other problems still give a
// scene, so a caller that needs a complete one must look at the problem list too.
std::unique_ptr<Scene> LayoutLoader::loadFromText(Engine& engine, const std::string& sceneName,
                                                  const std::string& text, const std::string& fileName) {
    problems_.clear();
    Builder builder(dir_, problems_);
    auto json = builder.parse(text, fileName);
    if (!json) return nullptr;
    auto scene = std::make_unique<Scene>(engine, sceneName);
    // Refers into `json`, which therefore has to live until the build is done.
    const Json& root = json->contains("root") ? (*json)["root"] : *json;
    builder.build(root, scene->root(), fileName, 0);
    builder.link(*scene);
    return scene;
}

}  // namespace bk
