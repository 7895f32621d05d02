#pragma once
// A change that spans stores, saved as one: while a transaction is open, every whole-file
// save of the data folder (state files, profiles, favourites, achievements, preferences)
// is collected, and the outermost transaction commits them together when it closes.
//
//   {
//       StoreTransaction together(engine().platform().files);
//       ... the saves of the operation, however deep ...
//   }  // one multi-file commit
//
// A transaction opened inside another joins it.

#include <memory>

#include "storage/MultiFileCommit.h"

namespace bk {

class Files;

class StoreTransaction {
public:
    explicit StoreTransaction(const Files& files);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Commits now (the outermost one only); true when everything is on disk.
    [[nodiscard]] bool commit();

private:
    class Collector;
    const Files& files_;
    std::unique_ptr<Collector> own_;  // null when joined to an outer transaction
};

}  // namespace bk
