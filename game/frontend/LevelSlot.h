#pragma once
// One card of the new-game window: a level's lock, best day, best time and star
// bar, whether its slot holds a saved game, and its selection ribbon. A click on
// the card chooses its level.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class ChoiceLevelWindow;

class LevelSlot : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  ChoiceLevelWindow* choiceLevelWindow = nullptr;
  int index = 0;
  // Set in the scene in minutes; seconds once the card has first run.
  int maxTime = 0;
  bool selected = false;
  bool locked = true;
  engine::Ref<engine::Image> titleRibbon;
  engine::Ref<engine::GameObject> lockUIObj, starParentObj;
  engine::Ref<engine::Image> starObj;
  engine::Ref<engine::Text> dayText, timeText;
  engine::Ref<engine::GameObject> selectBorder, saveIcon;
  std::array<engine::Ref<engine::GameObject>, 5> resourcesIcons;
  int timeScore = 0;
  int _hours = 0, _minute = 0, _second = 0;

  void Start() override { FirstRun(); }
  // The card's first run: its parts found, the full-bar time in seconds. Once only;
  // the window runs it first when it sets up before the card has run.
  void FirstRun();
  void OnPointerClick(const engine::PointerEventData& eventData) override;

  void SetLevelUI();
  void ShowScore();
  void SelectAction();
  void UnselectAction();

 private:
  bool ran_ = false;
};

// One start-item toggle of the new-game window, priced in credits.
class AddItemSlot : public engine::Behaviour {
 public:
  int index = 0;
  bool selected = false;
  int price = 0;
  engine::Ref<engine::GameObject> selectImage;
  engine::Ref<engine::Text> priceText;

  void Start() override { FirstRun(); }
  void FirstRun();
  void SelectAction();
  void UnselectAction();

 private:
  bool ran_ = false;
};

// Whole hours, minutes and seconds joined by " : ", without leading zeros.
std::string SurvivalTimeText(int seconds);

}  // namespace dv
