#pragma once
// Inspection: a component or record lists its named fields and operations once, in
// `describe(Inspector&)`, and the driver, the layout loader and the inspector-style `set`
// reach them by name. Values are shown as JSON.
//
//   void StoryTrack::describe(Inspector& in) {
//       in.BK_FIELD(id).BK_FIELD(storyName);
//   }
//   void DataManager::describe(Inspector& in) {
//       in.BK_FIELD(storyPoints);
//       in.op("GetStoryTypeName", &DataManager::GetStoryTypeName);
//   }
//
// Field types understood: bool, integers, floats, enums (as numbers), std::string, records
// with a `describe(Inspector&)` member, std::vector / std::array of those, raw and shared
// pointers to those (null as JSON null), and any type with an `InspectValue` specialisation.
// Operation arguments: numbers, bools, enums, texts, and records by reference or pointer
// (given as a state path). Non-const references to scalars are out results.

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// A field registered under its member's own name, written once: in.BK_FIELD(storyPoints).
#define BK_FIELD(member) field(#member, member)

namespace bk {

using Json = nlohmann::ordered_json;

class Inspector;
class Ref;
using RefPtr = std::unique_ptr<Ref>;

// A type-erased reference to one value somewhere in the app's state.
class Ref {
public:
    virtual ~Ref() = default;
    virtual Json get() const = 0;
    // Assigns a JSON scalar; false with a reason when the value does not fit.
    virtual bool set(const Json& value, std::string& error) = 0;
    // A named field (records) or an index (lists); null when there is none.
    virtual RefPtr child(std::string_view key) const = 0;
    // The referenced object itself (for pointers: the pointee, possibly null).
    virtual void* target() const = 0;
    virtual std::type_index targetType() const = 0;
};

// Override for value types that need their own JSON form (pictures, clips, elements ...).
template <class T, class Enable = void>
struct InspectValue;

template <class T>
RefPtr makeRef(T& value);

// One argument of an operation call: a literal or a record reached by a state path.
struct CallArg {
    Json literal;
    RefPtr record;  // set when the argument was a state path
};

struct CallResult {
    bool ok = true;
    std::string error;
    std::optional<Json> value;  // absent for void operations without out results
};

using Operation = std::function<CallResult(std::vector<CallArg>&)>;

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
concept Described = requires(T& t, Inspector& in) { t.describe(in); };

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
concept HasInspectValue = requires { sizeof(InspectValue<T>); };

// 0.1f shows as 0.1, not as the double 0.10000000149011612.
double floatAsShortestDouble(float v);
bool jsonToScalar(const Json& j, bool& out, std::string& error);
bool jsonToScalar(const Json& j, std::string& out, std::string& error);
bool jsonToNumber(const Json& j, double& out, bool wantInteger, std::string& error);

template <class T>
Json toJson(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return Json(v);
    else if constexpr (std::is_enum_v<T>) return Json(static_cast<long long>(v));
    else if constexpr (std::is_same_v<T, float>) return Json(floatAsShortestDouble(v));
    else if constexpr (std::is_floating_point_v<T>) return Json(static_cast<double>(v));
    else return Json(v);
}

template <class T>
bool fromJson(const Json& j, T& out, std::string& error) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return jsonToScalar(j, out, error);
    } else {
        double d = 0;
        if (!jsonToNumber(j, d, !std::is_floating_point_v<T>, error)) return false;
        // Out of range is refused, never wrapped or cast with undefined behaviour.
        using Target = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        constexpr double lowest = double(std::numeric_limits<Target>::lowest());
        constexpr double highest = double(std::numeric_limits<Target>::max());
        // highest + 1 is exact for every integer width (2^31, 2^63 ...), unlike highest itself.
        bool fits = std::is_floating_point_v<Target> ? d >= lowest && d <= highest : d >= lowest && d < highest + 1.0;
        if (!fits) {
            error = "out of range";
            return false;
        }
        out = static_cast<T>(static_cast<Target>(d));
        return true;
    }
}

std::optional<std::size_t> parseIndex(std::string_view key);

}  // namespace detail

// Collects the fields and operations of one object. Cheap to build on demand.
class Inspector {
public:
    struct FieldEntry {
        std::string name;
        std::function<RefPtr()> ref;
    };
    struct OpEntry {
        std::string name;
        Operation invoke;
    };

    template <class T>
    Inspector& field(std::string name, T& value) {
        fields_.push_back({std::move(name), [&value] { return makeRef(value); }});
        return *this;
    }

    // A computed, read-only field.
    Inspector& computed(std::string name, std::function<Json()> get);

