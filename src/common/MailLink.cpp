/*
 * Builds mail links and prepares the text that goes into them. The break conversion is a separate
 * step before MailLink(), which escapes whatever body it gets.
 */
#include "common/MailLink.h"

#include "engine/link_check.h"

namespace bk {

static bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '.' || c == '~';
}

std::string MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The bytes are taken as unsigned so that the shift below gives 0 to 15 for non-ASCII ones
    // too: "č" is C4 8D and becomes "%C4%8D".
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

bool IsPlainMailAddress(std::string_view address) { return isPlainMailAddress(address); }

std::string MailBodyLines(std::string_view composed) {
    std::string out;
    out.reserve(composed.size());
    for (std::size_t i = 0; i < composed.size();) {
        std::string_view rest = composed.substr(i);
        // Only these two exact spellings count as breaks; anything else, "<br />" included, is
        // copied byte by byte.
        if (rest.starts_with("<br/>")) {
            out += "\r\n";
            i += 5;
        } else if (rest.starts_with("<br>")) {
            out += "\r\n";
            i += 4;
        } else {
            out += composed[i++];
        }
    }
    return out;
}

// Tags still in the body would arrive as literal text, because "<" becomes "%3C".
std::string MailLink(std::string_view address, std::string_view subject, std::string_view body) {
    std::string link = "mailto:";
    link += address;
    link += "?subject=";
    link += MyEscapeURL(subject);
    link += "&body=";
    link += MyEscapeURL(body);
    return link;
}

}  // namespace bk
