#pragma once

#include "platform/base/object.h"
#include "platform/base/service.h"

namespace marchland {

/// The base of a plain service: made on the first access, and kept as long as the engine. Main thread only.
template <class T>
class Singleton : public Object {
public:
    static T& Instance() { return Service<T>(); }
};

}  // namespace marchland
