/*
 * Switches off the element that this component is attached to.
 */
#include "app/HideObjectHelper.h"

#include "engine/scene/element.h"

namespace bk {

void HideObjectHelper::HideObject() { element().setActive(false); }

}  // namespace bk
