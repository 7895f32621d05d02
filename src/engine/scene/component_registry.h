/*
 * Ties names to factories through static functions over one shared table, so a name has to be
 * added before create can make it.
 */
#pragma once
// Makes components by class name, for layout files.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bk {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void add(std::string name, Factory factory);
    // T must be complete here, default-constructible and convertible to Component by pointer.
    template <class T>
    static void add(std::string name) {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> create(std::string_view name);
    static bool has(std::string_view name);
};

}  // namespace bk
