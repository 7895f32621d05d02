#include "storage/StoreTransaction.h"

#include "engine/platform.h"

namespace bk {

class StoreTransaction::Collector final : public WriteCollector {
public:
    explicit Collector(const std::filesystem::path& dir) : commit(dir) {}
    bool collect(const std::filesystem::path& path, std::string_view bytes) override { return commit.add(path, bytes); }
    const std::string* pending(const std::filesystem::path& path) const override { return commit.pending(path); }
    MultiFileCommit commit;
};

StoreTransaction::StoreTransaction(const Files& files) {
    if (Files::collector()) return;
    own_ = std::make_unique<Collector>(files.dataDir());
    Files::collectWritesInto(own_.get());
}

bool StoreTransaction::commit() {
    if (!own_) return true;
    if (Files::collector() == own_.get()) Files::collectWritesInto(nullptr);
    bool ok = own_->commit.commit();
    own_.reset();
    return ok;
}

StoreTransaction::~StoreTransaction() { commit(); }

}  // namespace bk
