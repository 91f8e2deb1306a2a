/*
 * Links the host, the scripts and the engine's frames. OnCreate() subscribes to host messages and
 * focus changes, OnStart() brings the services up in a fixed order, OnFrame() drives them, and
 * OnDestroy() drops the subscriptions before it releases the Lua host. Events for the scripts,
 * whether sent by the host or made here, all end in OnSDKCallback().
 */
#include "app/game_entry.h"

#include "app/device_report.h"
#include "bindings/bindings.h"
#include "cameras/camera_manager.h"
#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/script/lua_api.h"
#include "core/services/sdk_api.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/device/application.h"
#include "platform/device/host_activity.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/stage.h"

namespace marchland {
namespace {

constexpr int FRAME_RATE = 30;

// Wraps an event in a JSON object: a loss of focus becomes "event": "ApplicationFocus" with
// "params" holding "focus": false.
void TellScripts(const char* event, Json::Members params) {
    GameEntry::OnSDKCallback(Json(Json::Members{{"event", event}, {"params", std::move(params)}}).Indented());
}

// An unknown message is only warned about, so the game goes on.
void Receive(const std::string& message, const std::string& text) {
    if (message == "OnSDKCallback") return GameEntry::OnSDKCallback(text);
    if (message == "SetScrollVal") return GameEntry::SetScrollVal(text);
    Console::Warning(fmt::format("the host sent the unknown message \"{}\"", message));
}

}  // namespace

void GameEntry::OnSDKCallback(const std::string& event) { SDKApi::Instance().OnSDKCallback(event); }

void GameEntry::SetScrollVal(const std::string& text) {
    // Parsed before the stage is touched, so a bad text leaves the old wheel value in place.
    const std::optional<float> value = ParseFloat(text);
    if (!value) Fail("SetScrollVal: expected a number, got \"{}\"", text);
    Service<ui::Stage>().wheelScrollVal = *value;
}

void GameEntry::OnCreate() {
    _messages = Service<Host>().messages.Subscribe(Receive);
    _focus = Service<Application>().focusChanged.Subscribe([](bool focus) {
        TellScripts("ApplicationFocus", {{"focus", focus}});
    });
}

void GameEntry::OnStart() {
    WriteDeviceReport();
    GetSceneObject().KeepAcrossScenes();
    SDKApi::Instance().Initialize();
    FileUtil::Instance().Initialize();
    // The bindings go in here, ahead of BeginLuaGame(), because the scripts need them from their
    // first line.
    LuaApi::Instance().Initialize(BindAll);
    Engine::Current().targetFrameRate = FRAME_RATE;
    CameraManager::Instance().InitializeCamera();
    LuaApi::Instance().BeginLuaGame();
    // This must stay the last step: HasStarted() takes this subscription as the sign that every
    // step before it got through.
    _lowMemory = Service<Application>().lowMemory.Subscribe([] { TellScripts("OnLowMemory", {}); });
}

void GameEntry::OnFrame() {
    // A start-up that failed before the Lua host was made leaves it unmade.
    if (LuaApi* lua = ExistingService<LuaApi>()) lua->Tick();
    ABManager::Instance().Update();
}

void GameEntry::OnDestroy() {
    _messages = {};
    _focus = {};
    _lowMemory = {};
    if (LuaApi* lua = ExistingService<LuaApi>()) lua->Release();
}

}  // namespace marchland
