/*
 * Shows a panel of frame, memory, device and script figures. OnEnable reads the device, screen and
 * mode once, then starts a timed call for Lua's memory and subscribes to the UI pass. Each frame
 * updates the frame rate and rewrites the whole text, which the UI pass draws. The steps share
 * only member fields, so OnEnable fills them before the first frame is written.
 */
#include "core/stats/runtime_stats.h"

#include <array>
#include <iterator>

#include <fmt/format.h>

#include "core/script/lua_api.h"
#include "platform/base/text.h"
#include "platform/device/device_info.h"
#include "platform/device/screen.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pipeline.h"
#include "platform/scene/clock.h"
#include "platform/scene/type_table.h"
#include "platform/ui/immediate_ui.h"

namespace marchland {
namespace {

constexpr float LOW_FPS = 15;
constexpr std::size_t TEXT_CAPACITY = 500;

double Megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / 1024 / 1024; }

// Modes 0 to 2 index the table; any other value, such as 3 or -1, gets the last name. A missing
// Lua global reads as 0 and so shows the first.
const char* NameOfMode(int mode) {
    constexpr std::array NAMES{"极简", "简单", "中等"};
    return mode >= 0 && mode < std::ssize(NAMES) ? NAMES[mode] : "精致";
}

}  // namespace

void RuntimeStats::Describe(TypeTable<RuntimeStats>& type) {
    type.Name("RuntimeStats").Field<&RuntimeStats::showTime>("showTime");
}

void RuntimeStats::OnEnable() {
    statsText.clear();
    // The text is rewritten each frame, so the room is reserved once. The Chinese labels take
    // three bytes per character in UTF-8.
    statsText.reserve(TEXT_CAPACITY);
    fps = milliSecond = deltaTime = 0;
    count = 0;
    ReadDevice();
    updateData();
    // Stays empty until the first timed call, so the panel shows no figure for Lua until then.
    luaMemoryCount.clear();
    CallEvery(1, 1, [this] { LuaMemCount(); });
    _pass = Service<ui::ImmediateUi>().pass.Subscribe([this] { DrawPanel(); });
}

void RuntimeStats::OnDisable() {
    // Ends the subscription made in OnEnable; without this and the cancelling below, a disabled
    // panel would still be drawn and timed.
    _pass = {};
    CancelTimedCalls();
}

void RuntimeStats::ReadDevice() {
    const DeviceInfo& device = Service<DeviceInfo>();
    processorCount = fmt::format("{}核", device.processorCount);
    processorFrequency = fmt::format("{:.2f}GHz", device.processorMegahertz / 1000.0);
    systemMemorySize = fmt::format("{:.2f}G", device.memoryMegabytes / 1024.0);
    graphicsDeviceName = Graphics::Info().deviceName;
    graphicsMemorySize = fmt::format("{}M", Graphics::Info().memoryMegabytes);
}

void RuntimeStats::updateData() {
    const Screen& screen = Service<Screen>();
    screenWH = fmt::format("{}x{} 缩放:{}", screen.width, screen.height, FormatFloat(Service<Pipeline>().renderScale));
    performanceMode = NameOfMode(LuaApi::Instance().GetGlobalData("performanceMode"));
}

void RuntimeStats::LuaMemCount() {
    // Lua counts in kilobytes, so 20480 shows as "20.00". A failed query shows as "0.00".
    luaMemoryCount = fmt::format("{:.2f}", LuaApi::Instance().GetLuaMemoryCount() / 1024);
}

void RuntimeStats::OnFrame() {
    CountFrame();
    WriteText();
}

void RuntimeStats::CountFrame() {
    ++count;
    // Unscaled time keeps the rate right when game time is slowed or stopped.
    deltaTime += Service<Clock>().UnscaledDeltaTime();
    // The second test prevents a division by zero when showTime is negative and no time has
    // passed.
    if (deltaTime <= showTime || deltaTime <= 0) return;
    // These are averages over the interval, not values of the last frame: 31 frames in 0.62
    // seconds give 50 FPS and 20 ms.
    fps = static_cast<float>(count) / deltaTime;
    milliSecond = deltaTime * 1000 / static_cast<float>(count);
    count = 0;
    deltaTime = 0;
}

void RuntimeStats::WriteText() {
    const RenderCounters drawn = Graphics::Counters();
    const MemoryUse memory = MeasureMemory();
    statsText.clear();
    const auto text = std::back_inserter(statsText);
    fmt::format_to(text, "SetPass Calls: {}\nDraw Calls: {}\n", drawn.passes, drawn.drawCalls);
    fmt::format_to(text, "Vertices: {}\nTriangles: {}\n", drawn.vertices, drawn.triangles);
    // The format is chosen while running, so fmt cannot check it at compile time and needs
    // fmt::runtime. A rate of 14.9 is red and 15 is plain; the 0 before the first measurement is
    // red too.
    fmt::format_to(text, fmt::runtime(fps < LOW_FPS ? "FPS: <color=#FF0000>{}</color>\n" : "FPS: {}\n"),
                   FormatFloat(fps));
    fmt::format_to(text, "单帧: {} ms\n", FormatFloat(milliSecond));
    fmt::format_to(text, "CPU信息: {} {}\n", processorCount, processorFrequency);
    fmt::format_to(text, "系统内存: {}\n", systemMemorySize);
    fmt::format_to(text, "显卡信息: {}\n", graphicsDeviceName);
    fmt::format_to(text, "显存大小: {}\n", graphicsMemorySize);
    fmt::format_to(text, "实际内存: {:.2f} MB \n", Megabytes(memory.allocated));
    // Memory that is reserved but not in use: 300 MB reserved with 220 MB allocated shows 80.
    fmt::format_to(text, "临时内存: {:.2f} MB\n", Megabytes(memory.reserved - memory.allocated));
    fmt::format_to(text, "总内存: {:.2f} MB\n", Megabytes(memory.reserved));
    fmt::format_to(text, "Lua内存: {} MB\n", luaMemoryCount);
    fmt::format_to(text, "分辨率: {}\n", screenWH);
    fmt::format_to(text, "性能模式: {}\n", performanceMode);
}

void RuntimeStats::DrawPanel() const {
    constexpr int FONT_SIZE = 18;
    ui::ImmediateUi& immediate = Service<ui::ImmediateUi>();
    immediate.DrawBox({6, 10, 220, 360});
    immediate.DrawLabel({10, 10, 220, 320}, statsText, FONT_SIZE, WHITE);
}

}  // namespace marchland
