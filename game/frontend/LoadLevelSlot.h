#pragma once
// One slot of the continue window: empty, rejected (a custom game, or a game of
// another level) or a saved game of its own level, which a press and release on it
// continues.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class LoadLevelWindow;
struct SaveData;

class LoadLevelSlot : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  LoadLevelWindow* loadLevelWindow = nullptr;
  int index = 0;
  bool saved = false;
  engine::Ref<engine::GameObject> onImage, offImage, rejectObj;
  engine::Ref<engine::Image> actorImage;
  engine::Ref<engine::Text> dayText, timeText, coinText;

  void Start() override { FirstRun(); }
  // Finds the slot's parts; once only. The window runs it first when it sets up
  // before the slot has run.
  void FirstRun();
  // The slot's state from the save store's record of its level.
  void SetLevelUI();
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  enum class State { Empty, Rejected, Saved };
  static State StateOf(const SaveData& record, int level);

 private:
  bool ran_ = false;
  bool pressed_ = false;
};

}  // namespace dv
