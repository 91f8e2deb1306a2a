#pragma once

#include <string>

#include "platform/base/object.h"

namespace marchland {

template <class T>
class TypeTable;

/// A resource or data record. One loaded from a bundle is destroyed when the bundle is unloaded; one made at run time
/// lives until it is destroyed or its last handle goes.
class Asset : public Object {
public:
    /// A loaded asset has its name in the bundle.
    std::string name;
};

/// A ".txt" or ".bytes" asset, as it was stored.
class TextAsset final : public Asset {
public:
    std::string bytes;
};

}  // namespace marchland
