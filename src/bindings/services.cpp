/*
 * Gives Lua access to the program's shared services: global settings, files, the SDK bridge and
 * the server log. BindServices calls one helper for each. The settings are static members and
 * become a plain table, whereas the other three are classes bound with Instance, through which
 * scripts get the object to call methods on. Small free functions adapt calls whose C++ form does
 * not bind directly, such as overloads and optional text.
 */
#include "bindings/families.h"
#include "core/files/file_util.h"
#include "core/services/global_vars.h"
#include "core/services/sdk_api.h"
#include "core/services/server_log.h"

namespace marchland {
namespace {

// Together with ClearCacheEntry this splits ClearCachePath into two functions with distinct
// addresses, because a member pointer cannot say which form of the call is meant. This one passes
// no path.
void ClearCache(FileUtil& files) { files.ClearCachePath(); }
// The form for one path. Both are bound as "ClearCachePath", so a script chooses between them by
// passing a string or leaving it out.
void ClearCacheEntry(FileUtil& files, const std::string& shortPath) { files.ClearCachePath(shortPath); }

// Getter half of the "enabled" property; SetEnabled is the other half. Scripts see a plain bool
// and use it like a field.
bool IsEnabled(ServerLog& log) { return log.enabled; }
void SetEnabled(ServerLog& log, bool enabled) { log.enabled = enabled; }
// Turns nil into empty text, so the log's Send still runs for a nil message instead of the call
// being refused for its type.
void Send(ServerLog& log, std::optional<std::string_view> text) { log.Send(text.value_or("")); }

// Uses Table and StaticField, since these values belong to no object. The script names repeat the
// C++ spelling exactly, LANFGUAGE_TYPE and LANFGUAGE_MAP included, and scripts must spell them the
// same way.
void BindGlobalVars(lua::Binder& lua) {
    lua.Table("GlobalVars")
        .StaticField<&GlobalVars::IsUseAB>("IsUseAB")
        .StaticField<&GlobalVars::DEBUG>("DEBUG")
        .StaticField<&GlobalVars::DEBUG_LOG_FILE>("DEBUG_LOG_FILE")
        .StaticField<&GlobalVars::DEBUG_GC>("DEBUG_GC")
        .StaticField<&GlobalVars::LANFGUAGE_TYPE>("LANFGUAGE_TYPE")
        .StaticField<&GlobalVars::C_VERSION>("C_VERSION")
        .StaticField<&GlobalVars::IS_SMALL>("IS_SMALL")
        .StaticField<&GlobalVars::SMALL_CNDURL>("SMALL_CNDURL")
        .StaticField<&GlobalVars::IsGoogleScrollOpen>("IsGoogleScrollOpen")
        .StaticField<&GlobalVars::LANFGUAGE_MAP>("LANFGUAGE_MAP");
}

void BindFileUtil(lua::Binder& lua) {
    // isLocalTest appears under FileUtil for scripts but lives in LocalTestMode, so C++ code that
    // changes it must look there. The two cache adapters share one script name, and the other
    // methods are bound straight from the class.
    lua.Class<FileUtil>("FileUtil")
        .Instance()
        .StaticField<&LocalTestMode::isLocalTest>("isLocalTest")
        .Method<&FileUtil::Initialize>("Initialize")
        .Method<&FileUtil::GetWritablePath>("GetWritablePath")
        .Method<&FileUtil::GetNativePath>("GetNativePath")
        .Method<&FileUtil::SetSearchPath>("SetSearchPath")
        .Method<&FileUtil::ClearSearchPath>("ClearSearchPath")
        .Method<&ClearCache>("ClearCachePath")
        .Method<&ClearCacheEntry>("ClearCachePath")
        .Method<&FileUtil::GetFullPath>("GetFullPath")
        .Method<&FileUtil::GetVideoPath>("GetVideoPath")
        .Method<&FileUtil::GetAudioPath>("GetAudioPath")
        .Method<&FileUtil::GetTexturePath>("GetTexturePath")
        .Method<&FileUtil::IsFileExist>("IsFileExist", false)
        .Method<&FileUtil::IsFileInNative>("IsFileInNative")
        .Method<&FileUtil::GetFileSize>("GetFileSize")
        .Method<&FileUtil::GetBytesByFullPath>("GetBytesByFullPath", false)
        .Method<&FileUtil::GetLuaBytes>("GetLuaBytes")
        .Method<&FileUtil::ReadAllBytes>("ReadAllBytes")
        .Method<&FileUtil::ReadAllText>("ReadAllText")
        .Method<&FileUtil::AppendAllText>("AppendAllText")
        .Method<&FileUtil::DeleteFile>("DeleteFile")
        .Method<&FileUtil::FileExists>("FileExists")
        .Method<&FileUtil::DirectoryExists>("DirectoryExists")
        .Method<&FileUtil::CreateDirectory>("CreateDirectory")
        .Method<&FileUtil::Test>("Test");
}

// Binds the SDK bridge with its methods taken directly from the class; no adapter stands between,
// so a changed C++ signature changes what scripts must pass.
void BindSDKApi(lua::Binder& lua) {
    lua.Class<SDKApi>("SDKApi")
        .Instance()
        .Method<&SDKApi::Initialize>("Initialize")
        .Method<&SDKApi::GetInstallVersion>("GetInstallVersion")
        .Method<&SDKApi::InvokeSDK>("InvokeSDK")
        .Method<&SDKApi::InvokeSDKOnMainThread>("InvokeSDKOnMainThread")
        .Method<&SDKApi::RegSDKCallback>("RegSDKCallback")
        .Method<&SDKApi::OnSDKCallback>("OnSDKCallback");
}

// Start and Stop go straight to the class, while Send and "enabled" go through the free functions
// above.
void BindServerLog(lua::Binder& lua) {
    lua.Class<ServerLog>("ServerLog")
        .Instance()
        .Property<&IsEnabled, &SetEnabled>("enabled")
        .Method<&ServerLog::Start>("Start")
        .Method<&ServerLog::Stop>("Stop")
        .Method<&Send>("Send");
}

}  // namespace

// Each helper binds its own names and uses nothing from the others, so a further service can be
// added as one more helper and one more call.
void BindServices(lua::Binder& lua) {
    BindGlobalVars(lua);
    BindFileUtil(lua);
    BindSDKApi(lua);
    BindServerLog(lua);
}

}  // namespace marchland
