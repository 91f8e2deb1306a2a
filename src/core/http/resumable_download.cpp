#include "core/http/resumable_download.h"

#include <functional>
#include <set>

#include "core/http/custom_download_handler.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/net/http_transfer.h"
#include "platform/scene/off_thread.h"

namespace marchland {
namespace {

constexpr std::string_view NOT_IN_A_NAME{"\\\0", 2};

/// Keeps other downloads off a target, whose temporary file they would write into as well.
class TargetClaim {
public:
    explicit TargetClaim(std::string target) : _target(std::move(target)) {
        if (!Service<Claimed>().targets.insert(_target).second) Fail("\"{}\" is being downloaded already", _target);
    }
    TargetClaim(const TargetClaim&) = delete;
    TargetClaim& operator=(const TargetClaim&) = delete;
    ~TargetClaim() { Service<Claimed>().targets.erase(_target); }

private:
    struct Claimed {
        std::set<std::string> targets;
    };

    std::string _target;
};

/// Where a finished download waits while it is put in place.
std::string WholeName(const std::string& temporary) { return temporary + ".whole"; }

/// Once the file has its name the download is done, so a step after that which fails is only told of, with its cause.
void AfterItsName(const std::string& target, const std::function<void()>& step) {
    try {
        step();
    } catch (const Error& failure) {
        Console::Warning(fmt::format("\"{}\" is downloaded, but {}", target, failure.what()));
    }
}

/// Gives the whole file the name that it takes last, made durable so that a finished download stays finished, and
/// drops what was kept of its version. Only a failure to take the name is thrown, and leaves the whole file as it was.
void Settle(const std::string& whole, const std::string& target, const std::string& version) {
    MoveFile(whole, target);
    AfterItsName(target, [&] { MakeFolderDurable(FolderOf(target)); });
    AfterItsName(target, [&] { RemoveFile(version); });
}

/// A file under the whole name is whole even after a power cut, as its data reached the disk before it took the name.
/// A program killed while that takes its time leaves a temporary file that is whole, which the next download puts in
/// place when it knows the file's size.
void PutInPlace(const std::string& temporary, const std::string& target, const std::string& version) {
    const std::string whole = WholeName(temporary);
    MakeDurable(temporary);
    MoveFile(temporary, whole);
    try {
        Settle(whole, target, version);
    } catch (const Error&) {
        MoveFile(whole, temporary);
        throw;
    }
}

/// What a download keeps beside its temporary file about the version of the server's file that the temporary file
/// began with: what names it, what a request's If-Range takes of it, and that file's size when the server told it.
struct KeptVersion {
    /// The entity tag, weak or not, else the time of the last change. Empty when what was kept cannot be read.
    std::string version;
    /// What a request's If-Range takes; empty when only a weak tag names the version.
    std::string validator;
    std::optional<std::int64_t> size;
};

std::string VersionName(const std::string& temporary) { return temporary + ".version"; }

/// None when nothing was kept. It reads "VERSION\nSIZE\nVALIDATOR\n", the size empty when unknown, and also what
/// earlier builds kept, "VALIDATOR\nSIZE\n", in which the validator names the version.
std::optional<KeptVersion> ReadVersion(const std::string& path) {
    if (!IsFile(path)) return std::nullopt;
    const std::string text = ReadFile(path);
    const std::vector<std::string_view> lines = Split(text, '\n');
    if ((lines.size() != 3 && lines.size() != 4) || lines[0].empty() || !lines.back().empty()) return KeptVersion{};
    KeptVersion kept{std::string(lines[0]), std::string(lines.size() == 4 ? lines[2] : lines[0]), std::nullopt};
    if (!lines[1].empty()) {
        kept.size = ParseInt64(lines[1]);
        if (!kept.size || *kept.size < 0) return KeptVersion{};
    }
    return kept;
}

/// Called as an answer begins the temporary file, before any of its bytes reach it, so that what is kept always
/// belongs to the bytes there. A server that names no version leaves nothing.
void KeepVersion(const std::string& path, const HttpHead& head) {
    RemoveFile(path);
    const std::string version = head.Version();
    if (version.empty()) return;
    const std::optional<std::int64_t> size = head.status != HttpHead::PARTIAL_CONTENT ? head.contentLength
                                             : head.contentRange                      ? head.contentRange->fileSize
                                                                                      : std::nullopt;
    FileDraft draft(path);
    draft.Write(fmt::format("{}\n{}\n{}\n", version, size ? std::to_string(*size) : "", head.Validator()));
    // With no old file to lose, this waits for no disk.
    draft.CommitQuickly();
}

/// Whether a partial answer goes on with the version that the temporary file began with: it names the same one, and
/// the same size of the file when both tell it. A server that ignores If-Range sends the rest of whatever it has now.
bool GoesOn(const KeptVersion& kept, const HttpHead& head) {
    const std::optional<std::int64_t> size = head.contentRange ? head.contentRange->fileSize : std::nullopt;
    return head.Version() == kept.version && !(kept.size && size && *size != *kept.size);
}

/// The handler is called from inside the HTTP client, where no script may run, so its reports wait here.
class ProgressQueue {
public:
    void Add(float done, float total) { _reports.emplace_back(done, total); }
    void DeliverTo(const Callback<float, float>& progress) {
        // A listener that blocks on a request of its own lets more chunks in.
        for (const std::pair<float, float>& report : std::exchange(_reports, {})) {
            Guarded([&] { progress(report.first, report.second); });
        }
    }
    bool IsEmpty() const { return _reports.empty(); }

private:
    std::vector<std::pair<float, float>> _reports;
};

}  // namespace

std::string DownloadTarget(const std::string& url, const std::string& folder) {
    const std::string name = url.substr(url.rfind('/') + 1);
    if (name.empty() || name == "." || name == ".." || name.find_first_of(NOT_IN_A_NAME) != std::string::npos) {
        Fail("the address \"{}\" does not end in a file name", url);
    }
    if (folder.find('\0') != std::string::npos) Fail("the folder for \"{}\" holds a zero byte", name);
    return folder + name;
}

Routine DownloadResumably(std::string url, std::string target, bool resume, Callback<float, float> progress) {
    const TargetClaim claim(target);
    const std::string temporary = target + ".temp";
    if (const std::string whole = WholeName(temporary); IsFile(whole)) {
        // A newer temporary file shows that the whole one is from a download since given up.
        if (resume && !IsFile(temporary)) {
            // Left by a run that may have named it before its data was on the disk.
            co_await OffThread([&] {
                MakeDurable(whole);
                Settle(whole, target, VersionName(temporary));
            });
            co_return;
        }
        RemoveFile(whole);
    }
    const std::string version = VersionName(temporary);
    std::int64_t offset = resume && IsFile(temporary) ? FileSize(temporary) : 0;
    std::optional<KeptVersion> kept = offset > 0 ? ReadVersion(version) : std::nullopt;
    if (kept && (kept->version.empty() || (kept->size && *kept->size < offset))) {
        // Not the beginning of the version that was kept, or of any known one.
        offset = 0;
        kept.reset();
    }
    if (kept && kept->size == offset) {
        // The whole file, which a stop kept from its place.
        co_await OffThread([&] { PutInPlace(temporary, target, version); });
        co_return;
    }

    // A second round starts from the first byte, when the rest that the server sent is of another version.
    for (bool again = true; again;) {
        bool changed = false;
        ProgressQueue reports;
        CustomDownloadHandler handler(
            temporary, offset, [&reports](float done, float total) { reports.Add(done, total); },
            [&version](const HttpHead& head) { KeepVersion(version, head); },
            [&kept, &changed](const HttpHead& head) {
                if (!kept || GoesOn(*kept, head)) return;
                changed = true;
                Fail("the server's file is no longer the version that the download began with");
            });
        std::vector<std::string> headers = {fmt::format("Range: bytes={}-", offset)};
        // A server whose file has changed since then answers with the whole new one.
        if (kept && !kept->validator.empty()) headers.push_back("If-Range: " + kept->validator);
        const HttpTransfer transfer({.url = url, .headers = std::move(headers)}, &handler);
        // The last chunks may still be on their way to the file when the answer has ended, or failed.
        bool written = false;
        do {
            co_await NextFrame();
            // What reached the file since the last frame is told of now.
            handler.IsWritten();
            reports.DeliverTo(progress);
            written = handler.IsWritten();
        } while (!transfer.IsDone() || !written || !reports.IsEmpty());

        again = changed;
        if (changed) {
            offset = 0;
            kept.reset();
            continue;
        }
        if (transfer.HasFailed()) Fail("{}", transfer.Failure());
        handler.CheckWrites();
    }
    co_await OffThread([&] { PutInPlace(temporary, target, version); });
}

}  // namespace marchland
