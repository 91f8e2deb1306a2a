#include "core/helpers/unzip.h"

#include "core/files/file_util.h"
#include "core/services/routine_host.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/zip_stream.h"

namespace marchland::FunctionUtil {
namespace {

constexpr std::string_view SUCCESS = "success";
constexpr std::size_t ENTRIES_A_FRAME = 5;

/// "success", or the message of the Error that the step threw.
template <class Step>
std::string ResultOf(Step step) {
    try {
        step();
        return std::string(SUCCESS);
    } catch (const Error& failure) {
        return failure.what();
    }
}

/// "success", or why the entry could not be read or written. A folder or file that cannot be made is thrown.
std::string Extract(ZipStream& archive, const std::string& name, const std::string& outPath) {
    const std::optional<std::string> path = JoinInside(outPath, name);
    if (!path) return ResultOf([&] { archive.Skip(); });

    const bool isFolder = name.ends_with('/') || name.ends_with('\\') || *path == outPath;
    if (const std::string folder = isFolder ? *path : FolderOf(*path); !folder.empty()) MakeFolders(folder);
    if (isFolder) return ResultOf([&] { archive.Skip(); });

    FileDraft file(*path);
    return ResultOf([&] {
        archive.Stream([&](std::string_view piece) { file.Write(piece); });
        file.CommitQuickly();
    });
}

/// The archive is read from its start, as it lies in the file, so that progress only grows and an archive that was
/// cut short gives what lies whole before the cut.
Routine DoUnzip(std::string zipPath, std::string outPath, Callback<const std::string&> complete,
                Callback<double> progress) {
    const auto length = static_cast<double>(FileSize(zipPath));
    std::optional<ZipStream> archive;
    std::optional<std::string> entry;
    std::string result = ResultOf([&] {
        archive.emplace(zipPath, FileUtil::Instance().ZipEntryNames());
        entry = archive->Next();
    });
    if (result == SUCCESS && !entry) result = "Zip is empty!!";

    for (std::size_t count = 1; result == SUCCESS && entry; ++count) {
        if (count % ENTRIES_A_FRAME == 0) co_await NextFrame();
        result = Extract(*archive, *entry, outPath);
        progress(static_cast<double>(archive->Position()) / length);
        if (result == SUCCESS) result = ResultOf([&] { entry = archive->Next(); });
    }
    complete(result);
}

}  // namespace

void UnZipFile(const std::string& zipPath, const std::string& outPath, Callback<const std::string&> complete,
               Callback<double> progress) {
    if (!IsFile(zipPath)) return Console::Error("file doesn't exist:" + zipPath);
    RoutineHost::Run(DoUnzip(zipPath, outPath, std::move(complete), std::move(progress)));
}

}  // namespace marchland::FunctionUtil
