#pragma once

#include <algorithm>
#include <vector>

#include "platform/base/service.h"

namespace marchland {

/// The running components of a class that has only a few, the longest running first. A service.
template <class T>
struct Running {
    static void Add(T& component) { Service<Running>().members.push_back(&component); }
    static void Remove(T& component) { std::erase(Service<Running>().members, &component); }
    static const std::vector<T*>& All() { return Service<Running>().members; }

    /// Fills `sorted` with all of them by rising `key`, equal ones in their order. Unlike a stable sort of the library
    /// it allocates nothing.
    template <class Key>
    static void SortInto(std::vector<T*>& sorted, Key T::*key) {
        const auto before = [key](const T* a, const T* b) { return a->*key < b->*key; };
        sorted.clear();
        for (T* member : All()) sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), member, before), member);
    }

    std::vector<T*> members;
};

}  // namespace marchland
