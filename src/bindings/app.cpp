/*
 * Exposes the running program to Lua as one table, "App", with no object to create: quitting, the
 * clock and the data path.
 */
#include "bindings/families.h"
#include "platform/device/application.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"

namespace marchland {
namespace {

// The narrow type holds the status to 0 to 255, the range of an exit status.
void Quit(std::uint8_t status) { Engine::Current().Quit(status); }

}  // namespace

void BindApp(lua::Binder& lua) {
    // Quit() without an argument means status 0. Of the clock's values only timeScale has a
    // setter.
    lua.Table("App")
        .Static<&Quit>("Quit", 0)
        .StaticProperty<&Clock::FrameCount>("frameCount")
        .StaticProperty<&Clock::Time>("time")
        .StaticProperty<&Clock::DeltaTime>("deltaTime")
        .StaticProperty<&Clock::UnscaledDeltaTime>("unscaledDeltaTime")
        .StaticProperty<&Clock::TimeScale, &Clock::SetTimeScale>("timeScale")
        .ReadOnlyStaticField<&Application::persistentDataPath>("persistentDataPath");
}

}  // namespace marchland
