#include "platform/base/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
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
    void Truncate() const { Check(ftruncate(_descriptor, 0)); }
    /// Takes the file's lock unless another open of it, in any process, holds it. The system lets go of it when the
    /// file is closed, also when its process is killed.
    bool TryLock() const { return flock(_descriptor, LOCK_EX | LOCK_NB) == 0; }
    /// Whether the path still names the file that is open here.
    bool IsStillAt(const std::string& path) const {
        struct stat open {
        }, named{};
        return fstat(_descriptor, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_ino == named.st_ino &&
               open.st_dev == named.st_dev;
    }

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

/// What WatchFileSteps() was given.
class StepWatch {
public:
    static void Set(std::function<void(const std::string&)> watcher) {
        const std::lock_guard guard(_lock);
        _watcher = std::move(watcher);
    }
    static void Tell(const std::string& step) {
        const std::lock_guard guard(_lock);
        if (_watcher) _watcher(step);
    }

private:
    static inline std::mutex _lock;
    static inline std::function<void(const std::string&)> _watcher;
};

constexpr std::string_view DRAFT_MARK = ".draft";

/// ".draft-<name>", and for a second writer at once ".draft2-<name>". One that would be too long for the system is
/// named for the name's hash.
std::string DraftName(const std::string& name, int writer) {
    constexpr std::size_t LONGEST_NAME = 200;
    const std::string mark = writer == 1 ? std::string(DRAFT_MARK) : fmt::format("{}{}", DRAFT_MARK, writer);
    if (name.size() <= LONGEST_NAME) return mark + "-" + name;
    return fmt::format("{}-{:016x}", mark, std::hash<std::string>()(name));
}

/// A writer holds its draft's lock while it lives, so that a draft whose lock is free was left by a run that ended
/// before it was done. It is removed when this process first writes into its folder. The process's own, as it knows
/// which folders the process has cleared.
class LeftDrafts {
public:
    static void ClearOnce(const std::string& folder) {
        static std::mutex lock;
        static std::unordered_set<std::string> cleared;
        const std::lock_guard guard(lock);
        if (cleared.insert(folder).second) Clear(folder.empty() ? "." : folder);
    }

private:
    static void Clear(const std::string& folder) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const std::string draft = entry.path().string();
            if (!entry.path().filename().string().starts_with(DRAFT_MARK) || entry.is_symlink(error) ||
                !entry.is_regular_file(error)) {
                continue;
            }
            try {
                const OpenFile left(draft, O_RDONLY | O_NOFOLLOW, "clear");
                if (left.TryLock() && left.IsStillAt(draft)) unlink(draft.c_str());
            } catch (const Error&) {
                // Gone already, or not ours to open: either way nothing to clear.
            }
        }
    }
};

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

FileDraft::FileDraft(std::string path) : _path(std::move(path)) {
    if (IsFolder(_path)) FailTo("replace", _path, EISDIR);
    const std::string folder = FolderOf(_path);
    const std::string name = _path.substr(_path.rfind('/') + 1);
    LeftDrafts::ClearOnce(folder);
    // The first draft whose lock is free. It is emptied only once it is ours: until then another writer may own it.
    for (int writer = 1; !_open; ++writer) {
        _draftPath = (fs::path(folder) / DraftName(name, writer)).string();
        auto draft = std::make_unique<Open>(_draftPath, O_WRONLY | O_CREAT | O_NOFOLLOW, "write");
        if (!draft->TryLock()) continue;
        // Cleared away between the opening and the lock: the name is free again.
        if (!draft->IsStillAt(_draftPath)) {
            --writer;
            continue;
        }
        draft->Truncate();
        _open = std::move(draft);
    }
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

void MakeDurable(const std::string& path) {
    StepWatch::Tell("durable " + path);
    OpenFile(path, O_RDONLY, "store").MakeDurable();
}

void MakeFolderDurable(const std::string& folder) {
    const std::string path = folder.empty() ? "." : folder;
    StepWatch::Tell("folder durable " + path);
    OpenFile(path, O_RDONLY | O_DIRECTORY, "store the names in").MakeDurable();
}

void MoveFile(const std::string& from, const std::string& to) {
    StepWatch::Tell(fmt::format("move {} {}", from, to));
    if (rename(Checked(from), Checked(to)) == 0) return;
    const int error = errno;
    // With the file still there, what failed was taking the other name.
    if (IsFile(from)) FailTo("replace", to, error);
    FailTo("move", from, error);
}

void MoveFileOver(const std::string& from, const std::string& to) {
    MakeDurable(from);
    MoveFile(from, to);
}

void WatchFileSteps(std::function<void(const std::string& step)> watcher) { StepWatch::Set(std::move(watcher)); }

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
