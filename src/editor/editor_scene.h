#pragma once

namespace marchland::editor {

/// Replaces the scene with the editor's, adds the project's scenery to it and starts it. False when the editor did not
/// come up; the console then says why.
bool EnterEditorScene();

}  // namespace marchland::editor
