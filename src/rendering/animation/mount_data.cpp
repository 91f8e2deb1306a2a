/*
 * Plays recorded poses on attach points. OnStart parses each table into lists of rows kept by clip
 * name, one child object per table. setNowAnimation picks the clip and resets the clock, and
 * OnFrame turns the clock into a share of the clip's length and copies the row at that share onto
 * each child. Nothing is blended between rows, so a child steps from pose to pose.
 */
#include "rendering/animation/mount_data.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/asset.h"
#include "platform/base/text.h"
#include "platform/base/within.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

/// How long a new clip's first row is held before its clock reaches 0.
constexpr float START_DELAY = 0.058333334f;

/// The first numbers between a pair of brackets.
Vector4 ReadVector(std::string_view field, int count) {
    // A field too short to hold two brackets becomes empty here, which keeps size() - 2 from
    // wrapping round.
    const auto parts = Split(field.size() < 2 ? std::string_view() : field.substr(1, field.size() - 2), ',');
    if (std::ssize(parts) < count) Fail("\"{}\" does not hold {} numbers", field, count);
    Vector4 vector;
    for (int i = 0; i < count; ++i) vector[i] = RequireFloat(parts[i]);
    return vector;
}

void ReadRow(std::string_view line, std::map<std::string, std::vector<mData>>& rows) {
    const std::vector<std::string_view> fields = Split(line, ':');
    if (fields.size() < 5) Fail("a row has 5 fields, not {}", fields.size());
    // The time must be a number, but its value is dropped: rows are placed by their order alone.
    RequireFloat(fields[1]);
    const Vector4 position = ReadVector(fields[2], 3), r = ReadVector(fields[3], 4), scale = ReadVector(fields[4], 3);
    // The table writes x, y, z, w, while this constructor takes w first.
    rows[std::string(fields[0])].push_back({Vector3(position), Quaternion(r.w, r.x, r.y, r.z), Vector3(scale)});
}

const mData& RowAt(const std::vector<mData>& rows, float share) {
    const auto count = static_cast<int>(rows.size());
    // With 4 rows, a share of 0.5 gives row 2. The clamp holds a negative share at row 0. The list
    // is never empty, since ReadRow makes an entry only together with its first row.
    return rows[std::clamp(FloorToInt(share * static_cast<float>(count)), 0, count - 1)];
}

}  // namespace

void MountData::Describe(TypeTable<MountData>& type) {
    type.Name("MountData").Field<&MountData::mountTexts>("mountTexts");
}

void MountData::setNowAnimation(std::string n, float max) {
    nowAnimation = std::move(n);
    maxTime = max;
    time = -START_DELAY;
}

void MountData::OnStart() {
    for (const Handle<TextAsset>& table : mountTexts) AddMountPoint(*table);
}

void MountData::AddMountPoint(const TextAsset& table) {
    // The count is read before the new entry is added, so the first child is "mountPoint0".
    SceneObject& object = SceneObject::New(fmt::format("mountPoint{}", mountPoints.size()), &GetTransform());
    MountPoint& point = mountPoints.emplace_back(MountPoint{&object.GetTransform(), {}});
    const std::string text = DecodeText(table.bytes);
    int lineNumber = 0;
    for (const std::string_view line : Split(text, '\n')) {
        ++lineNumber;
        Within([&] { return fmt::format("the mount table {}, line {}", table.name, lineNumber); },
               [&] { ReadRow(line, point.rows); });
    }
}

void MountData::OnFrame() {
    if (nowAnimation.empty() || maxTime == 0) return;
    time += DeltaTime();
    // The clip loops: at time 5 with a length of 2, the share is 1 / 2 = 0.5. fmod keeps the sign,
    // so the share is negative during the start delay.
    const float share = std::fmod(time, maxTime) / maxTime;
    for (const MountPoint& point : mountPoints) {
        const auto rows = point.rows.find(nowAnimation);
        // A point whose table lacks this clip keeps the pose it had.
        if (rows == point.rows.end() || !point.transform) continue;
        const mData& row = RowAt(rows->second, share);
        point.transform->SetLocalPosition(row.pos);
        point.transform->SetLocalRotation(row.r);
        point.transform->SetLocalScale(row.scale);
    }
}

}  // namespace marchland
