/*
 * Keeps the one attached host activity and hands it out; asking before any is attached is an
 * Error.
 */
#include "platform/device/host_activity.h"

#include "platform/base/error.h"

namespace marchland {

void Host::Attach(std::shared_ptr<HostActivity> activity) { _activity = std::move(activity); }

const std::shared_ptr<HostActivity>& Host::Activity() const {
    if (!_activity) Fail("the host activity cannot be reached");
    return _activity;
}

}  // namespace marchland
