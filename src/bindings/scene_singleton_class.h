#pragma once

#include "core/services/scene_singleton.h"
#include "platform/lua/binder.h"

namespace marchland {

/// Binds a scene singleton's class with what every one of them has: `Instance`, and `Persistent` as the scene set it.
template <class T>
lua::ClassBuilder<T> SceneSingletonClass(lua::Binder& lua, const char* name) {
    lua::ClassBuilder<T> type = lua.Class<T, Component>(name);
    type.Instance().template Field<&T::Persistent>("Persistent");
    return type;
}

}  // namespace marchland
