#pragma once
// What the animator, the clip player and the asset loader share when they report:
// names in quotes, whether an event has anyone to call, and the bound on a frame's work.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine::anim_detail {

// A frame with more happenings than this (a tiny looping clip under a huge delta, or
// two states that hand over to each other at once forever) drops the rest of its time
// rather than hang the game.
inline constexpr int kMaxStepsPerFrame = 10000;

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Some behaviour of the object handles `message`, shown or not.
inline bool HasReceiver(const GameObject& object, std::string_view message) {
  for (const auto& component : object.components())
    if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get()); behaviour && behaviour->HandlesMessage(message))
      return true;
  return false;
}

}  // namespace engine::anim_detail
