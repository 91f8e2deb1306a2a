#include "core/packer/pack_description.h"

#include <algorithm>

#include "core/packer/path_pattern.h"
#include "platform/assets/bundle_manifest.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/base/within.h"

namespace marchland {
namespace {

ProtectionLayer LayerNamed(const std::string& name) {
    if (name == "none") return ProtectionLayer::None;
    if (name == "xor") return ProtectionLayer::Xor;
    if (name == "cipher") return ProtectionLayer::Cipher;
    Fail(R"(expected "none", "xor" or "cipher", got "{}")", name);
}

/// A name in this form stays inside the package, and two of them are one file only when they are equal.
std::string PlainPath(std::string path) {
    const auto isOdd = [](std::string_view piece) { return piece.empty() || piece.starts_with('.'); };
    if (std::ranges::any_of(Split(path, '/'), isOdd) || path.find('\\') != path.npos) {
        Fail("\"{}\" is no plain path inside the package", path);
    }
    return path;
}

std::string BundleName(std::string name) {
    if (name == BundleManifest::BUNDLE_NAME || name == "builtin" || name.find('#') != name.npos) {
        Fail("a bundle cannot be called \"{}\"", name);
    }
    return PlainPath(std::move(name));
}

std::string PlaceOfRule(std::size_t index) { return fmt::format("{}: rules: [{}]", PackDescription::FILE_NAME, index); }

}  // namespace

PackDescription::PackDescription(std::string_view text) {
    const Json::Array rules = Within(FILE_NAME, [&] {
        const Json document = Json::Parse(text);
        for (const auto& [name, value] : document.AsObject()) {
            if (name != "rules") Fail("{}: there is no such field", name);
        }
        const Json* list = document.Find("rules");
        if (!list || !list->IsArray()) Fail("rules: expected a list");
        return list->AsArray();
    });
    for (const Json& rule : rules) _rules.push_back(Within(PlaceOfRule(_rules.size()), [&] { return ReadRule(rule); }));
}

PackDescription::Rule PackDescription::ReadRule(const Json& members) {
    Rule rule;
    for (const auto& member : members.AsObject()) {
        Within(member.first, [&] { ReadRuleMember(rule, member.first, member.second); });
    }
    if (rule.from.empty()) Fail("from: it is missing");
    if (!rule.bundle.empty() + !rule.copy.empty() + rule.skip != 1) {
        Fail(R"(expected one of "bundle", "copy" and "skip")");
    }
    if (rule.layer && rule.copy.empty()) Fail("layer: only a copied file can have one");
    return rule;
}

void PackDescription::ReadRuleMember(Rule& rule, const std::string& name, const Json& value) {
    if (name == "from") {
        rule.from = value.AsText();
    } else if (name == "bundle") {
        rule.bundle = value.AsText();
    } else if (name == "copy") {
        rule.copy = value.AsText();
    } else if (name == "layer") {
        rule.layer = LayerNamed(value.AsText());
    } else if (name == "skip") {
        rule.skip = value.AsBool();
    } else {
        Fail("there is no such field");
    }
}

PackDestination PackDescription::DestinationOf(const std::string& file) const {
    for (std::size_t i = 0; i < _rules.size(); ++i) {
        if (const auto captures = MatchPath(_rules[i].from, file)) {
            return Within([&] { return PlaceOfRule(i); }, [&] { return Apply(_rules[i], file, *captures); });
        }
    }
    Fail("no rule of {} says where it goes", FILE_NAME);
}

PackDestination PackDescription::Apply(const Rule& rule, const std::string& file,
                                       const std::vector<std::string_view>& captures) {
    PackDestination destination;
    if (!rule.bundle.empty()) {
        destination.bundle = Within("bundle", [&] { return BundleName(FillInCaptures(rule.bundle, captures)); });
        destination.asset = rule.from.ends_with("**") ? captures.back() : Split(file, '/').back();
    } else if (!rule.copy.empty()) {
        destination.path = Within("copy", [&] { return PlainPath(FillInCaptures(rule.copy, captures)); });
        destination.layer = rule.layer.value_or(file.ends_with(".lua") ? ProtectionLayer::Xor : ProtectionLayer::None);
    }
    return destination;
}

}  // namespace marchland
