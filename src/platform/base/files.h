#pragma once

#include <cstdint>
#include <functional>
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
/// place is replaced, not followed. The draft lies beside the file, under a name that begins ".draft", and is locked
/// while its writer lives. A run that is killed while writing leaves it there: the next write of the file takes it
/// over, and the first write of a process into the folder removes whatever drafts no living writer holds.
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

/// Makes what was written to a file durable, so that a power cut does not take it away.
void MakeDurable(const std::string& path);
/// Makes the names in a folder durable, such as those of the files moved into it or out of it.
void MakeFolderDurable(const std::string& folder);
/// Gives a file another name in the same file system in one step, over what had that name. It waits for no disk: after
/// a power cut the file may have either name.
void MoveFile(const std::string& from, const std::string& to);
/// Makes a file that was written piece by piece durable, then puts it in the place of `to` in one step.
void MoveFileOver(const std::string& from, const std::string& to);
/// Hears each of the three steps above as it is taken, on the thread that takes it: "durable PATH", "folder durable
/// PATH" and "move FROM TO". It is for checking their order; none is set at first, and an empty one stops listening.
void WatchFileSteps(std::function<void(const std::string& step)> watcher);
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
