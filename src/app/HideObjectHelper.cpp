/*
 * Deactivates the element the component sits on when its operation runs.
 */
#include "app/HideObjectHelper.h"

#include "engine/element.h"

namespace bk {

void HideObjectHelper::HideObject() { element().setActive(false); }

}  // namespace bk
