#pragma once
// Paths into the content pack, and its catalogue files.

#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/inspect.h"

namespace bk {

// Where the content pack's resources are.
class Resources {
public:
    explicit Resources(std::filesystem::path packDir) : packDir_(std::move(packDir)) {}
    const std::filesystem::path& packDir() const { return packDir_; }
    std::filesystem::path picturePath(std::string_view resource) const;
    std::filesystem::path audioPath(std::string_view resource) const;
    std::filesystem::path cataloguePath(std::string_view file) const;
    std::filesystem::path layoutPath(std::string_view scene) const;
    // A catalogue JSON file of the pack, parsed; null JSON (and an error line) on failure.
    Json readCatalogue(std::string_view file) const;

private:
    std::filesystem::path packDir_;
};

}  // namespace bk