    template <class C, class R, class... A>
    Inspector& op(std::string name, R (C::*fn)(A...));
    template <class C, class R, class... A>
    Inspector& op(std::string name, R (C::*fn)(A...) const);
    Inspector& op(std::string name, Operation invoke);

    // Needed by op(): the object whose members are bound.
    void setSelf(void* self) { self_ = self; }

    const std::vector<FieldEntry>& fields() const { return fields_; }
    const std::vector<OpEntry>& ops() const { return ops_; }
    RefPtr fieldRef(std::string_view name) const;
    const Operation* findOp(std::string_view name) const;

private:
    void* self_ = nullptr;
    std::vector<FieldEntry> fields_;
    std::vector<OpEntry> ops_;
};

template <class T>
Inspector inspectorOf(T& object) {
    Inspector in;
    in.setSelf(&object);
    object.describe(in);
    return in;
}

// ---- References -------------------------------------------------------------------------

namespace detail {

template <class T>
class ScalarRef final : public Ref {
public:
    explicit ScalarRef(T& v) : v_(v) {}
    Json get() const override { return toJson(v_); }
    bool set(const Json& j, std::string& e) override { return fromJson(j, v_, e); }
    RefPtr child(std::string_view) const override { return nullptr; }
    void* target() const override { return &v_; }
    std::type_index targetType() const override { return typeid(T); }

private:
    T& v_;
};

template <class T>
class RecordRef final : public Ref {
public:
    explicit RecordRef(T& v) : v_(v) {}
    Json get() const override {
        Json out = Json::object();
        Inspector in = inspectorOf(v_);
        for (const auto& f : in.fields()) out[f.name] = f.ref()->get();
        return out;
    }
    bool set(const Json&, std::string& e) override {
        e = "a record cannot be assigned; set one of its fields";
        return false;
    }
    RefPtr child(std::string_view key) const override { return inspectorOf(v_).fieldRef(key); }
    void* target() const override { return &v_; }
    std::type_index targetType() const override { return typeid(T); }

private:
    T& v_;
};

template <class L>
class ListRef final : public Ref {
public:
    explicit ListRef(L& v) : v_(v) {}
    Json get() const override {
        Json out = Json::array();
        for (auto& item : v_) out.push_back(makeRef(item)->get());
        return out;
    }
    bool set(const Json&, std::string& e) override {
        e = "a list cannot be assigned; set one of its entries";
        return false;
    }
    RefPtr child(std::string_view key) const override {
        auto index = parseIndex(key);
        if (!index || *index >= v_.size()) return nullptr;
        return makeRef(v_[*index]);
    }
    void* target() const override { return &v_; }
    std::type_index targetType() const override { return typeid(L); }

private:
    L& v_;
};

// Raw or shared pointer to something inspectable: shows the pointee, or null.
template <class P, class T>
class PointerRef final : public Ref {
public:
    explicit PointerRef(P& p) : p_(p) {}
    Json get() const override { return pointee() ? makeRef(*pointee())->get() : Json(nullptr); }
    bool set(const Json& j, std::string& e) override {
        if (pointee()) return makeRef(*pointee())->set(j, e);
        e = "the reference is empty";
        return false;
    }
    RefPtr child(std::string_view key) const override {
        return pointee() ? makeRef(*pointee())->child(key) : nullptr;
    }
    void* target() const override { return pointee(); }
    std::type_index targetType() const override { return typeid(T); }

private:
    T* pointee() const {
        if constexpr (IsSharedPtr<P>::value) return p_.get();
        else return p_;
    }
    P& p_;
};

class ComputedRef final : public Ref {
public:
    explicit ComputedRef(std::function<Json()> get) : get_(std::move(get)) {}
    Json get() const override { return get_(); }
    bool set(const Json&, std::string& e) override {
        e = "the field is read-only";
        return false;
    }
    RefPtr child(std::string_view key) const override;
    void* target() const override { return nullptr; }
    std::type_index targetType() const override { return typeid(void); }

private:
    std::function<Json()> get_;
};

}  // namespace detail

template <class T>
RefPtr makeRef(T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (detail::HasInspectValue<U>) {
        return InspectValue<U>::ref(value);
    } else if constexpr (detail::Scalar<U>) {
        return std::make_unique<detail::ScalarRef<U>>(value);
    } else if constexpr (detail::IsVector<U>::value || detail::IsArray<U>::value) {
        return std::make_unique<detail::ListRef<U>>(value);
    } else if constexpr (detail::IsSharedPtr<U>::value) {
        return std::make_unique<detail::PointerRef<U, typename U::element_type>>(value);
    } else if constexpr (std::is_pointer_v<U>) {
        return std::make_unique<detail::PointerRef<U, std::remove_pointer_t<U>>>(value);
    } else {
        static_assert(detail::Described<U>, "field type has no describe(Inspector&)");
        return std::make_unique<detail::RecordRef<U>>(value);
    }
}

