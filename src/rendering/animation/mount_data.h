#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/scene/component.h"

namespace marchland {

class TextAsset;

/// One row of a mount table: a local pose.
struct mData {
    Vector3 pos;
    Quaternion r;
    Vector3 scale;
};

/// Moves a model's attach points along with its clip. At start it makes the child "mountPoint<i>" for each table, whose
/// lines are "clip:time:(x,y,z):(x,y,z,w):(x,y,z)". A clip's rows are spread evenly over its length, whatever their
/// times say. The first malformed line, even an empty last one, is an Error that ends the reading of all tables.
class MountData final : public Component {
public:
    static void Describe(TypeTable<MountData>& type);

    /// Starts the clip of that name and length. Nothing moves while the name is empty or the length 0.
    void setNowAnimation(std::string n, float max);

    std::vector<Handle<TextAsset>> mountTexts;

private:
    struct MountPoint {
        Handle<Transform> transform;
        /// By clip name.
        std::map<std::string, std::vector<mData>> rows;
    };

    void OnStart() override;
    void OnFrame() override;

    void AddMountPoint(const TextAsset& table);

    std::vector<MountPoint> mountPoints;
    std::string nowAnimation;
    float time = 0;
    float maxTime = 0;
};

}  // namespace marchland
