/*
 * Exposes clips, controllers, animators and timeline players to Lua. Most members are bound
 * directly; the animator's two events go through adapters that put a script's callback into an
 * EventSlots service, chosen by the event's argument types.
 */
#include "bindings/event_slots.h"
#include "bindings/families.h"
#include "platform/animation/animator.h"
#include "platform/animation/timeline_player.h"

namespace marchland {
namespace {

// The callback's parameters match the event's own, so it is stored as it is.
void OnStateExit(Animator& animator, Callback<const std::string&> callback) {
    Service<EventSlots<const std::string&>>().Set(animator.stateExited, std::move(callback));
}
// The event carries a whole ClipEvent, which is not bound here as a class. The lambda unpacks it,
// so a script gets the function's name and the bare argument value.
void OnClipEvent(Animator& animator, Callback<const std::string&, const ClipEvent::Argument::Value&> callback) {
    Service<EventSlots<const ClipEvent&>>().Set(
        animator.clipEvent, [callback](const ClipEvent& event) { callback(event.function, event.argument.value); });
}

}  // namespace

void BindAnimators(lua::Binder& lua) {
    lua.Class<AnimationClip, Asset>("AnimationClip")
        .Property<&AnimationClip::Length>("length")
        .Property<&AnimationClip::Loops>("loop");

    // Bound ahead of AnimatorOverride, which names it as its base.
    lua.Class<AnimatorController, Asset>("AnimatorController").Method<&AnimatorController::Clips>("GetClips");

    // Made from an existing controller, so a script cannot make one from nothing.
    lua.Class<AnimatorOverride, AnimatorController>("AnimatorOverride")
        .New<AnimatorController&>()
        .Method<&AnimatorOverride::Replace>("Replace");

    // A property with one function is read-only: a script may assign "controller" but can only
    // read "state" and "clip".
    lua.Class<Animator, Component>("Animator")
        .Property<&Animator::Controller, &Animator::SetController>("controller")
        .Field<&Animator::speed>("speed")
        .Property<&Animator::StateName>("state")
        .Property<&Animator::Clip>("clip")
        .Method<&Animator::GetInteger>("GetInteger")
        .Method<&Animator::SetInteger>("SetInteger")
        .Method<&Animator::Play>("Play")
        .Method<&OnStateExit>("OnStateExit")
        .Method<&OnClipEvent>("OnClipEvent");

    // "time" has no setter; scripts move the player through Play, Pause and Stop.
    lua.Class<TimelinePlayer, Component>("TimelinePlayer")
        .Field<&TimelinePlayer::duration>("duration")
        .Property<&TimelinePlayer::Time>("time")
        .Property<&TimelinePlayer::IsPlaying>("isPlaying")
        .Method<&TimelinePlayer::Play>("Play")
        .Method<&TimelinePlayer::Pause>("Pause")
        .Method<&TimelinePlayer::Stop>("Stop");
}

}  // namespace marchland
