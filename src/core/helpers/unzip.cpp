#include "core/helpers/unzip.h"

#include "core/files/file_util.h"
#include "core/services/routine_host.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/zip.h"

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

std::string Extract(ZipReader& archive, std::size_t index, const std::string& outPath) {
    const std::string& name = archive.Entries()[index].name;
    const std::optional<std::string> path = JoinInside(outPath, name);
    if (!path) return std::string(SUCCESS);

    const bool isFolder = name.ends_with('/') || name.ends_with('\\') || *path == outPath;
    if (const std::string folder = isFolder ? *path : FolderOf(*path); !folder.empty()) MakeFolders(folder);
    if (isFolder) return std::string(SUCCESS);

    FileDraft file(*path);
    return ResultOf([&] {
        archive.Stream(index, [&](std::string_view piece) { file.Write(piece); });
        file.CommitQuickly();
    });
}

Routine DoUnzip(std::string zipPath, std::string outPath, Callback<const std::string&> complete,
                Callback<double> progress) {
    const auto length = static_cast<double>(FileSize(zipPath));
    std::optional<ZipReader> archive;
    const ZipReader::Names names = FileUtil::Instance().ZipEntryNames();
    std::string result = ResultOf([&] { archive = ZipReader::FromFile(zipPath, names); });
    if (archive && archive->Entries().empty()) result = "Zip is empty!!";

    for (std::size_t i = 0; result == SUCCESS && i < archive->Entries().size(); ++i) {
        if ((i + 1) % ENTRIES_A_FRAME == 0) co_await NextFrame();
        result = Extract(*archive, i, outPath);
        progress(static_cast<double>(archive->Position()) / length);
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
