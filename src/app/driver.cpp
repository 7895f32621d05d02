/*
 * Drives the running app from text commands, read from a stream or from a pipe. A line is stripped
 * of its line end, split into words and handed to the handler its first word names; handlers run
 * frames, send input, fire an element's actions, or read and change component state through the
 * inspector. Answers go to the output as single lines, and a refused command prints an error and
 * returns false without ending the run. Both readers turn one failed line into exit status 1 and
 * ask the engine to quit when they finish.
 */
#include "app/driver.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/app.h"
#include "app/driver_words.h"
#include "app/platform_info.h"
#include "engine/scene/actions.h"
#include "engine/scene/component.h"
#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/inspect.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/text_editing.h"

namespace bk {

namespace {

using driverwords::isQuoted;
using driverwords::literal;
using driverwords::parseNumber;
using driverwords::unquote;

// Where the element is on the screen now, in the units touches take; null while hidden.
Json laidOutRect(App& app, const Element& e) {
    // The layout is asked for at the time of the call, so the box reflects changes made by earlier
    // commands.
    const ui::LayoutNode* node = app.backend().layout(app.engine()).nodeOf(&e);
    if (!node) return Json(nullptr);
    const ui::Box& b = node->box;
    // The order is x, y, width, height. A float widened plainly to double would print 0.1 as
    // 0.10000000149011612, hence the conversion.
    return Json::array({detail::floatAsShortestDouble(b.x), detail::floatAsShortestDouble(b.y),
                        detail::floatAsShortestDouble(b.w), detail::floatAsShortestDouble(b.h)});
}

// Built on first use and kept until the program ends, so references that resolveState makes into
// it stay valid between commands.
PlatformInfo& platformInfo() {
    static PlatformInfo info;
    return info;
}

}  // namespace

// Splits at white space, but keeps a quoted text as one word with its quotes still on, so that
// later steps can tell the text "5" from the number 5. For example, tap "Scroll View/Item" gives
// two words, the second with its quotes. `error` is written only on failure, so the caller must
// pass it in empty.
std::vector<std::string> splitCommandLine(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Blanks at the end of the line would otherwise add an empty word.
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            word.push_back('"');
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // Escapes are resolved here: \n becomes a line break, and another escaped
                // character stands for itself, so \" does not close the text.
                if (c == '\\' && i < line.size()) {
                    char n = line[i++];
                    word.push_back(n == 'n' ? '\n' : n);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word.push_back(c);
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return {};
            }
            // The closing quote ends the word even with no blank after it: "a"b gives two words. A
            // quote inside a bare word is an ordinary character.
            word.push_back('"');
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word.push_back(line[i++]);
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Sets the place that fail puts before its message, such as script:12, before the command can
// fail.
bool Driver::runLine(const std::string& line, int number, const std::string& sourceName) {
    where_ = sourceName + ":" + std::to_string(number);
    return execute(line);
}

// Goes on after a failed line; the status stays 1 from then on. Blank and comment lines are
// counted too, so the numbers match those of an editor.
int Driver::run(std::istream& in, const std::string& sourceName) {
    int status = 0;
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        if (!runLine(line, ++number, sourceName)) status = 1;
        // Checked right after the command, so that no further line is read once the engine has
        // been asked to quit.
        if (app_.engine().quitRequested()) break;
    }
    app_.engine().quit();
    return status;
}

// Keeps the app running while the pipe is quiet. Each round does one thing: runs a complete line
// already received, or reads what has arrived, or runs a frame.
int Driver::runPipe(int fd, const std::string& sourceName) {
    int status = 0;
    int number = 0;
    std::string pending;
    bool open = true;
    while (!quit_ && !app_.engine().quitRequested()) {
        // A read may end in the middle of a line or bring several, so text waits in `pending`
        // until its line break comes. Running one line per round lets a quit take effect before
        // the next.
        auto end = pending.find('\n');
        if (end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!runLine(line, ++number, sourceName)) status = 1;
            continue;
        }
        // The other end may close without a final line break; what is left then counts as the last
        // line.
        if (!open) {
            if (!pending.empty() && !runLine(pending, ++number, sourceName)) status = 1;
            break;
        }
        pollfd ready{fd, POLLIN, 0};
        // A timeout of 0 makes poll return at once, so a quiet pipe does not hold up the frames. A
        // closed pipe also counts as ready, and the read then returns 0.
        if (::poll(&ready, 1, 0) > 0) {
            char buf[4096];
            ssize_t n = ::read(fd, buf, sizeof buf);
            // An interrupted read or one with no data yet is tried again; the end of the pipe or
            // another error closes it, and lines already received still run.
            if (n > 0) pending.append(buf, std::size_t(n));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN)) open = false;
            continue;
        }
        app_.frame();  // waits for the frame's beat, taking the window's events meanwhile
    }
    app_.engine().quit();
    return status;
}

