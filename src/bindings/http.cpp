/*
 * Registers web requests and the forms they can send with Lua. CWebRequest is bound through
 * SceneSingletonClass, which returns a chain that takes methods like the other classes.
 */
#include "bindings/families.h"
#include "bindings/scene_singleton_class.h"
#include "core/http/post_helpers.h"
#include "core/http/web_request.h"
#include "platform/assets/bundle.h"
#include "platform/graphics/texture.h"
#include "platform/media/audio_clip.h"
#include "platform/net/http_form.h"

namespace marchland {

void BindHttp(lua::Binder& lua) {
    lua.Class<HttpForm>("HttpForm")
        .New<>()
        .Method<&HttpForm::AddText>("AddText")
        .Method<&HttpForm::AddBytes>("AddBytes");

    // Trailing values are defaults. KRVTGetAudioClip uses the C++ constant, as the AudioType table
    // for scripts is bound later, by BindMedia().
    SceneSingletonClass<CWebRequest>(lua, "CWebRequest")
        .Method<&CWebRequest::Get>("Get")
        .Method<&CWebRequest::Post>("Post")
        .Method<&CWebRequest::KRVTUploadByPut>("KRVTUploadByPut")
        .Method<&CWebRequest::GetLoadedTexture>("GetLoadedTexture", false)
        .Method<&CWebRequest::KRVTGetRemoteBundle>("KRVTGetRemoteBundle")
        .Method<&CWebRequest::KRVTGetAudioClip>("KRVTGetAudioClip", AudioType::Unknown)
        .Method<&CWebRequest::DownloadFile>("DownloadFile", false);

    // Adds to the table that BindHelpers() has already begun.
    lua.Table("FunctionUtil")
        .Static<&FunctionUtil::RequestByPost>("RequestByPost")
        .Static<&FunctionUtil::SendToWeiXin>("SendToWeiXin");
}

}  // namespace marchland
