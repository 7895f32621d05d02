#pragma once
// The preferences file: string keys, 32-bit integers, every write flushed at once.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bk {

// String keys, 32-bit integer values; every write reaches the disk at once.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);
    bool hasKey(const std::string& key) const;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    static constexpr std::size_t kMaxBytes = 1u << 20;
    // The values of a preferences file; null (with `error`) when it is no JSON object within
    // the limits. Entries that are not 32-bit whole numbers are logged and left out, and
    // `dropped` says so.
    static std::optional<std::map<std::string, std::int32_t>> parseValues(std::string_view text, bool& dropped,
                                                                          std::string& error);
    void setInt(const std::string& key, std::int32_t value);
    // Several keys in one write of the file: after a crash either all of them are stored or
    // none is.
    void setInts(const std::vector<std::pair<std::string, std::int32_t>>& values);
    void deleteKey(const std::string& key);
    const std::map<std::string, std::int32_t>& all() const { return values_; }

private:
    void load();
    void flush() const;
    std::filesystem::path file_;
    bool held_ = false;  // an unreadable file could not be moved aside: never written over
    mutable bool unsaved_ = false;  // the last flush failed: what memory holds is not on disk
    std::map<std::string, std::int32_t> values_;
};

}  // namespace bk
