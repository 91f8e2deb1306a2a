/*
 * Fills the FunctionUtil table with helpers for device information, text, compression, video,
 * audio and navigation queries. Nearly all entries are bound straight to the native function; two
 * go through adapters that unwrap an argument type of the binder first. BindHttp(), which
 * BindAll() calls later, adds its own entries under the same table name, so a name used here must
 * not be used again there.
 */
#include "bindings/families.h"
#include "core/helpers/bytes.h"
#include "core/helpers/engine_objects.h"
#include "core/helpers/platform_info.h"
#include "core/helpers/play_video.h"
#include "core/helpers/text_template.h"
#include "core/helpers/unzip.h"
#include "core/services/time_stamp.h"
#include "platform/animation/animator.h"
#include "platform/animation/timeline_player.h"
#include "platform/graphics/material.h"
#include "platform/media/audio_clip.h"
#include "platform/media/video_player.h"
#include "platform/media/web_view.h"

namespace marchland {
namespace {

// Takes lua::MaybeDestroyed so that the question can also be asked about an object that is already
// gone, and passes on its alive member.
bool IsNull(lua::MaybeDestroyed object) { return FunctionUtil::IsNull(object.alive); }

// Unwraps the area mask from lua::Bits and hands on the other arguments unchanged. The plain auto
// return type gives the native result by value, whatever its type is.
auto SampleNavMeshPosition(float x, float y, float z, double maxDistance, lua::Bits areaMask) {
    return FunctionUtil::SampleNavMeshPosition(x, y, z, maxDistance, areaMask.value);
}

}  // namespace

void BindHelpers(lua::Binder& lua) {
    // IsNull and SampleNavMeshPosition name the local adapters, not the functions in FunctionUtil;
    // binding the native ones directly would lose the unwrapping.
    lua.Table("FunctionUtil")
        .Static<&FunctionUtil::GetRuntimePlatform>("GetRuntimePlatform")
        .Static<&FunctionUtil::GetDevice>("GetDevice")
        .Static<&FunctionUtil::GetTimeStamp>("GetTimeStamp")
        .Static<&FunctionUtil::GetMd5>("GetMd5")
        .Static<&FunctionUtil::Compress>("Compress")
        .Static<&FunctionUtil::Decompress>("Decompress")
        .Static<&FunctionUtil::ParseTemplate>("ParseTemplate")
        .Static<&FunctionUtil::GetSystemLanguageString1>("GetSystemLanguageString1")
        .Static<&FunctionUtil::GetSystemLanguageString>("GetSystemLanguageString")
        .Static<&FunctionUtil::GetSystemLanguage>("GetSystemLanguage")
        .Static<&FunctionUtil::SetWebViewOnShouldClose>("SetWebViewOnShouldClose")
        .Static<&FunctionUtil::PlayVideo>("PlayVideo")
        .Static<&FunctionUtil::DelayPlayVideo>("DelayPlayVideo")
        .Static<&FunctionUtil::UnZipFile>("UnZipFile")
        .Static<&IsNull>("IsNull")
        .Static<&FunctionUtil::SetDefaultButtonAudio>("SetDefaultButtonAudio")
        .Static<&FunctionUtil::ChangeDefaultAnimationClip>("ChangeDefaultAnimationClip")
        .Static<&FunctionUtil::GetNewMatWithShader>("GetNewMatWithShader")
        .Static<&FunctionUtil::SetPlayableDirectorHandler>("SetPlayableDirectorHandler")
        .Static<&SampleNavMeshPosition>("SampleNavMeshPosition");
}

}  // namespace marchland
