#pragma once

#include <map>
#include <string>

#include "core/services/singleton.h"

namespace marchland {

/// The switches that the scripts and the framework share. The scripts know them by these spellings.
struct GlobalVars final : Singleton<GlobalVars> {
    /// UI packages come from bundles, not from loose files.
    bool IsUseAB = true;
    /// Verbose progress lines.
    bool DEBUG = false;
    /// Small-package mode: bundles have hashed names and may come from the content server.
    bool IS_SMALL = false;
    /// The content server's base address, ending in "/".
    std::string SMALL_CNDURL;
    /// The cameras obey the wheel only while this is 1.
    int IsGoogleScrollOpen = 1;

    // These mean something only to the scripts.
    bool DEBUG_LOG_FILE = false;
    bool DEBUG_GC = false;
    int LANFGUAGE_TYPE = 1;
    int C_VERSION = 3;
    std::map<std::string, bool> LANFGUAGE_MAP;
};

}  // namespace marchland
