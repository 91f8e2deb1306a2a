/*
 * Exposes clip tables, animation control, animation events and model markers to Lua. Where a C++
 * signature does not suit scripts, a small free function above BindAnimation() takes the object as
 * its first parameter and stands in as the method. Such adapters also give each overload a
 * distinct address to bind.
 */
#include "bindings/families.h"
#include "rendering/animation/animation_control.h"
#include "rendering/animation/animation_event_recv.h"
#include "rendering/animation/model_markers.h"

namespace marchland {
namespace {

// The manager hands out a shared table, while the script's callback takes a plain reference. The
// lambda bridges the two and keeps its own copy of the callback, as the table may arrive after
// this call has returned.
void LoadAnimationConfig(AnimationDataManager& manager, const std::string& name, Callback<const ClipTable&> callback) {
    manager.LoadAnimationConfig(name, [callback](const AnimationDataManager::SharedTable& table) { callback(*table); });
}

// Plays by clip name. Its fixed parameter list picks one of the ChangeAnimation() overloads;
// PlayAction() does the same for action numbers.
void PlayClip(AnimationControl& control, const std::string& name, const std::string& next, float off, bool blend) {
    control.ChangeAnimation(name, next, off, blend);
}
void PlayAction(AnimationControl& control, int id, int nextId, float off, bool blend) {
    control.ChangeAnimation(id, nextId, off, blend);
}

// Bound once for int and once for std::string, the two kinds of event value that scripts may pass.
template <class T>
void AnimationEvent(AnimationEventRecv& receiver, T event) {
    receiver.AnimationEvent(event);
}

}  // namespace

void BindAnimation(lua::Binder& lua) {
    // Has no New and only read-only fields: scripts can look at clip data but neither make nor
    // change it.
    lua.Class<AnimationData>("AnimationData")
        .ReadOnlyField<&AnimationData::startNum>("startNum")
        .ReadOnlyField<&AnimationData::endNum>("endNum")
        .ReadOnlyField<&AnimationData::isLoop>("isLoop");
    // Can be made and filled by scripts, unlike the clip data above.
    lua.Class<ActIdToName>("ActIdToName")
        .New<>()
        .Field<&ActIdToName::id>("id")
        .Field<&ActIdToName::act>("act")
        .Field<&ActIdToName::nextAct>("nextAct");
    lua.Class<AnimationDataManager>("AnimationDataManager")
        .Instance()
        .Method<&LoadAnimationConfig>("LoadAnimationConfig")
        .Method<&AnimationDataManager::GetActIdToName>("GetActIdToName")
        .Method<&AnimationDataManager::SetActIdToNames>("SetActIdToNames")
        .Method<&AnimationDataManager::SetDefaultAbName>("SetDefaultAbName");

    // Both adapters share the name "ChangeAnimation" and differ in their first argument, a number
    // or a string. The trailing values are defaults for the last parameters: ChangeAnimation(5)
    // plays action 5 with nextId 0, off 0 and no blend.
    lua.Class<AnimationControl, Component>("AnimationControl")
        .Field<&AnimationControl::animationCfg>("animationCfg")
        .Field<&AnimationControl::blendSpeed>("blendSpeed")
        .Field<&AnimationControl::aniSpeed>("aniSpeed")
        .Method<&PlayAction>("ChangeAnimation", 0, 0.0f, false)
        .Method<&PlayClip>("ChangeAnimation", "", 0.0f, false)
        .Method<&AnimationControl::ChangeSpeed>("ChangeSpeed")
        .Method<&AnimationControl::GetSpeed>("GetSpeed")
        .Method<&AnimationControl::Frezz>("Frezz")
        .Method<&AnimationControl::Resume>("Resume");

    // OnFrame is bound as well, so a script can advance a receiver by itself.
    lua.Class<AnimationEventRecv, Component>("AnimationEventRecv")
        .Method<&AnimationEventRecv::AddEvent>("AddEvent", 0)
        .Method<&AnimationEventRecv::SetLuaCallback>("SetLuaCallback")
        .Method<&AnimationEventRecv::SetLuaIntCallback>("SetLuaIntCallback")
        .Method<&AnimationEventRecv::SetMaxAnimationTime>("SetMaxAnimationTime")
        .Method<&AnimationEventRecv::SetSpeed>("SetSpeed")
        .Method<&AnimationEventRecv::ClearInit>("ClearInit")
        .Method<&AnimationEvent<int>>("AnimationEvent")
        .Method<&AnimationEvent<std::string>>("AnimationEvent")
        .Method<&AnimationEventRecv::OnFrame>("OnFrame");

    lua.Class<HolderPoint, Component>("HolderPoint")
        .Field<&HolderPoint::holderName>("holderName")
        .Field<&HolderPoint::index>("index");
}

}  // namespace marchland
