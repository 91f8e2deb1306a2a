/*
 * Reads the system clock, which can be set back, so a later stamp may be smaller than an earlier
 * one.
 */
#include "core/services/time_stamp.h"

#include <chrono>

namespace marchland::FunctionUtil {

double GetTimeStamp() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace marchland::FunctionUtil
