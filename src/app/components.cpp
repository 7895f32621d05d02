#include "app/ChangeSceneHelper.h"
#include "app/CanvasManager.h"
#include "app/HideObjectHelper.h"
#include "app/ServicesManager.h"
#include "app/app.h"
#include "engine/canvas_scaler.h"
#include "engine/component_registry.h"

namespace bk {

// One line per component class that layouts may name.
void registerAppComponents() {
    ComponentRegistry::add<ChangeSceneHelper>("ChangeSceneHelper");
    ComponentRegistry::add<CanvasManager>("CanvasManager");
    ComponentRegistry::add<CanvasScaler>("CanvasScaler");
    ComponentRegistry::add<HideObjectHelper>("HideObjectHelper");
    ComponentRegistry::add<ServicesManager>("ServicesManager");
}

}  // namespace bk