// Blank lines and lines whose first visible character is # succeed without doing anything.
bool Driver::execute(const std::string& raw) {
    std::string line = raw;
    // A line ending in CR LF still carries its carriage return after being cut at the line feed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    std::string error;
    std::vector<std::string> words = splitCommandLine(line, error);
    if (!error.empty()) return fail(error);
    return dispatch(words);
}

// Returns false in every case, so a handler can report and leave in one statement. With no place
// set, the message follows "error: " directly.
bool Driver::fail(const std::string& message) {
    print("error: " + (where_.empty() ? std::string() : where_ + ": ") + message);
    return false;
}

// Flushed line by line, so a program waiting for an answer gets it before it sends the next
// command.
void Driver::print(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

bool Driver::dispatch(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "frames") return cmdFrames(w);
    if (c == "wait") return cmdWait(w);
    if (c == "call") return cmdCall(w);
    if (c == "tap") return cmdTap(w);
    if (c == "text") return cmdText(w);
    if (c == "slide") return cmdSlide(w);
    if (c == "touch") return cmdTouch(w);
    if (c == "mouse") return cmdMouse(w);
    if (c == "state") return cmdState(w);
    if (c == "set") return cmdSet(w);
    if (c == "element") return cmdElement(w);
    if (c == "log") return cmdLog(w);
    if (c == "screenshot") return cmdScreenshot(w);
    if (c == "notify") return cmdNotify(w);
    if (c == "key") return cmdKey(w);
    if (c == "wheel") return cmdWheel(w);
    if (c == "clipboard") return cmdClipboard(w);
    if (c == "quit") {
        // Only sets the flag; the reading loop sees it and then shuts the engine down.
        quit_ = true;
        return true;
    }
    return fail("unknown command \"" + c + "\"");
}

// The preset message covers a wrong number of words; frameCount can put its own in its place. A
// quit during the frames ends them early and still counts as success.
bool Driver::cmdFrames(const std::vector<std::string>& w) {
    std::string error = "frames wants a whole number";
    auto n = w.size() == 2 ? driverwords::frameCount(w[1], error) : std::nullopt;
    if (!n) return fail(error);
    for (long long i = 0; i < *n && !app_.engine().quitRequested(); ++i) app_.frame();
    return true;
}

bool Driver::cmdWait(const std::vector<std::string>& w) {
    std::string error = "wait wants a number of seconds";
    auto s = w.size() == 2 ? driverwords::waitSeconds(w[1], error) : std::nullopt;
    if (!s) return fail(error);
    Engine& e = app_.engine();
    // Waiting is measured on the engine's clock, not the wall clock. The small tolerance absorbs
    // rounding in summed frame times: if 30 frames of 1/60 s add up to 0.4999999999, a wait of 0.5
    // ends there instead of running a 31st.
    double start = e.time();
    while (e.time() - start < *s - 1e-6 && !e.quitRequested()) app_.frame();
    return true;
}

