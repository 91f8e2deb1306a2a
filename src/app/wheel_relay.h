#pragma once

#include "platform/base/event.h"

namespace marchland {

/// Does on a desktop what the host activity does on a phone with a mouse: it sends a turn of the wheel as the message
/// "SetScrollVal", and a 0 in the next frame.
class WheelRelay {
public:
    WheelRelay();

private:
    void SendRest();
    void SendTurn();

    bool _turned = false;
    Subscription _beforeInput;
    Subscription _afterInput;
};

}  // namespace marchland
