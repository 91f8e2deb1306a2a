#pragma once

namespace marchland {

namespace lua {
class Binder;
}

/// Shows scripts all that docs/marchland.d.lua lists.
void BindAll(lua::Binder& lua);

}  // namespace marchland
