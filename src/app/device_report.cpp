/*
 * Gathers the device's properties from the device service and, if the window already has a
 * graphics context, from the graphics layer, then prints them as "name = value" lines.
 * WriteDeviceReport() fetches both sets before it writes the first line. Some values are constants
 * here; the rest come from those two sources. Every line goes through the Report() overloads,
 * which settle how a value is spelt.
 */
#include "app/device_report.h"

#include <fmt/core.h>

#include "platform/base/console.h"
#include "platform/base/service.h"
#include "platform/device/device_info.h"
#include "platform/device/window.h"
#include "platform/graphics/graphics.h"

namespace marchland {
namespace {

/// A graphics context takes some 60 MB, so none is made just to be described. Until there is one the device has no
/// name, and the abilities that every context has.
GraphicsInfo DescribeGraphics() {
    // The window is asked first, so Graphics::Info() is reached only when a context is in place.
    if (Service<Window>().HasContext()) return Graphics::Info();
    // Members that are not named here keep their defaults, so the sizes, counts and flags written
    // later are those of an unfilled GraphicsInfo.
    return {.deviceName = "n/a", .deviceVendor = "n/a", .deviceVersion = "OpenGL ES 3.0"};
}

// Takes any type that fmt can format. An int or a string literal matches this template exactly, so
// it wins over the bool overload, to which both could convert.
void Report(const char* name, const auto& value) { Console::Info(fmt::format("{} = {}", name, value)); }
// A real bool prefers this non-template overload. The two literals differ in length, so the
// conditional yields a const char*, which goes to the template above and does not come back here.
void Report(const char* name, bool value) { Report(name, value ? "True" : "False"); }

}  // namespace

void WriteDeviceReport() {
    const DeviceInfo& device = Service<DeviceInfo>();
    // Every context has at least OpenGL ES 3.0, which settles most abilities. It does not tell its hardware ids.
    const GraphicsInfo graphics = DescribeGraphics();

    Report("support gpu instancing", graphics.supportsInstancing);
    Report("copyTextureSupport", "Basic");
    Report("deviceModel", device.model);
    Report("deviceName", device.name);
    Report("deviceType", device.isHandheld ? "Handheld" : "Desktop");
    Report("deviceUniqueIdentifier", device.uniqueIdentifier);
    Report("graphicsDeviceID", 0);
    Report("graphicsDeviceName", graphics.deviceName);
    Report("graphicsDeviceType", "OpenGLES3");
    Report("graphicsDeviceVendor", graphics.deviceVendor);
    Report("graphicsDeviceVendorID", 0);
    Report("graphicsDeviceVersion", graphics.deviceVersion);
    Report("graphicsMemorySize", graphics.memoryMegabytes);
    Report("graphicsMultiThreaded", false);
    Report("graphicsShaderLevel", graphics.shaderLevel);
    Report("maxTextureSize", graphics.maxTextureSize);
    Report("npotSupport", "Full");
    Report("operatingSystem", device.operatingSystem);
    Report("processorCount", device.processorCount);
    Report("processorFrequency", device.processorMegahertz);
    Report("processorType", device.processorType);
    Report("supportedRenderTargetCount", graphics.renderTargetCount);
    Report("supports2DArrayTextures", true);
    Report("supports3DTextures", true);
    Report("supportsAccelerometer", device.hasAccelerometer);
    Report("supportsAudio", device.hasAudio);
    Report("supportsComputeShaders", graphics.supportsComputeShaders);
    Report("supportsGyroscope", device.hasGyroscope);
    Report("supportsImageEffects", graphics.supportsImageEffects);
    Report("supportsInstancing", graphics.supportsInstancing);
    Report("supportsLocationService", device.hasLocationService);
    Report("supportsMotionVectors", false);
    Report("supportsRawShadowDepthSampling", true);
    Report("supportsRenderTextures", true);
    Report("supportsRenderToCubemap", true);
    Report("supportsShadows", true);
    Report("supportsSparseTextures", false);
    // An int rather than a bool, so the line reads "supportsStencil = 1" where its neighbours say
    // True or False.
    Report("supportsStencil", 1);
    Report("supportsVibration", device.hasVibration);
    Report("systemMemorySize", device.memoryMegabytes);
    Report("unsupportedIdentifier", "n/a");
}

}  // namespace marchland
