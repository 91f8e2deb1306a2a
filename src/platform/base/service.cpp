#include "platform/base/service.h"

#include <vector>

#include "platform/base/object.h"

namespace marchland {
namespace {

std::vector<void (*)()>& ServiceEnds() {
    static std::vector<void (*)()> ends;
    return ends;
}

}  // namespace

void detail::AddServiceEnd(void (*end)()) { ServiceEnds().push_back(end); }

void EndServices() {
    // Objects may need any service to give back what they hold, so they go first. Either may bring more about.
    for (Object::DestroyAll(); !ServiceEnds().empty(); Object::DestroyAll()) {
        const auto end = ServiceEnds().back();
        ServiceEnds().pop_back();
        end();
    }
}

}  // namespace marchland
