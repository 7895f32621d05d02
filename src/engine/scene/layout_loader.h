#pragma once
// Builds a scene from a layout file: element trees with facets, included files, components
// with their element field references and values, and control bindings. Every problem is
// reported at load with the file and the element path.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/inspect.h"

namespace bk {

class Engine;
class Scene;

class LayoutLoader {
public:
    explicit LayoutLoader(std::filesystem::path layoutsDir) : dir_(std::move(layoutsDir)) {}

    // Null when the file cannot be read at all; otherwise the scene, with problems logged.
    std::unique_ptr<Scene> load(Engine& engine, const std::string& sceneName);
    // Same from a JSON text (tests); `fileName` is used in messages.
    std::unique_ptr<Scene> loadFromText(Engine& engine, const std::string& sceneName,
                                        const std::string& text, const std::string& fileName);

    // Problems found by the last load, each "file: path: reason".
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct Pending;
    std::filesystem::path dir_;
    std::vector<std::string> problems_;
};

}  // namespace bk
