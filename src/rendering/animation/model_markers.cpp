/*
 * Describes two marker components to the type table; HolderPoint lists its name and index,
 * ForFindPlayer just its type.
 */
#include "rendering/animation/model_markers.h"

#include "platform/scene/type_table.h"

namespace marchland {

void HolderPoint::Describe(TypeTable<HolderPoint>& type) {
    type.Name("HolderPoint").Field<&HolderPoint::holderName>("holderName").Field<&HolderPoint::index>("index");
}

void ForFindPlayer::Describe(TypeTable<ForFindPlayer>& type) { type.Name("ForFindPlayer"); }

}  // namespace marchland
