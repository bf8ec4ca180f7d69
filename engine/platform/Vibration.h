#pragma once
// The device's vibration: one short pulse at a time. Each pulse is counted; the
// desktop program rumbles a haptic device when SDL finds one.
#include <functional>

namespace engine::Vibration {

void Vibrate();
// Pulses since the frame loop's last reset.
int count();
void SetRumble(std::function<void()> rumble);

}  // namespace engine::Vibration
