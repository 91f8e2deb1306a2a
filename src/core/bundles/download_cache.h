#pragma once

#include <optional>
#include <string>

/// The bundles that came from the content server. They lie under the persistent data folder, so they outlive a change
/// of the install version.
namespace marchland::DownloadCache {

inline constexpr const char* FOLDER_NAME = "downloadRes";

std::string Folder();
/// Where the file of a hashed name belongs. Names come from a server: one that leads to no place inside the folder gets
/// a console error, and none.
std::optional<std::string> PathOf(const std::string& hashedName);

/// Deletes a file if it is there. A failure is a console error.
void Discard(const std::string& path);
/// The console error for a download that could not be stored.
void ReportFailedWrite(const std::string& path, const std::exception& failure);

}  // namespace marchland::DownloadCache
