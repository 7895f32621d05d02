#include "storage/StoreTransaction.h"

#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

class StoreTransaction::Collector final : public WriteCollector {
public:
    explicit Collector(const std::filesystem::path& dir) : commit(dir) {}
    bool collect(const std::filesystem::path& path, std::string_view bytes) override { return commit.add(path, bytes); }
    const std::string* pending(const std::filesystem::path& path) const override { return commit.pending(path); }
    MultiFileCommit commit;
};

StoreTransaction::StoreTransaction(const Files& files) : files_(files) {
    if (files.collector()) return;
    own_ = std::make_unique<Collector>(files.dataDir());
    files.collectWritesInto(own_.get());
}

bool StoreTransaction::commit() {
    if (!own_) return true;
    if (files_.collector() == own_.get()) files_.collectWritesInto(nullptr);
    bool ok = own_->commit.commit();
    own_.reset();
    return ok;
}

// A change that did not reach the disk leaves the old files whole (the multi-file commit sees
// to that); the log says so, as nobody else learns of it here.
StoreTransaction::~StoreTransaction() {
    if (!commit()) Log::error("A change across the saved files could not be written; the files are as they were before it");
}

}  // namespace bk
