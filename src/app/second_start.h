#pragma once
// A start on a data folder that another copy of the app is using.

#include "app/app.h"
#include "storage/OpenedDataFolder.h"

namespace bk {

// A window start hands over to the running window and gives 0; anything else prints one
// line and gives the folder's exit status (3 for another app, 4 for a folder not usable).
int startedTwice(const AppOptions& options, const OpenedDataFolder& folder);

}  // namespace bk
