#pragma once
// A start on a data folder that another copy of the app is using.

#include "app/app.h"
#include "storage/DataFolderLock.h"

namespace bk {

// A window start hands over to the running window and gives 0; anything else prints one
// line and gives 3.
int startedTwice(const AppOptions& options, const DataFolderLock& lock);

}  // namespace bk
