#pragma once
// The message line at the top of the screen. Rebuilt with every game scene.
//
// Only the free-text form exists so far: a line is kept here with its frame
// width for the interface to draw; the message table, its sounds, the danger
// icon and the 6-second life of a line come with the rest of the interface.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace dv {

class MessageMngr : public engine::Behaviour {
 public:
  static inline MessageMngr* instance = nullptr;

  struct Line {
    std::string text;
    float width = 0;  // extra width of the line's frame
  };
  // Oldest first.
  std::vector<Line> lines;

  void Awake() override;

  // A free text with frame width `len`, shown without a sound.
  void ShowMessage(const std::string& message, float len);
};

}  // namespace dv
