/*
 * Splits a link into its scheme and the rest, then answers with the first reason to refuse it, or
 * with nothing. linkProblem scans the bytes before any parsing and hands the rest to a web or a
 * mail check; the mail check relies on isPlainMailAddress for the recipient. Nothing is decoded or
 * kept: the functions only look at the text they are given.
 */
#include "engine/link_check.h"

#include <cctype>

namespace bk {

namespace {

std::string lower(std::string_view s) {
    std::string out;
    for (char c : s) out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

std::optional<std::string> webProblem(std::string_view rest) {
    if (rest.substr(0, 2) != "//") return "no host";
    // Without a "/", "?" or "#" the count wraps to a huge number and substr takes all that is
    // left; for "//a.b/c" it is 5 - 2 = 3, which gives "a.b".
    std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (host.empty()) return "no host";
    if (host.find_first_of("@\\") != std::string_view::npos) return "a host with a user or a backslash";
    return std::nullopt;
}

std::optional<std::string> mailProblem(std::string_view rest) {
    std::size_t q = rest.find('?');
    if (!isPlainMailAddress(rest.substr(0, q))) return "not a plain mail address";
    if (q == std::string_view::npos) return std::nullopt;
    std::string_view query = rest.substr(q + 1);
    while (!query.empty()) {
        std::string_view field = query.substr(0, query.find('&'));
        std::string key = lower(field.substr(0, field.find('=')));
        if (key != "subject" && key != "body") return "a mail field other than subject and body";
        // The last field has no "&" after it, so min keeps its size + 1 from running past the end:
        // "subject=a&body=b" loses 10 characters, then 6 rather than 7.
        query.remove_prefix(std::min(query.size(), field.size() + 1));
    }
    return std::nullopt;
}

}  // namespace

bool isPlainMailAddress(std::string_view address) {
    std::size_t at = address.find('@');
    if (at == std::string_view::npos || at != address.rfind('@')) return false;
    if (at == 0 || at + 1 == address.size()) return false;
    constexpr std::string_view kDelimiters = "?&#%/\\<>\"',;:";
    for (unsigned char c : address) {
        if (c <= ' ' || c >= 0x7F || kDelimiters.find(char(c)) != std::string_view::npos) return false;
    }
    return true;
}

std::optional<std::string> linkProblem(std::string_view url) {
    for (unsigned char c : url) {
        if (c <= ' ' || c >= 0x7F) return "a space, a control character or a byte outside ASCII";
    }
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return "no scheme";
    std::string scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return webProblem(rest);
    if (scheme == "mailto") return mailProblem(rest);
    return "not http, https or mailto";
}

}  // namespace bk
