#include "app/device_report.h"

#include <fmt/core.h>

#include "platform/base/console.h"
#include "platform/base/service.h"
#include "platform/device/device_info.h"
#include "platform/device/window.h"
#include "platform/graphics/graphics.h"

namespace marchland {
namespace {

GraphicsInfo NullDevice() {
    return {
        .deviceName = "Null Device",
        .deviceVendor = "n/a",
        .deviceVersion = "n/a",
        .shaderLevel = 0,
        .maxTextureSize = 0,
        .renderTargetCount = 0,
        .supportsInstancing = false,
        .supportsImageEffects = false,
    };
}

void Report(const char* name, const auto& value) { Console::Info(fmt::format("{} = {}", name, value)); }
void Report(const char* name, bool value) { Report(name, value ? "True" : "False"); }

}  // namespace

void WriteDeviceReport() {
    const DeviceInfo& device = Service<DeviceInfo>();
    // Every context has at least OpenGL ES 3.0, so having one settles most abilities. It does not tell its hardware
    // ids.
    const bool es3 = Service<Window>().HasContext();
    const GraphicsInfo graphics = es3 ? Graphics::Info() : NullDevice();

    Report("support gpu instancing", graphics.supportsInstancing);
    Report("copyTextureSupport", es3 ? "Basic" : "None");
    Report("deviceModel", device.model);
    Report("deviceName", device.name);
    Report("deviceType", device.isHandheld ? "Handheld" : "Desktop");
    Report("deviceUniqueIdentifier", device.uniqueIdentifier);
    Report("graphicsDeviceID", 0);
    Report("graphicsDeviceName", graphics.deviceName);
    Report("graphicsDeviceType", es3 ? "OpenGLES3" : "Null");
    Report("graphicsDeviceVendor", graphics.deviceVendor);
    Report("graphicsDeviceVendorID", 0);
    Report("graphicsDeviceVersion", graphics.deviceVersion);
    Report("graphicsMemorySize", graphics.memoryMegabytes);
    Report("graphicsMultiThreaded", false);
    Report("graphicsShaderLevel", graphics.shaderLevel);
    Report("maxTextureSize", graphics.maxTextureSize);
    Report("npotSupport", es3 ? "Full" : "None");
    Report("operatingSystem", device.operatingSystem);
    Report("processorCount", device.processorCount);
    Report("processorFrequency", device.processorMegahertz);
    Report("processorType", device.processorType);
    Report("supportedRenderTargetCount", graphics.renderTargetCount);
    Report("supports2DArrayTextures", es3);
    Report("supports3DTextures", es3);
    Report("supportsAccelerometer", device.hasAccelerometer);
    Report("supportsAudio", device.hasAudio);
    Report("supportsComputeShaders", graphics.supportsComputeShaders);
    Report("supportsGyroscope", device.hasGyroscope);
    Report("supportsImageEffects", graphics.supportsImageEffects);
    Report("supportsInstancing", graphics.supportsInstancing);
    Report("supportsLocationService", device.hasLocationService);
    Report("supportsMotionVectors", false);
    Report("supportsRawShadowDepthSampling", es3);
    Report("supportsRenderTextures", es3);
    Report("supportsRenderToCubemap", es3);
    Report("supportsShadows", es3);
    Report("supportsSparseTextures", false);
    Report("supportsStencil", es3 ? 1 : 0);
    Report("supportsVibration", device.hasVibration);
    Report("systemMemorySize", device.memoryMegabytes);
    Report("unsupportedIdentifier", "n/a");
}

}  // namespace marchland
