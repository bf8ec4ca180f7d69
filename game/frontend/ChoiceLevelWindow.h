#pragma once
// The new-game window: a card per level (the Easy card first), five start items
// priced in credits with their running total, and the start of a new normal game,
// handed to the game through the stored preferences. It sits on the object named
// "LevelGroup"; rebuilt with every lobby visit, set up when first shown.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dv {

class AddItemSlot;
class LevelSlot;
class LobbyManager;
class LobbySoundMngr;

class ChoiceLevelWindow : public engine::Behaviour {
 public:
  LobbyManager* lobbyManager = nullptr;
  LobbySoundMngr* soundMngr = nullptr;
  engine::Ref<engine::GameObject> levelSlotsParent, itemSlotsParent;
  std::vector<LevelSlot*> levelSlots;
  std::vector<AddItemSlot*> addItemSlots;
  int levelIndex = 0;
  // 0 the chosen card's ribbon, 1 a card not chosen, 2 a locked card not chosen.
  std::array<engine::SpritePtr, 3> titleRibbons;
  engine::RectTransform* rectTransform = nullptr;
  engine::Ref<engine::Text> tempCreditText;
  int tempCreditAmount = 0;

  void Start() override;
  void OnEnable() override;

  void ChoiceLevel(int index);
  void ChoiceItem(int index);
  bool CalculateCreditAmount(int amount);
  void RenewalChoiceItem();
  void RenewalAllLevel();
  void ConfirmGameStart();
  void GameStart();

 private:
  // Writes the total and answers whether the credits cover it.
  bool ShowTotal();
  void MarkCards();
  bool setUp_ = false;
};

}  // namespace dv
