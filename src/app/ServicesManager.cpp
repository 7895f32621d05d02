#include "app/ServicesManager.h"

namespace bk {

// The manager references are taken by the managers' issue once those classes exist.
void ServicesManager::start() {}

}  // namespace bk
