#pragma once
// Reading numbers of a stored JSON record within their ranges, never by an unchecked cast.

#include <cmath>
#include <string_view>

#include "engine/inspect.h"

namespace bk::jsonfields {

inline bool intIn(const Json& record, std::string_view key, long long lo, long long hi, int& out) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(hi)) return false;
    long long v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

inline bool realIn(const Json& record, std::string_view key, double lo, double hi, float& out) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return false;
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    out = static_cast<float>(v);
    return true;
}

inline const Json* arrayAt(const Json& body, std::string_view key) {
    auto it = body.find(key);
    return it != body.end() && it->is_array() ? &*it : nullptr;
}

// Child positions and story ids a record may name.
inline constexpr long long kMostChildren = 1000;
inline constexpr long long kMostStoryId = 100000;
inline constexpr long long kLastTrackType = 7;

}  // namespace bk::jsonfields
