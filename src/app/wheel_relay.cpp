#include "app/wheel_relay.h"

#include <utility>

#include "platform/base/service.h"
#include "platform/base/text.h"
#include "platform/device/host_activity.h"
#include "platform/device/input.h"
#include "platform/scene/engine.h"

namespace marchland {
namespace {

void Send(float value) { Service<Host>().messages.Emit("SetScrollVal", FormatFloat(value)); }

}  // namespace

WheelRelay::WheelRelay() {
    // The input listens to the same phase as SendTurn(), and must have taken in the frame's turn by then.
    Service<Input>();
    _beforeInput = Engine::Current().At(FramePhase::Input).Subscribe([this] { SendRest(); });
    _afterInput = Engine::Current().At(FramePhase::Controls).Subscribe([this] { SendTurn(); });
}

void WheelRelay::SendRest() {
    if (std::exchange(_turned, false)) Send(0);
}

void WheelRelay::SendTurn() {
    const float turn = Service<Input>().Wheel();
    _turned = turn != 0;
    if (_turned) Send(turn);
}

}  // namespace marchland
