#pragma once

// Of the helper library, but kept here because the bundle manager, which lies below it, needs this too.
namespace marchland::FunctionUtil {

/// Milliseconds since 1970 began in UTC, with their fraction.
double GetTimeStamp();

}  // namespace marchland::FunctionUtil
