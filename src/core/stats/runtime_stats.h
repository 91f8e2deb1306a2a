#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace marchland {

/// While it runs, a panel in the top-left corner shows what the last frame drew, the frame rate, the device, and the
/// memory in use.
class RuntimeStats final : public Component {
public:
    static void Describe(TypeTable<RuntimeStats>& type);

    /// Reads the resolution, the render scale and the scripts' global `performanceMode` again.
    void updateData();
    /// What the panel shows.
    const std::string& Text() const { return statsText; }

    /// The seconds over which frames are averaged.
    float showTime = 1;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void ReadDevice();
    void LuaMemCount();
    void CountFrame();
    void WriteText();
    void DrawPanel() const;

    std::string statsText;
    /// Of the last finished window.
    float fps = 0;
    float milliSecond = 0;
    /// Of the current one.
    int count = 0;
    float deltaTime = 0;

    std::string processorCount;
    std::string processorFrequency;
    std::string graphicsDeviceName;
    std::string graphicsMemorySize;
    std::string systemMemorySize;
    std::string luaMemoryCount;
    std::string performanceMode;
    std::string screenWH;
    Subscription _pass;
};

}  // namespace marchland