// Splits at the first dot: in A.b.c the component is A and b.c is followed inside it. Without a
// dot the reference is to the component itself. On failure it returns null with the reason in
// `error`.
std::unique_ptr<Ref> Driver::resolveState(const std::string& path, std::string& error) {
    auto dot = path.find('.');
    std::string head = path.substr(0, dot);
    std::string rest = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    Component* component = nullptr;
    // Looked up ahead of the scene, so Platform paths work with no scene loaded and win over a
    // scene component of that name.
    if (head == "Platform") component = &platformInfo();
    else if (Scene* s = app_.engine().scene()) component = s->findComponent(head);
    if (!component) {
        error = "no component " + head;
        return nullptr;
    }
    RefPtr ref = resolvePath(makeRef(*component), rest, error);
    if (!ref) error = path + ": " + error;
    return ref;
}

bool Driver::cmdCall(const std::vector<std::string>& w) {
    if (w.size() < 2) return fail("call wants COMPONENT.OPERATION");
    auto dot = w[1].find('.');
    if (dot == std::string::npos) return fail("call wants COMPONENT.OPERATION");
    std::string compName = w[1].substr(0, dot), opName = w[1].substr(dot + 1);
    Scene* scene = app_.engine().scene();
    Component* component = scene ? scene->findComponent(compName) : nullptr;
    if (!component) return fail("no component " + compName);
    Inspector in = inspectorOf(*component);
    const Operation* op = in.findOp(opName);
    if (!op) return fail(compName + " has no operation " + opName);
    // The arguments are resolved before the operation is called, so a bad one leaves the operation
    // unrun.
    std::vector<CallArg> args;
    for (std::size_t i = 2; i < w.size(); ++i) {
        // A word that is not a number, true, false or quoted text is taken as a state path and
        // passed on as a reference.
        if (auto lit = literal(w[i])) {
            args.push_back({*lit, nullptr});
            continue;
        }
        std::string error;
        RefPtr ref = resolveState(w[i], error);
        // Words 0 and 1 are the command and the operation, so word 2 is reported as argument 1.
        if (!ref) return fail("argument " + std::to_string(i - 1) + ": " + error);
        args.push_back({nullptr, std::move(ref)});
    }
    CallResult r = (*op)(args);
    if (!r.ok) return fail(w[1] + ": " + r.error);
    if (r.value) print(dumpLine(*r.value));
    return true;
}

// A path through an element whose name has a space ("Scroll View") is written in quotes.
Element* Driver::resolveElement(const std::string& written, std::string& error) {
    const std::string target = isQuoted(written) ? unquote(written) : written;
    Scene* scene = app_.engine().scene();
    if (!scene) {
        error = "no scene";
        return nullptr;
    }
    // Only the part before the first slash names the starting point. In Panel.rows[2]/Item/Label
    // the head is Panel.rows[2], split into component Panel and field rows[2], and Item/Label is
    // searched below that element.
    auto slash = target.find('/');
    std::string head = target.substr(0, slash);
    std::string below = slash == std::string::npos ? std::string() : target.substr(slash + 1);
    std::string compName = head.substr(0, head.find('.'));
    std::string field = head.find('.') == std::string::npos ? std::string() : head.substr(head.find('.') + 1);
    Element* base = nullptr;
    Component* component = scene->findComponent(compName);
    if (!component) {
        // An object's own name is tried only when no component has that name, and only without a
        // field, since fields belong to components.
        base = field.empty() ? scene->findObject(compName) : nullptr;
        if (!base) {
            error = "no component or object " + compName;
            return nullptr;
        }
    } else if (field.empty()) {
        base = &component->element();
    } else {
        std::optional<std::size_t> index;
        auto bracket = field.find('[');
        if (bracket != std::string::npos) {
            if (field.back() != ']') {
                error = "bad index in " + head;
                return nullptr;
            }
            // Takes the text between the brackets: rows[12] has 8 characters with the bracket at
            // 4, so 2 characters from position 5 give 12.
            index = detail::parseIndex(field.substr(bracket + 1, field.size() - bracket - 2));
            if (!index) {
                error = "bad index in " + head;
                return nullptr;
            }
            field = field.substr(0, bracket);
        }
        RefPtr ref = inspectorOf(*component).fieldRef(field);
        if (!ref) {
            error = compName + " has no field " + field;
            return nullptr;
        }
        // The reference hands out an untyped pointer, so the exact type is compared before the
        // cast. A single element must come without an index and a list of elements with one; other
        // pairings are refused.
        if (!index && ref->targetType() == typeid(Element*)) {
            base = *static_cast<Element**>(ref->target());
        } else if (index && ref->targetType() == typeid(std::vector<Element*>)) {
            auto& list = *static_cast<std::vector<Element*>*>(ref->target());
            if (*index >= list.size()) {
                error = head + " is past the end (" + std::to_string(list.size()) + " entries)";
                return nullptr;
            }
            base = list[*index];
        } else {
            error = compName + "." + field + (index ? " is not a list of elements" : " is not an element field");
            return nullptr;
        }
        // A pointer field or list entry may be null, and the search below would go through it.
        if (!base) {
            error = head + " is empty";
            return nullptr;
        }
    }
    if (below.empty()) return base;
    Element* found = base->find(below);
    if (!found) error = "no element " + below + " below " + head;
    return found;
}

