#pragma once
// Mail links handed to the platform's link opener: "mailto:ADDRESS?subject=…&body=…".

#include <string>
#include <string_view>

namespace bk {

// Percent-encodes the UTF-8 text for a URL; every space arrives as "%20" (never "+"), and
// only the unreserved characters A–Z a–z 0–9 - _ . ~ stay as they are.
std::string MyEscapeURL(std::string_view text);

// Whether a configured address can go into a link unescaped: one "@", and no space, control
// character or URL delimiter that could add a recipient, a header or a query.
bool IsPlainMailAddress(std::string_view address);

// The order texts mark their line breaks "<br/>" (twice "<br>"); a mail body breaks lines with
// CR LF (RFC 6068: %0D%0A in the link), so that a plain-text mail program shows the lines.
std::string MailBodyLines(std::string_view composed);

// The address is not escaped; subject and body are.
std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);

}  // namespace bk
