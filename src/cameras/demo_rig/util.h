#pragma once

namespace marchland {
class SceneObject;
}

/// The demo rig's test for fingers on other UI.
namespace marchland::Util {

/// Prepares the pointer event that the test uses again and again.
void initSystem();
/// Whether the finger is down on a pointer area, and the topmost one there is not that of `object`.
bool checkIsOverUI(const SceneObject& object, int id);

}  // namespace marchland::Util
