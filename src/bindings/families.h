/*
 * Declares the entry points that fill the Lua binder, and brings in the binder itself for the
 * sources that define them. The list is alphabetical and says nothing about call order, which
 * BindAll() decides. A new family needs a declaration here and a call there.
 */
#pragma once

#include "platform/lua/binder.h"

// One function for each file of this folder. BindAll() calls them.
namespace marchland {

void BindAnimation(lua::Binder& lua);
void BindAnimators(lua::Binder& lua);
void BindApp(lua::Binder& lua);
void BindBundles(lua::Binder& lua);
void BindCameraRegistry(lua::Binder& lua);
void BindEffects(lua::Binder& lua);
void BindGraphics(lua::Binder& lua);
void BindHelpers(lua::Binder& lua);
void BindHttp(lua::Binder& lua);
void BindMedia(lua::Binder& lua);
void BindNavigation(lua::Binder& lua);
void BindScene(lua::Binder& lua);
void BindSceneCameras(lua::Binder& lua);
void BindServices(lua::Binder& lua);
void BindShadowsAndFog(lua::Binder& lua);
void BindTerritories(lua::Binder& lua);
void BindTransformHelpers(lua::Binder& lua);
void BindUi(lua::Binder& lua);
void BindUiHelpers(lua::Binder& lua);
void BindUiLoading(lua::Binder& lua);
void BindValues(lua::Binder& lua);
void BindVegetation(lua::Binder& lua);

}  // namespace marchland
