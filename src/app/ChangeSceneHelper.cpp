/*
 * Asks the engine to load the scene named by `sceneName`.
 */
#include "app/ChangeSceneHelper.h"

#include "engine/scene/engine.h"

namespace bk {

void ChangeSceneHelper::start() { engine().loadScene(sceneName); }

}  // namespace bk
