#pragma once

#include "cameras/scene_type.h"

namespace marchland {

class Camera;

/// The camera that a renderer of the scene follows: the registry's for the scene type, else the main camera, else the
/// one that is rendering, else any in the scene. With none it writes a console error.
Camera* FindViewCamera(SceneType sceneType);

}  // namespace marchland
