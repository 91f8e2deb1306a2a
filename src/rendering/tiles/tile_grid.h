#pragma once

#include "platform/math/vector.h"

namespace marchland {

/// x + z * codeOffset, wrapping at 32 bits.
int TileId(int x, int z, int codeOffset);

/// A rectangle of the ground cut into square tiles, which are counted from its lower corner.
class TileGrid {
public:
    /// `rectCorner` is min x, min z, max x, max z. An Error when it is not finite or the unit length is below 1.
    TileGrid(Vector4 rectCorner, int unitLength);

    /// The tile index of a world coordinate, inside the grid or not.
    int Column(float x) const { return FloorToInt((x - _min.x) / _length); }
    int Row(float z) const { return FloorToInt((z - _min.y) / _length); }
    /// The indices of the tile that holds the rectangle's upper corner.
    int LastColumn() const { return Column(_max.x); }
    int LastRow() const { return Row(_max.y); }

    /// The world coordinate at which a column or row begins.
    float ColumnStart(double column) const { return _min.x + static_cast<float>(column * _length); }
    float RowStart(double row) const { return _min.y + static_cast<float>(row * _length); }

private:
    Vector2 _min;
    Vector2 _max;
    float _length;
};

}  // namespace marchland
