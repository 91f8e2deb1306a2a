#include "platform/base/heap_margin.h"

#include <malloc.h>

namespace marchland {

void KeepHeapMargin() {
    // Well above a frame's picture at the usual sizes: 1280 x 720 takes 3.5 MB of colour and as much of depth.
    constexpr int MARGIN = 16 << 20;
    mallopt(M_TOP_PAD, MARGIN);
}

}  // namespace marchland
