/*
 * Turns the words of a driver command into checked values. parseNumber is the base: frameCount,
 * waitSeconds, touchId and coordinate add their own range tests to it, and literal falls back on
 * it after quoted text, the three keywords and whole numbers. A rejected word comes back as an
 * empty optional, and the first two also put a reason in `error`.
 */
#include "app/driver_words.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace bk::driverwords {

// The size test keeps a lone quote mark from counting as both its own start and end.
bool isQuoted(const std::string& w) { return w.size() >= 2 && w.front() == '"' && w.back() == '"'; }

std::string unquote(const std::string& w) { return isQuoted(w) ? w.substr(1, w.size() - 2) : w; }

std::optional<double> parseNumber(const std::string& w) {
    // strtod would skip leading white space, so such words are refused here first.
    if (w.empty() || std::isspace(static_cast<unsigned char>(w.front()))) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(w.c_str(), &end);
    // The whole word must be consumed, so "12px" fails; "inf", "nan" and an overflowing "1e999"
    // fail the finite test.
    if (end != w.c_str() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

std::optional<long long> wholeNumber(const std::string& w) {
    std::string_view t = w;
    // from_chars takes no leading plus, so "+5" is read as "5"; "+-5" keeps its plus and is
    // refused.
    if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
    long long value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Json> literal(const std::string& w) {
    if (isQuoted(w)) return Json(unquote(w));
    if (w == "true") return Json(true);
    if (w == "false") return Json(false);
    if (w == "null") return Json(nullptr);
    if (auto n = wholeNumber(w)) return Json(*n);
    // Larger whole numbers stay reals: the field they are meant for reports them out of range.
    if (auto n = parseNumber(w)) return Json(*n);
    return std::nullopt;
}

std::optional<long long> frameCount(const std::string& w, std::string& error) {
    auto n = parseNumber(w);
    if (!n || *n < 0 || std::floor(*n) != *n) {
        error = "frames wants a whole number";
        return std::nullopt;
    }
    if (*n > double(kMaxFrames)) {
        error = "frames wants at most " + std::to_string(kMaxFrames);
        return std::nullopt;
    }
    return static_cast<long long>(*n);
}

std::optional<double> waitSeconds(const std::string& w, std::string& error) {
    auto s = parseNumber(w);
    if (!s || *s < 0) {
        error = "wait wants a number of seconds";
        return std::nullopt;
    }
    if (*s > kMaxWaitSeconds) {
        error = "wait wants at most " + std::to_string(static_cast<long long>(kMaxWaitSeconds)) + " seconds";
        return std::nullopt;
    }
    return s;
}

std::optional<int> touchId(const std::string& w) {
    auto n = parseNumber(w);
    // The bound is tested before the cast, which would be undefined for a double outside int.
    if (!n || std::floor(*n) != *n || std::fabs(*n) > double(kMaxTouchId)) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<float> coordinate(const std::string& w) {
    auto n = parseNumber(w);
    if (!n || std::fabs(*n) > kMaxCoordinate) return std::nullopt;
    return static_cast<float>(*n);
}

}  // namespace bk::driverwords
