#include "bindings/bindings.h"

#include "bindings/families.h"

namespace marchland {

void BindAll(lua::Binder& lua) {
    // The values come first, as other families use them for default arguments.
    BindValues(lua);
    BindAnimation(lua);
    BindAnimators(lua);
    BindApp(lua);
    BindBundles(lua);
    BindEffects(lua);
    BindGraphics(lua);
    BindCameraRegistry(lua);
    BindHelpers(lua);
    BindHttp(lua);
    BindMedia(lua);
    BindNavigation(lua);
    BindScene(lua);
    BindSceneCameras(lua);
    BindServices(lua);
    BindTransformHelpers(lua);
    BindUi(lua);
    BindUiHelpers(lua);
    BindUiLoading(lua);
    BindShadowsAndFog(lua);
    BindVegetation(lua);
    BindTerritories(lua);
}

}  // namespace marchland
