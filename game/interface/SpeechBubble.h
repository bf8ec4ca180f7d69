#pragma once
// The player's speech bubble: one remark at a time from the fixed table of 23
// lines, shown for 2.8 seconds. A normal request is dropped while a line shows; a
// forced one replaces it. On the object tagged "UIManager", registered in its
// static `instance`. Rebuilt with every game scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dv {

// One row of the speech table.
struct SpeechInfo {
  int ID;
  std::string message;
  float length;  // the bubble's width offset
  SpeechInfo(int id, std::string text, float width) : ID(id), message(std::move(text)), length(width) {}
};

class SpeechBubble : public engine::Behaviour {
 public:
  static constexpr int kSpeechCount = 23;

  static inline SpeechBubble* instance = nullptr;

  bool onSpeech = false;  // a line shows or is about to
  engine::Ref<engine::GameObject> speechBubble;  // set in the scene
  engine::Ref<engine::Text> speechText;          // set in the scene
  std::vector<SpeechInfo> totalSpeechInfo;
  engine::RectTransform* imageTr = nullptr;  // the bubble's "SpeechBox"
  engine::Seconds waitingTime{2.8f};
  engine::Seconds tempTime{0.01f};

  void Awake() override;
  // The scene start: the bubble's frame and the table in the game's language.
  void Start() override;

  // An id outside the table, or one asked for before the scene began, is logged and ignored.
  void OnSpeechBubble(int index);
  void ForceOnSpeechBubble(int index);
  // Run it on this component: StartRoutine(ForceOnSpeechBubbleWaitTime(...)).
  engine::Routine ForceOnSpeechBubbleWaitTime(int index, float waitTime);

 private:
  const SpeechInfo* Row(int index) const;
  void Say(const SpeechInfo& row);
  engine::Routine OffSpeechBubble();
};

}  // namespace dv
