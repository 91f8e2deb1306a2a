/*
 * Registers the component types that the cameras use, starting with the physics and pointer types
 * and ending with those of the demo rig. A new camera component has to be added to one of these
 * lists to be registered along with the others.
 */
#include "cameras/camera_types.h"

#include "cameras/battle_camera.h"
#include "cameras/camera_render_to.h"
#include "cameras/city_camera.h"
#include "cameras/city_fog_mask_camera.h"
#include "cameras/demo_rig/camera_controller.h"
#include "cameras/demo_rig/event_listener.h"
#include "cameras/demo_rig/proj_manager.h"
#include "cameras/demo_rig/ui_event_controller.h"
#include "cameras/fight_camera.h"
#include "cameras/world_camera.h"
#include "platform/media/audio_listener.h"
#include "platform/physics/colliders.h"
#include "platform/pointer/pointer_system.h"
#include "platform/scene/type_table.h"

namespace marchland {

void RegisterCameraTypes() {
    RegisterPhysicsTypes();
    RegisterPointerTypes();
    // AudioListener is included because the city camera's object carries one.
    RegisterType<AudioListener, CityCamera, WorldCamera, FightCamera, BattleCamera, CityFogMaskCamera,
                 CameraRenderTo>();
    RegisterType<ProjManager, CameraController, EventListener, UIEventController>();
}

}  // namespace marchland
