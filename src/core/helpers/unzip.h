#pragma once

#include <string>

#include "platform/base/callback.h"

namespace marchland::FunctionUtil {

/// Unpacks an archive of the file system into a folder, five entries a frame, beginning inside this call. The entries
/// are taken in the order in which they lie in the archive's file, whatever the order of its list.
///
/// `progress` hears after each entry how far into the archive's file the entries have been taken in, as a share of its
/// length, which only grows. `complete` hears "success", "Zip is empty!!", or why the archive or an entry could not be
/// read or why the entry's folder or file could not be made or written; a damaged entry leaves the old file as it was.
/// An archive that was cut short gives every entry that lies whole before the cut, and then `complete` hears where it
/// ended. An entry that would land outside the folder is passed over, and a link becomes a plain file. Entry names are
/// read as ZipStream reads them. A missing archive gets a console error and never completes.
void UnZipFile(const std::string& zipPath, const std::string& outPath, Callback<const std::string&> complete,
               Callback<double> progress);

}  // namespace marchland::FunctionUtil
