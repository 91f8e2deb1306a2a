#pragma once

#include <concepts>

#include "platform/base/error.h"

namespace marchland {

/// Runs `work`, and puts "<place>: " before the text of an Error that it throws. `place` is a text, or a function that
/// makes one and is called only then.
template <class Place, class Work>
decltype(auto) Within(const Place& place, Work&& work) {
    try {
        return work();
    } catch (const Error& error) {
        if constexpr (std::invocable<Place>) {
            Fail("{}: {}", place(), error.what());
        } else {
            Fail("{}: {}", place, error.what());
        }
    }
}

}  // namespace marchland
