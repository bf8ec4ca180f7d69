#pragma once
// The anvil's repair window: the held item with its durability and the cost of
// bringing it back to full, repaired by recipe or, once per cool-down, free after
// a rewarded advertisement. The cool-down itself is the interface manager's.
// Rebuilt with every game scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class BlueprintDatabase;
class ConfirmCraft;
class DVSystem;

class AnvilWindow : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  BlueprintDatabase* blueprintDatabase = nullptr;
  ConfirmCraft* confirmCraft = nullptr;
  int curRepairPrintIndex = -1;
  engine::Image* itemImage = nullptr;
  engine::Ref<engine::Text> itemText;
  engine::Ref<engine::Text> durPer;
  std::string per = " %";
  std::string N1 = "N1";
  std::string strBuilder;
  engine::Image* durBar = nullptr;
  engine::Ref<engine::Text> toolTip;
  bool repairable = false;
  engine::Ref<engine::GameObject> makingButton, notMakingButton, freeButton, notFreeButton;
  engine::Ref<engine::GameObject> coolTimeObj;
  engine::Image* coolTimeBar = nullptr;
  engine::Ref<engine::Text> coolTimeText;

  void Awake() override;
  void OnEnable() override;

  // Redraws the window for the held item.
  void ResetWindow();
  void RepairObject();
  void ShowAd_Anvil();
  void SuccessAd_Anvil();
  void FailAd_Anvil();
  void FreeRepairObject();

 private:
  bool Find();
  void ShowButtons(bool repair, bool free);
  void ShowRepaired();
};

}  // namespace dv
