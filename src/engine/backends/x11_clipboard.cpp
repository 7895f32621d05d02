/*
 * Owns the CLIPBOARD selection through a window on its own X connection and hands the copied text
 * to programs that paste. open() connects and looks up the atoms, set() claims the selection and
 * keeps the text, and pump() answers requests from that text until another owner takes over. The
 * text stays in this process, so a paste gets its answer only when pump() next runs.
 */
#include "engine/backends/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "engine/log.h"

namespace bk {

// Inside X11Clipboard the bare name Display means this struct, so Xlib's own type is written
// ::Display. The window is destroyed before the connection closes, because destroying it needs the
// connection.
struct X11Clipboard::Display {
    ::Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0, targets = 0, utf8 = 0, text = 0, plain = 0, plainUtf8 = 0;
    ~Display() {
        if (!display) return;
        if (window) XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
};

std::unique_ptr<X11Clipboard> X11Clipboard::open() {
    auto x = std::make_unique<Display>();
    // With a null name Xlib takes the display from the DISPLAY environment variable.
    x->display = XOpenDisplay(nullptr);
    if (!x->display) return nullptr;
    // An unmapped window of its own only to own the selection.
    x->window = XCreateSimpleWindow(x->display, DefaultRootWindow(x->display), 0, 0, 1, 1, 0, 0, 0);
    x->clipboard = XInternAtom(x->display, "CLIPBOARD", False);
    x->targets = XInternAtom(x->display, "TARGETS", False);
    x->utf8 = XInternAtom(x->display, "UTF8_STRING", False);
    x->text = XInternAtom(x->display, "TEXT", False);
    x->plain = XInternAtom(x->display, "text/plain", False);
    x->plainUtf8 = XInternAtom(x->display, "text/plain;charset=utf-8", False);
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(x)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Display> display) : x_(std::move(display)) {}

X11Clipboard::~X11Clipboard() = default;

bool X11Clipboard::set(const std::string& text) {
    XSetSelectionOwner(x_->display, x_->clipboard, x_->window, CurrentTime);
    // Claiming a selection gives no usable result of its own, so the server is asked who owns it
    // now. On a refusal text_ keeps its earlier value, so owns() must be checked before text() is
    // used.
    owned_ = XGetSelectionOwner(x_->display, x_->clipboard) == x_->window;
    if (owned_) text_ = text;
    XFlush(x_->display);
    return owned_;
}

std::string X11Clipboard::latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t code = c;
        // The lead byte gives the length, and the mask below keeps its payload bits. For č, bytes
        // C4 8D: C4 >> 5 is 6, so the length is 2; C4 & 1F is 4, and (4 << 6) | 0D is 0x10D,
        // written as 'c'. The size check keeps the reads inside the string when a sequence is cut
        // off at its end.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (length > 1 && i + length <= utf8.size()) {
            code = c & (0xFF >> (length + 1));
            for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        switch (code) {
            case 0x10D: case 0x107: out += 'c'; continue;  // č ć
            case 0x10C: case 0x106: out += 'C'; continue;
            case 0x161: out += 's'; continue;
            case 0x160: out += 'S'; continue;
            case 0x17E: out += 'z'; continue;
            case 0x17D: out += 'Z'; continue;
            case 0x111: out += "dj"; continue;
            case 0x110: out += "Dj"; continue;
            default: break;
        }
        // Code points below 0x100 have the same number in ISO 8859-1, so é (0xE9) goes out as that
        // one byte.
        out += code < 0x100 ? char(code) : '?';
    }
    return out;
}

void X11Clipboard::pump() {
    ::Display* d = x_->display;
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports events.
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == SelectionClear) {
            owned_ = false;
            text_.clear();
            continue;
        }
        if (event.type != SelectionRequest) continue;
        const XSelectionRequestEvent& asked = event.xselectionrequest;
        XSelectionEvent answer{};
        answer.type = SelectionNotify;
        answer.display = d;
        answer.requestor = asked.requestor;
        answer.selection = asked.selection;
        answer.target = asked.target;
        answer.time = asked.time;
        // Old clients leave the property out and mean the target's name.
        Atom property = asked.property == None ? asked.target : asked.property;
        // None tells the requestor that it gets nothing; the branches below replace it once they
        // have written the property.
        answer.property = None;
        if (owned_ && asked.selection == x_->clipboard) {
            if (asked.target == x_->targets) {
                std::vector<Atom> offered = {x_->targets, x_->utf8, XA_STRING, x_->text, x_->plainUtf8, x_->plain};
                // Format 32 means an array of longs to Xlib, which is what Atom is, and the length
                // counts atoms, not bytes.
                XChangeProperty(d, asked.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
                answer.property = property;
            } else if (asked.target == x_->utf8 || asked.target == x_->text || asked.target == x_->plainUtf8) {
                XChangeProperty(d, asked.requestor, property, x_->utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text_.data()), int(text_.size()));
                answer.property = property;
            } else if (asked.target == XA_STRING || asked.target == x_->plain) {
                std::string bytes = latin1(text_);
                XChangeProperty(d, asked.requestor, property, XA_STRING, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
                answer.property = property;
            }
        }
        // Sent for refusals too, since the requestor waits for it. The property has to be written
        // first, because this event is the signal to read it.
        XSendEvent(d, asked.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
    }
    XFlush(d);
}

}  // namespace bk
