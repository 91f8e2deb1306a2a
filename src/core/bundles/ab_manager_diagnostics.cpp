/*
 * Gives three diagnostic views of the bundles: whether a bundle and its dependencies can be found,
 * which bundles are loaded, and which names have been used. The listing of loaded bundles runs
 * once per group and prints a bundle only under its home group, so the order of the table from
 * DumpGroups decides where a name appears. The other two work on the dependency set and on
 * `usedAbFiles`, which the sorted dump reorders in place.
 */
#include <algorithm>
#include <array>

#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/services/global_vars.h"
#include "platform/base/console.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace marchland {
namespace {

constexpr const char* USED_FILES_PATH = "E:\\allFiles.txt";

/// A bundle belongs to the first group whose prefix it has.
struct DumpGroup {
    std::string_view prefix;
    std::string_view header;
    /// A name that contains one of these is a part of another bundle, and is not listed.
    std::vector<std::string_view> parts;

    bool Lists(const std::string& name) const {
        return std::ranges::none_of(parts, [&](std::string_view part) { return name.find(part) != name.npos; });
    }
};

std::array<DumpGroup, 5> DumpGroups() {
    const std::vector<std::string_view> modelParts{"_tex.ab", "_model.ab", "_mat.ab"};
    // The last prefix is empty and fits every name, so a search through the groups always ends in
    // a hit. It has to stay last, or it would take names from the groups after it.
    return {{{"effect/", "=========> 当前存在的特效ab", modelParts},
             {"ui/", "=========> 当前存在的ui ab", {"_desc.ab"}},
             {"objs/objects", "=========> 当前存在的静态物ab", modelParts},
             {"objs/things", "=========> 当前存在的巨兽ab", modelParts},
             {"", "=========> 当前存在的其他ab", {}}}};
}

/// As in a dictionary: case decides only between texts that are otherwise equal, and then lower case comes first.
bool ComesBefore(const std::string& left, const std::string& right) {
    const int order = ToLower(left).compare(ToLower(right));
    // "a" and "A" are equal in lower case, so the raw texts decide: 'a' (97) is greater than 'A'
    // (65), which makes "a" come first. Equal texts give false, as a sort requires.
    return order != 0 ? order < 0 : left > right;
}

}  // namespace

bool ABManager::CheckDependencies(const std::string& main) {
    FileUtil& files = FileUtil::Instance();
    const bool canDownload = GlobalVars::Instance().IS_SMALL;
    // In a small package a missing file may still be downloaded, so there neither check can fail
    // and the result is true.
    if (!files.IsFileExist(main, false) && !canDownload) {
        Console::Error("没有找到该ab, abName = " + main + ", 请检查配置!!");
        return false;
    }
    const DependencySet set = DependenciesOf(main);
    for (const std::string& name : *set) {
        if (files.GetFullPath(name).empty() && !canDownload) {
            Console::Error(name + " 缺失,请检查配置!!");
            return false;
        }
    }
    return true;
}

void ABManager::DumpAllBundle() const {
    const auto groups = DumpGroups();
    const std::vector<const LoadedBundle*> bundles = InLoadOrder();
    for (const DumpGroup& group : groups) {
        Console::Info(group.header);
        for (const LoadedBundle* loaded : bundles) {
            const std::string& name = loaded->entity.KRVTGetBundleName();
            const auto home =
                std::ranges::find_if(groups, [&](const auto& any) { return name.starts_with(any.prefix); });
            // Addresses are compared because a group's identity is its place in the table.
            // "effect/fire_tex.ab" has its home in the first group, which does not list it, and it
            // does not fall through to the last group either.
            if (&*home == &group && group.Lists(name)) {
                Console::Info(fmt::format("    {} {}", name, loaded->entity.KRVTGetBundleRef()));
            }
        }
    }
}

void ABManager::DumpAllUsedFiles(bool needSort) {
    if (needSort) std::ranges::sort(usedAbFiles, ComesBefore);
    std::string text;
    for (const std::string& name : usedAbFiles) text += name + "\n";
    ReplaceFile(USED_FILES_PATH, text);
}

}  // namespace marchland
