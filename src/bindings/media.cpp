/*
 * Registers audio clips, the video player and the web view with Lua. Playback events reach scripts
 * through EventSlots: a wrapper picks the event of the player and the service for its signature,
 * and the slot then forwards the event to the script's function. Native listeners on the same
 * event are left in place.
 */
#include "bindings/event_slots.h"
#include "bindings/families.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"
#include "platform/media/audio_clip.h"
#include "platform/media/video_player.h"
#include "platform/media/web_view.h"

namespace marchland {
namespace {

// The event member is a template argument, so one body serves prepared and endReached. Both share
// a service, which keeps them apart by the address of the event. Calling OnPrepared with f and
// then with g adds one listener in total, and just g is called from then on.
template <Event<VideoPlayer&> VideoPlayer::*Member>
void OnEvent(VideoPlayer& player, Callback<VideoPlayer&> callback) {
    Service<EventSlots<VideoPlayer&>>().Set(player.*Member, std::move(callback));
}
// Separate from OnEvent() because this event also carries a string, and the signature decides
// which EventSlots service is used.
void OnFailed(VideoPlayer& player, Callback<VideoPlayer&, const std::string&> callback) {
    Service<EventSlots<VideoPlayer&, const std::string&>>().Set(player.failed, std::move(callback));
}

}  // namespace

void BindMedia(lua::Binder& lua) {
    lua.Table("AudioType")
        .Constant("UNKNOWN", AudioType::Unknown)
        .Constant("WAV", AudioType::Wav)
        .Constant("MPEG", AudioType::Mpeg)
        .Constant("OGG_VORBIS", AudioType::OggVorbis);

    lua.Class<AudioClip, Asset>("AudioClip")
        .Property<&AudioClip::Channels>("channels")
        .Property<&AudioClip::Frequency>("frequency")
        .Property<&AudioClip::SampleCount>("sampleCount")
        .Property<&AudioClip::Length>("length")
        .Method<&AudioClip::Samples>("GetSamples");

    // time has no setter, so scripts cannot seek by assigning it.
    lua.Class<VideoPlayer, Component>("VideoPlayer")
        .Property<&VideoPlayer::Url, &VideoPlayer::SetUrl>("url")
        .Property<&VideoPlayer::GetTexture>("texture")
        .Field<&VideoPlayer::material>("material")
        .Field<&VideoPlayer::loop>("loop")
        .Property<&VideoPlayer::IsPrepared>("isPrepared")
        .Property<&VideoPlayer::IsPlaying>("isPlaying")
        .Property<&VideoPlayer::Time>("time")
        .Property<&VideoPlayer::Length>("length")
        .Method<&VideoPlayer::Prepare>("Prepare")
        .Method<&VideoPlayer::Play>("Play")
        .Method<&VideoPlayer::Pause>("Pause")
        .Method<&VideoPlayer::Stop>("Stop")
        .Method<&OnEvent<&VideoPlayer::prepared>>("OnPrepared")
        .Method<&OnEvent<&VideoPlayer::endReached>>("OnEndReached")
        .Method<&OnFailed>("OnFailed");

    lua.Class<WebView, Component>("WebView")
        .Property<&WebView::IsOpen>("isOpen")
        .Method<&WebView::Open>("Open")
        .Method<&WebView::RequestClose>("RequestClose");
}

}  // namespace marchland
