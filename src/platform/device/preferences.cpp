#include "platform/device/preferences.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/device/application.h"

namespace marchland {

Preferences::Preferences() : _path(Service<Application>().persistentDataPath + "/preferences.json") {}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const Json stored = Load();
    const Json* value = stored.Find(key);
    return value && value->IsNumber() ? ParseInt(value->Indented()).value_or(fallback) : fallback;
}

std::string Preferences::GetText(const std::string& key, const std::string& fallback) const {
    const Json stored = Load();
    const Json* value = stored.Find(key);
    return value && value->IsText() ? value->AsText() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetText(const std::string& key, const std::string& value) { Set(key, value); }

Json Preferences::Load() const {
    if (!IsFile(_path)) return Json::Members();
    const std::string text = ReadFile(_path);
    try {
        return Json::Parse(text).AsObject();
    } catch (const Error& error) {
        const std::string aside = _path + ".damaged";
        MoveFileOver(_path, aside);
        Console::Warning(fmt::format("the stored preferences were moved to \"{}\": {}", aside, error.what()));
        return Json::Members();
    }
}

void Preferences::Set(const std::string& key, Json value) {
    const Json stored = Load();
    if (const Json* old = stored.Find(key); old && old->Indented() == value.Indented()) return;
    Json::Members members = stored.AsObject();
    std::erase_if(members, [&](const auto& member) { return member.first == key; });
    members.emplace_back(key, std::move(value));
    ReplaceFile(_path, Json(std::move(members)).Indented() + "\n");
}

}  // namespace marchland
