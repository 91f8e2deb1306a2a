#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Paths are texts with "/" as separator, and bytes are held in strings. Failures are Errors that name the path.
// Any thread may call these.
namespace marchland {

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
std::int64_t FileSize(const std::string& path);
std::string ReadFile(const std::string& path);

/// Writes a file, making its folder when missing, so that a crash leaves the old content or the new, never half of it.
void ReplaceFile(const std::string& path, std::string_view bytes);

/// The same piece by piece, in a folder that exists. The old file stays unless Commit() is reached, and a link in its
/// place is replaced, not followed. A thread has one draft at a time.
class FileDraft {
public:
    explicit FileDraft(std::string path);
    ~FileDraft();

    void Write(std::string_view bytes);
    void Commit();
    /// For files by the thousand: waits for the disk only when there is an old file to lose. A power cut may leave a
    /// new one incomplete.
    void CommitQuickly();

private:
    struct Open;

    std::string _path;
    std::string _draftPath;
    std::unique_ptr<Open> _open;
};

/// Makes a file that was written piece by piece durable, then puts it in the place of `to` in one step.
void MoveFileOver(const std::string& from, const std::string& to);
void AppendToFile(const std::string& path, std::string_view bytes);
/// False when there was no such file.
bool RemoveFile(const std::string& path);

/// Makes the folder and its missing parents.
void MakeFolders(const std::string& path);
/// Removes the folder with all it holds. False when there was none.
bool RemoveFolder(const std::string& path);

/// The path without its last piece; empty when it has only one.
std::string FolderOf(std::string_view path);
/// Joins a folder with a name that came from outside. None when the name is absolute or would leave the folder, be it
/// through "..", a backslash or a link. A backslash separates pieces, and the result has no "." or ".." of the name's.
std::optional<std::string> JoinInside(const std::string& folder, std::string_view name);

}  // namespace marchland
