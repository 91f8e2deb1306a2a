#include "core/helpers/unzip.h"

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

/// Runs a step that makes or writes what the entry becomes, and names the entry in its Error.
template <class Step>
void Making(const std::string& zipPath, const std::string& name, Step step) {
    try {
        step();
    } catch (const Error& failure) {
        Fail("cannot unpack the zip entry \"{}\" of \"{}\": {}", name, zipPath, failure.what());
    }
}

/// "success", or why the entry could not be read, or its folder or file made or written.
std::string Extract(ZipStream& archive, const std::string& zipPath, const std::string& name,
                    const std::string& outPath) {
    return ResultOf([&] {
        const std::optional<std::string> path = JoinInside(outPath, name);
        if (!path) return archive.Skip();

        const bool isFolder = name.ends_with('/') || name.ends_with('\\') || *path == outPath;
        std::optional<FileDraft> file;
        Making(zipPath, name, [&] {
            if (const std::string folder = isFolder ? *path : FolderOf(*path); !folder.empty()) MakeFolders(folder);
            if (!isFolder) file.emplace(*path);
        });
        if (!file) return archive.Skip();
        archive.Stream([&](std::string_view piece) { Making(zipPath, name, [&] { file->Write(piece); }); });
        Making(zipPath, name, [&] { file->CommitQuickly(); });
    });
}

/// The entries are taken in the order in which they lie in the file, so that progress only grows, and an archive that
/// was cut short gives what lies whole before the cut.
Routine DoUnzip(std::string zipPath, std::string outPath, Callback<const std::string&> complete,
                Callback<double> progress) {
    const auto length = static_cast<double>(FileSize(zipPath));
    std::optional<ZipStream> archive;
    std::optional<std::string> entry;
    std::string result = ResultOf([&] {
        archive.emplace(zipPath);
        entry = archive->Next();
    });
    if (result == SUCCESS && !entry) result = "Zip is empty!!";

    for (std::size_t count = 1; result == SUCCESS && entry; ++count) {
        if (count % ENTRIES_A_FRAME == 0) co_await NextFrame();
        result = Extract(*archive, zipPath, *entry, outPath);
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