bool Driver::cmdTap(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("tap wants ELEMENT");
    std::string error;
    Element* e = resolveElement(w[1], error);
    if (!e) return fail(error);
    if (!e->button) return fail(w[1] + " is not a button");
    if (!e->activeInHierarchy()) return fail(w[1] + " is not visible");
    if (!e->button->interactable) return fail(w[1] + " is not interactable");
    // The actions are fired directly, with no touch and no position. The checks above stand in for
    // what a finger would need, but an element covered by another one still responds.
    fireActions(e->button->onClick);
    return true;
}

bool Driver::cmdText(const std::vector<std::string>& w) {
    if (w.size() != 3 || !isQuoted(w[2])) return fail("text wants ELEMENT \"STRING\"");
    std::string error;
    Element* e = resolveElement(w[1], error);
    if (!e) return fail(error);
    if (!e->input) return fail(w[1] + " is not an input field");
    if (!e->activeInHierarchy()) return fail(w[1] + " is not visible");
    // A field holds one line, whichever way the text reaches it.
    e->input->text = ui::singleLine(unquote(w[2]));
    // The text is replaced first, as the old caret could lie past the end of a shorter one; the
    // change actions run last and so see both in their new state.
    ui::caretToEnd(*e->input);
    fireActions(e->input->onChange);
    return true;
}

bool Driver::cmdSlide(const std::vector<std::string>& w) {
    // A missing or extra word and an unreadable number end in the same message.
    auto v = w.size() == 3 ? parseNumber(w[2]) : std::nullopt;
    if (!v) return fail("slide wants ELEMENT VALUE");
    std::string error;
    Element* e = resolveElement(w[1], error);
    if (!e) return fail(error);
    if (!e->slider) return fail(w[1] + " is not a slider");
    if (!e->activeInHierarchy()) return fail(w[1] + " is not visible");
    if (!e->slider->interactable) return fail(w[1] + " is not interactable");
    // Replays a whole drag in order: begin, change, end. The value is in place before the change
    // actions run, and `dragging` is already false when the end actions do.
    e->slider->dragging = true;
    fireActions(e->slider->onBeginDrag);
    // Clamped rather than refused: with a range of 0 to 1, 1.5 sets 1. The change actions run even
    // if the value stays the same.
    e->slider->value = float(std::clamp(*v, double(e->slider->min), double(e->slider->max)));
    fireActions(e->slider->onValueChanged);
    e->slider->dragging = false;
    fireActions(e->slider->onEndDrag);
    return true;
}

