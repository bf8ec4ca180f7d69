#pragma once
// The message lines: short feedback (the inventory is full, a structure was
// upgraded, the boss is coming) shown on the next of five recycled lines with a
// state icon and a sound, the older lines pushed up. Callers ask by message id,
// or give a free text. One per game scene, registered in its static `instance`.
// Rebuilt with every game scene.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

namespace dv {

class MessageTextScript;

// One row of the message table.
struct MessageInfo {
  int ID;
  int soundID;  // 0 success, 1 error, 2 warning
  std::string message;
  float length;  // extra width of the line's frame
  MessageInfo(int id, int sound, std::string text, float width)
      : ID(id), soundID(sound), message(std::move(text)), length(width) {}
};

class MessageMngr : public engine::Behaviour {
 public:
  static constexpr int kMessageCount = 28;

  static inline MessageMngr* instance = nullptr;

  engine::Transform* messageBox = nullptr;  // set in the scene: its first five children are the lines
  std::array<MessageTextScript*, 5> messageScript{};
  int messageIndex = 0;
  int tempIndex = 0;
  float addHeight = 52;
  std::vector<MessageInfo> totalMessageInfo;
  std::array<engine::SpritePtr, 3> stateIcon{};  // check, warning, danger

  void Awake() override;
  // The scene start: the lines, the state icons and the table in the game's language.
  void Start() override;

  // An id outside the table, or one asked for before the scene began, is logged and ignored.
  void ShowMessage(int index);
  // A free text with frame width `len`: the danger icon and no sound.
  void ShowMessage(const std::string& message, float len);
  void ShowDefaultMessage();

 private:
  MessageTextScript* NextLine(const std::string& text, float len, int icon);
};

}  // namespace dv
