#pragma once
// A small store of the data folder kept as one JSON object with a "version" member, written
// through the atomic replace. A file that cannot be read is logged and moved aside, so that
// nothing the next save writes can destroy it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/inspect.h"

namespace bk {

class Files;

struct JsonStoreText {
    enum class Kind { Missing, Loaded, Bad };
    Kind kind = Kind::Missing;
    Json body;  // the object, when Loaded
    std::string error;
};

// Parses the bytes of such a file: an object within the state files' limits whose "version"
// is `version`. Empty bytes are a store never written.
JsonStoreText parseJsonStore(std::string_view bytes, int version);

class VersionedJsonFile {
public:
    VersionedJsonFile(const Files& files, std::string_view name, std::string_view what, int version)
        : files_(files), name_(name), what_(what), version_(version) {}

    // The stored object, or nullopt for a first start; a bad file is logged and moved aside.
    std::optional<Json> load() const;
    // Some records of the loaded file could not be taken: a copy is kept beside it.
    void keepCopyOfPartlyRead() const;
    // Writes `body` with the version; false (and an error line) when it could not be written.
    bool save(Json body) const;
    const std::string& name() const { return name_; }

private:
    const Files& files_;
    std::string name_;
    std::string what_;  // for the log: "Story positions"
    int version_;
};

}  // namespace bk