bool Driver::cmdTouch(const std::vector<std::string>& w) {
    Input& input = app_.engine().input();
    auto id = w.size() >= 3 ? driverwords::touchId(w[2]) : std::nullopt;
    if (!id) return fail("touch wants down|move|up ID [X Y]");
    // A finger lifts where it is; `touch up ID X Y` first moves it there.
    if (w[1] == "up" && (w.size() == 3 || w.size() == 5)) {
        // With four words only one coordinate was given; that falls through to the check below and
        // is refused.
        if (w.size() == 5) {
            // Both coordinates are checked before the move, so a bad one leaves the finger where
            // it was and still down.
            auto x = driverwords::coordinate(w[3]), y = driverwords::coordinate(w[4]);
            if (!x || !y) return fail("touch up wants ID [X Y]");
            input.touchMove(*id, *x, *y);
        }
        input.touchUp(*id);
        return true;
    }
    auto x = w.size() == 5 ? driverwords::coordinate(w[3]) : std::nullopt;
    auto y = w.size() == 5 ? driverwords::coordinate(w[4]) : std::nullopt;
    if (!x || !y) return fail("touch " + w[1] + " wants ID X Y");
    if (w[1] == "down") input.touchDown(*id, *x, *y);
    else if (w[1] == "move") input.touchMove(*id, *x, *y);
    else return fail("touch wants down, move or up");
    return true;
}

bool Driver::cmdMouse(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("mouse wants down or up");
    if (w[1] == "down") app_.engine().input().mouseDown();
    else if (w[1] == "up") app_.engine().input().mouseUp();
    else return fail("mouse wants down or up");
    return true;
}

bool Driver::cmdState(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("state wants PATH");
    std::string error;
    RefPtr ref = resolveState(w[1], error);
    if (!ref) return fail(error);
    print(dumpLine(ref->get()));
    return true;
}

bool Driver::cmdSet(const std::vector<std::string>& w) {
    if (w.size() != 3) return fail("set wants PATH VALUE");
    // The value has to be a literal: a path here is refused, not read. It is checked before the
    // target is looked up.
    auto value = literal(w[2]);
    if (!value) return fail("set wants a number, true, false or a \"text\"");
    std::string error;
    RefPtr ref = resolveState(w[1], error);
    if (!ref) return fail(error);
    if (!ref->set(*value, error)) return fail(w[1] + ": " + error);
    return true;
}

bool Driver::cmdElement(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("element wants ELEMENT");
    std::string error;
    Element* e = resolveElement(w[1], error);
    if (!e) return fail(error);
    Json j = e->describeJson();
    // Added here because the box comes from the backend's layout.
    j["rect"] = laidOutRect(app_, *e);
    print(dumpLine(j));
    return true;
}

bool Driver::cmdLog(const std::vector<std::string>& w) {
    // Starts as an array so that an empty log prints as [] and not as null.
    Json lines = Json::array();
    for (const auto& l : Log::takeRecent()) {
        char letter = l.level == LogLevel::Info ? 'I' : l.level == LogLevel::Warning ? 'W' : 'E';
        lines.push_back(std::string(1, letter) + " " + l.text);
    }
    print(dumpLine(lines));
    return true;
}

bool Driver::cmdScreenshot(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("screenshot wants FILE");
    // Quotes are needed only for a file name with blanks; the error repeats the word as written.
    if (!app_.backend().screenshot(app_.engine(), unquote(w[1]))) return fail("cannot write " + w[1]);
    return true;
}

}  // namespace bk

namespace bk {

// The push-notification service's two events, as the platform would raise them.
bool Driver::cmdNotify(const std::vector<std::string>& w) {
    if (w.size() != 3 || (w[1] != "token" && w[1] != "message")) return fail("notify wants token VALUE or message SENDER");
    Services& services = app_.platform().services;
    if (w[1] == "token") {
        // The event is a callback that may not be set; calling an empty one would fail, so the
        // command is refused instead.
        if (!services.onTokenReceived) return fail("nothing listens for push notifications");
        services.onTokenReceived(unquote(w[2]));
    } else {
        if (!services.onMessageReceived) return fail("nothing listens for push notifications");
        // The command carries only the sender, so the second argument is passed empty.
        services.onMessageReceived(unquote(w[2]), std::string());
    }
    return true;
}

}  // namespace bk
