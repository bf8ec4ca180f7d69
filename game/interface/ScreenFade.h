#pragma once
// Covering and uncovering the screen around a scene change, through the scene's
// screen fader when it has one; without one the change is immediate. The
// follow-up runs once the screen is covered.
#include <functional>

#include "engine/time/Routine.h"

namespace dv {

class FadeInOut;

engine::Routine CoverScreen(FadeInOut* fader, std::function<void()> then);
engine::Routine UncoverScreen(FadeInOut* fader);

}  // namespace dv
