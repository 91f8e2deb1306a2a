#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marchland {

class Json;

enum class ProtectionLayer { None, Xor, Cipher };

/// Where a source file goes: into a bundle, to a loose file, or, when both are empty, nowhere.
struct PackDestination {
    std::string bundle;
    std::string asset;
    /// From the package's root.
    std::string path;
    ProtectionLayer layer = ProtectionLayer::None;
};

/// The file "pack.json" of a content source, which docs/content.md explains: a list of rules, of which the first that
/// fits a file decides where it goes.
class PackDescription {
public:
    static constexpr const char* FILE_NAME = "pack.json";

    /// An Error names the field at fault.
    explicit PackDescription(std::string_view text);

    /// For a path from the source's root. An Error when no rule fits, or the one that does makes an unusable name.
    PackDestination DestinationOf(const std::string& file) const;

private:
    struct Rule {
        std::string from;
        std::string bundle;
        std::string copy;
        std::optional<ProtectionLayer> layer;
        bool skip = false;
    };

    static Rule ReadRule(const Json& members);
    static void ReadRuleMember(Rule& rule, const std::string& name, const Json& value);
    static PackDestination Apply(const Rule& rule, const std::string& file,
                                 const std::vector<std::string_view>& captures);

    std::vector<Rule> _rules;
};

}  // namespace marchland