// ---- Operations -------------------------------------------------------------------------

namespace detail {

template <class A>
struct ArgKind {
    using Bare = std::remove_cvref_t<A>;
    static constexpr bool isOut =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> &&
        Scalar<Bare>;
    static constexpr bool isRecordPointer = std::is_pointer_v<Bare>;
    static constexpr bool isRecordRef = !Scalar<Bare> && !std::is_pointer_v<Bare>;
};

// Holds one converted argument for the duration of a call.
template <class A>
struct ArgSlot {
    using Kind = ArgKind<A>;
    using Bare = typename Kind::Bare;
    using Stored = std::conditional_t<Kind::isRecordPointer || Kind::isRecordRef,
                                      std::remove_pointer_t<Bare>*, Bare>;
    Stored stored{};

    bool load(std::vector<CallArg>& args, std::size_t& next, std::string& error) {
        if constexpr (Kind::isOut) {
            return true;
        } else {
            if (next >= args.size()) {
                error = "too few arguments";
                return false;
            }
            CallArg& a = args[next++];
            if constexpr (Kind::isRecordPointer || Kind::isRecordRef) {
                using Rec = std::remove_cv_t<std::remove_pointer_t<Stored>>;
                if (!a.record) {
                    if constexpr (Kind::isRecordPointer) {
                        if (a.literal.is_null()) return true;
                    }
                    error = "argument " + std::to_string(next) + " must be a state path";
                    return false;
                }
                if (a.record->targetType() != std::type_index(typeid(Rec)) || !a.record->target()) {
                    error = "argument " + std::to_string(next) + " is not the right kind of record";
                    return false;
                }
                stored = static_cast<Rec*>(a.record->target());
                return true;
            } else {
                if (a.record) {
                    std::string e;
                    Json v = a.record->get();
                    return fromJson(v, stored, error);
                }
                return fromJson(a.literal, stored, error);
            }
        }
    }

    decltype(auto) pass() {
        if constexpr (Kind::isRecordPointer) return stored;
        else if constexpr (Kind::isRecordRef) return (*stored);
        else if constexpr (Kind::isOut) return (stored);
        else return static_cast<Bare>(stored);
    }

    void appendOut(Json& outs) {
        if constexpr (Kind::isOut) outs.push_back(toJson(stored));
    }
};

template <class R>
Json resultToJson(R& r) {
    return makeRef(r)->get();
}

template <class Self, class Fn, class R, class... A, std::size_t... I>
CallResult invokeBound(Self* self, Fn fn, std::vector<CallArg>& args, std::index_sequence<I...>) {
    std::tuple<ArgSlot<A>...> slots;
    std::size_t next = 0;
    CallResult res;
    bool ok = (std::get<I>(slots).load(args, next, res.error) && ...);
    if (!ok) {
        res.ok = false;
        return res;
    }
    if (next != args.size()) {
        res.ok = false;
        res.error = "too many arguments";
        return res;
    }
    Json outs = Json::array();
    if constexpr (std::is_void_v<R>) {
        (self->*fn)(std::get<I>(slots).pass()...);
        (std::get<I>(slots).appendOut(outs), ...);
        if (!outs.empty()) res.value = outs;
    } else {
        R r = (self->*fn)(std::get<I>(slots).pass()...);
        (std::get<I>(slots).appendOut(outs), ...);
        Json value = resultToJson(r);
        if (outs.empty()) {
            res.value = value;
        } else {
            outs.insert(outs.begin(), value);
            res.value = outs;
        }
    }
    return res;
}

}  // namespace detail

template <class C, class R, class... A>
Inspector& Inspector::op(std::string name, R (C::*fn)(A...)) {
    C* self = static_cast<C*>(self_);
    return op(std::move(name), [self, fn](std::vector<CallArg>& args) {
        return detail::invokeBound<C, decltype(fn), R, A...>(self, fn, args,
                                                              std::index_sequence_for<A...>{});
    });
}

template <class C, class R, class... A>
Inspector& Inspector::op(std::string name, R (C::*fn)(A...) const) {
    C* self = static_cast<C*>(self_);
    return op(std::move(name), [self, fn](std::vector<CallArg>& args) {
        return detail::invokeBound<C, decltype(fn), R, A...>(self, fn, args,
                                                              std::index_sequence_for<A...>{});
    });
}

// One line of JSON; invalid UTF-8 in texts is replaced rather than thrown on.
std::string dumpLine(const Json& value);

// Resolves "a.b.3.c" below a root reference; null with the failing step in `error`.
RefPtr resolvePath(RefPtr root, std::string_view path, std::string& error);

}  // namespace bk
