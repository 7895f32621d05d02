/*
 * Asks the engine for the configured scene when the component starts.
 */
#include "app/ChangeSceneHelper.h"

#include "engine/engine.h"

namespace bk {

void ChangeSceneHelper::start() { engine().loadScene(sceneName); }

}  // namespace bk
