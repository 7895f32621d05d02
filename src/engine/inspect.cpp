/*
 * Holds the untemplated half of access by name: converting JSON scalars, looking up fields and
 * operations, and walking dotted paths. resolvePath() asks one Ref after another for a child;
 * records answer through an Inspector built for that step, lists and computed arrays through
 * parseIndex(). Failures come back as false or null, with a reason where there is an error
 * parameter.
 */
#include "engine/inspect.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bk {
namespace detail {

double floatAsShortestDouble(float v) {
    char buf[32];
#ifdef __EMSCRIPTEN__
    // This libc++ has no floating-point to_chars: the fewest digits that read back as v.
    if (!std::isfinite(v)) return double(v);
    // Nine significant digits are enough to tell any two floats apart, so the loop finds a match
    // at the latest there.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
#else
    // Writes the shortest text that reads back as v, without a terminator, so one is added for
    // strtod. For 0.1f the text is "0.1", which is then parsed as a double.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return double(v);
    *end = 0;
#endif
    return std::strtod(buf, nullptr);
}

bool jsonToScalar(const Json& j, bool& out, std::string& error) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // Whole numbers pass, with anything but 0 as true; 1.0 is stored as a floating-point number
    // and is refused.
    if (j.is_number_integer()) {
        out = j.get<long long>() != 0;
        return true;
    }
    error = "expected true or false";
    return false;
}

bool jsonToScalar(const Json& j, std::string& out, std::string& error) {
    if (!j.is_string()) {
        error = "expected a text";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool jsonToNumber(const Json& j, double& out, bool wantInteger, std::string& error) {
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1 : 0;
        return true;
    }
    if (!j.is_number()) {
        error = "expected a number";
        return false;
    }
    out = j.get<double>();
    // 3.0 passes and 3.5 does not. out is already overwritten when this fails, so callers should
    // pass a temporary, as fromJson does.
    if (wantInteger && std::floor(out) != out) {
        error = "expected a whole number";
        return false;
    }
    return true;
}

std::optional<std::size_t> parseIndex(std::string_view key) {
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must be digits: "12" gives 12, while "", "-1", "1a" and a number too large for
    // size_t give null.
    if (ec != std::errc() || end != key.data() + key.size() || key.empty()) return std::nullopt;
    return value;
}

RefPtr ComputedRef::child(std::string_view key) const {
    // Computed values are plain JSON; walk into them read-only.
    Json value = get_();
    Json item;
    // The check comes first because operator[] on a mutable object would insert a missing key as
    // null.
    if (value.is_object() && value.contains(std::string(key))) {
        item = value[std::string(key)];
    } else if (value.is_array()) {
        auto index = parseIndex(key);
        if (!index || *index >= value.size()) return nullptr;
        item = value[*index];
    } else {
        return nullptr;
    }
    // The child owns a copy of the item, so it keeps showing the value from the time of the walk,
    // even if the computed field changes later.
    return std::make_unique<ComputedRef>([item] { return item; });
}

}  // namespace detail

Inspector& Inspector::computed(std::string name, std::function<Json()> get) {
    fields_.push_back({std::move(name), [get = std::move(get)]() -> RefPtr {
                           // Each reference gets its own copy of the getter and so can outlive
                           // this Inspector, which is often a temporary.
                           return std::make_unique<detail::ComputedRef>(get);
                       }});
    return *this;
}

Inspector& Inspector::op(std::string name, Operation invoke) {
    ops_.push_back({std::move(name), std::move(invoke)});
    return *this;
}

RefPtr Inspector::fieldRef(std::string_view name) const {
    // With duplicate names the first one registered wins, and only the matching field has its
    // reference built.
    for (const auto& f : fields_) {
        if (f.name == name) return f.ref();
    }
    return nullptr;
}

const Operation* Inspector::findOp(std::string_view name) const {
    for (const auto& o : ops_) {
        // The pointer is into ops_: it is valid only while this Inspector lives and no further
        // operation is added.
        if (o.name == name) return &o.invoke;
    }
    return nullptr;
}

std::string dumpLine(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

RefPtr resolvePath(RefPtr root, std::string_view path, std::string& error) {
    RefPtr current = std::move(root);
    std::string_view rest = path;
    // For "a.b.3.c" the steps are "a", "b", "3" and "c". An empty path returns the root itself,
    // and a null root returns null without setting error.
    while (current && !rest.empty()) {
        auto dot = rest.find('.');
        std::string_view step = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        RefPtr next = current->child(step);
        if (!next) {
            error = "no field or entry '" + std::string(step) + "'";
            return nullptr;
        }
        current = std::move(next);
    }
    return current;
}

}  // namespace bk
