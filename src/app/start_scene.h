#pragma once

namespace marchland {

/// Loads the built-in first scene, which holds the entry object and the services that outlive scene loads, and starts
/// it. False when the start-up failed; the reason is on the console by then.
bool EnterStartScene();

}  // namespace marchland
