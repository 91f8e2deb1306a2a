#include "platform/base/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/within.h"

namespace marchland {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailTo(std::string_view action, const std::string& path, int error = errno) {
    Fail("cannot {} \"{}\": {}", action, path, std::generic_category().message(error));
}

/// The system would cut such a path short, and so act on another file.
bool HasZeroByte(std::string_view path) { return path.find('\0') != path.npos; }

const char* Checked(const std::string& path) {
    if (HasZeroByte(path)) Fail("the path \"{}\" holds a zero byte", ReplaceAll(path, {"\0", 1}, "\\0"));
    return path.c_str();
}

std::optional<struct stat> Status(const std::string& path) {
    struct stat status {};
    if (HasZeroByte(path) || stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

class OpenFile {
public:
    /// `action` says in messages what the file was opened for. Opening never waits, not even for a pipe.
    OpenFile(const std::string& path, int flags, const char* action)
        : _path(path), _action(action), _descriptor(open(Checked(path), flags | O_CLOEXEC | O_NONBLOCK, 0666)) {
        Check(_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    std::string ReadAll() const {
        struct stat status {};
        Check(fstat(_descriptor, &status));
        if (!S_ISREG(status.st_mode)) Fail("cannot read \"{}\": it is not a file", _path);
        // The size is only a hint: a file may grow, and those that the system makes up report none.
        std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
        std::size_t filled = 0;
        while (const std::size_t count = Check(read(_descriptor, bytes.data() + filled, bytes.size() - filled))) {
            filled += count;
            if (filled == bytes.size()) bytes.resize(filled * 2 + 4096);
        }
        bytes.resize(filled);
        return bytes;
    }
    void Write(std::string_view bytes) const {
        while (!bytes.empty()) bytes.remove_prefix(Check(write(_descriptor, bytes.data(), bytes.size())));
    }
    void MakeDurable() const { Check(fsync(_descriptor)); }

private:
    std::size_t Check(ssize_t result) const {
        if (result < 0) FailTo(_action, _path);
        return static_cast<std::size_t>(result);
    }

    std::string _path;
    const char* _action;
    int _descriptor;
};

bool IsAbsolute(std::string_view name) {
    return name.starts_with('/') || (name.size() > 2 && name.substr(1, 2) == ":/");
}

/// The name's pieces with "." and ".." worked out; none when it climbs above its beginning.
std::optional<std::vector<std::string_view>> Descent(std::string_view name) {
    std::vector<std::string_view> pieces;
    for (const std::string_view piece : Split(name, '/')) {
        if (piece == "..") {
            if (pieces.empty()) return std::nullopt;
            pieces.pop_back();
        } else if (!piece.empty() && piece != ".") {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

/// A link that leads nowhere counts too: writing through it would make its target.
bool IsLinkOutOf(const std::string& folder, const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return false;
    const fs::path target = fs::canonical(path, error);
    if (error) return true;
    const fs::path root = fs::canonical(folder, error);
    return error || std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first != root.end();
}

}  // namespace

bool IsFile(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISREG(status->st_mode);
}

bool IsFolder(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISDIR(status->st_mode);
}

std::int64_t FileSize(const std::string& path) {
    const auto status = Status(path);
    if (!status || !S_ISREG(status->st_mode)) Fail("there is no file \"{}\"", path);
    return status->st_size;
}

std::string ReadFile(const std::string& path) { return OpenFile(path, O_RDONLY, "read").ReadAll(); }

void ReplaceFile(const std::string& path, std::string_view bytes) {
    const std::string folder = FolderOf(path);
    Within(fmt::format("\"{}\" was not written", path), [&] {
        if (!folder.empty()) MakeFolders(folder);
        FileDraft draft(path);
        draft.Write(bytes);
        draft.Commit();
    });
}

struct FileDraft::Open : OpenFile {
    using OpenFile::OpenFile;
};

// No two threads of the machine have the same id, so writers of one file never share a draft.
FileDraft::FileDraft(std::string path)
    : _path(std::move(path)), _draftPath(fs::path(FolderOf(_path)) / fmt::format(".draft-{}", gettid())) {
    if (IsFolder(_path)) FailTo("replace", _path, EISDIR);
    _open = std::make_unique<Open>(_draftPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, "write");
}

FileDraft::~FileDraft() {
    if (_open) unlink(_draftPath.c_str());
}

void FileDraft::Write(std::string_view bytes) { _open->Write(bytes); }

void FileDraft::Commit() {
    if (const auto old = Status(_path); old && S_ISREG(old->st_mode)) chmod(_draftPath.c_str(), old->st_mode & 0777);
    MoveFileOver(_draftPath, _path);
    _open.reset();
}

void FileDraft::CommitQuickly() {
    if (Status(_path)) return Commit();
    if (rename(_draftPath.c_str(), Checked(_path)) != 0) FailTo("write", _path);
    _open.reset();
}

void MoveFileOver(const std::string& from, const std::string& to) {
    OpenFile(from, O_RDONLY, "store").MakeDurable();
    if (rename(from.c_str(), Checked(to)) != 0) FailTo("replace", to);
}

void AppendToFile(const std::string& path, std::string_view bytes) {
    OpenFile(path, O_WRONLY | O_CREAT | O_APPEND, "append to").Write(bytes);
}

bool RemoveFile(const std::string& path) {
    if (unlink(Checked(path)) == 0) return true;
    if (errno != ENOENT && errno != ENOTDIR) FailTo("delete", path);
    return false;
}

void MakeFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(Checked(path), error);
    if (error) FailTo("make the folder", path, error.value());
}

bool RemoveFolder(const std::string& path) {
    if (!IsFolder(path)) return false;
    std::error_code error;
    fs::remove_all(path, error);
    if (error) FailTo("delete the folder", path, error.value());
    return true;
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == path.npos) return {};
    return std::string(path.substr(0, std::max<std::size_t>(slash, 1)));
}

std::optional<std::string> JoinInside(const std::string& folder, std::string_view name) {
    const std::string forward = ReplaceAll(name, "\\", "/");
    const auto pieces = Descent(forward);
    if (!pieces || IsAbsolute(forward) || HasZeroByte(forward)) return std::nullopt;
    std::string path = folder;
    for (const std::string_view piece : *pieces) {
        if (!path.empty() && !path.ends_with('/')) path += '/';
        path += piece;
        if (IsLinkOutOf(folder.empty() ? "." : folder, path)) return std::nullopt;
    }
    return path;
}

}  // namespace marchland
