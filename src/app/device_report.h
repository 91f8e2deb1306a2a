#pragma once

namespace marchland {

/// Writes the device's properties to the console, one a line. It makes no graphics context: while there is none, it
/// describes a graphics device that can do nothing.
void WriteDeviceReport();

}  // namespace marchland
