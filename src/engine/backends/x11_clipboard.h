#pragma once
// The clipboard on X11, owned by the app itself: SDL offers its text only as UTF8_STRING and
// text/plain, so older X clients that ask for STRING or TEXT could not paste what the app
// copied. Requests are answered when the frame loop pumps.

#include <memory>
#include <string>

namespace bk {

class X11Clipboard {
public:
    // Null when there is no X display to own a selection on.
    static std::unique_ptr<X11Clipboard> open();
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the clipboard with this text; false when the server refused.
    bool set(const std::string& text);
    // The text while the app owns the clipboard (another program's is SDL's to fetch).
    bool owns() const { return owned_; }
    const std::string& text() const { return text_; }
    // Answers the requests that came since the last call; never waits.
    void pump();

    // ISO 8859-1 for STRING, as X defines it: the Croatian letters it lacks lose their marks.
    static std::string latin1(const std::string& utf8);

private:
    struct Display;
    explicit X11Clipboard(std::unique_ptr<Display> display);
    std::unique_ptr<Display> x_;
    std::string text_;
    bool owned_ = false;
};

}  // namespace bk
