#pragma once
// The water purifier's window logic (on the object tagged "BuildManager"), bound
// to the purifier at the player while its window is open: the dirty water bar of
// the unit under way, the clean water against its maximum, and the two products
// that clean water and carried empty containers make. Rebuilt with every game scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/building/workshops/Purifier.h"
#include "game/data/PurifierDatabase.h"

namespace dv {

class DVSystem;
class PurifierSlot;

class PurifierSystem : public engine::Behaviour {
 public:
  static inline const std::vector<int> kProducts{93, 96};

  DVSystem* DV = nullptr;
  PurifierDatabase* purifierDatabase = nullptr;
  engine::Ref<engine::GameObject> PurifierUIObj;
  engine::Ref<engine::GameObject> slotsObj;
  std::vector<PurifierSlot*> outputSlots;
  std::vector<int> tempinvenItems, tempinvenItemCount;
  int curSlotIndex = 0;
  engine::Image* selectSlotImg = nullptr;
  bool selectingItem = false;
  int selectItem = 0;
  engine::Ref<engine::GameObject> makingButton, notMakingButton;
  engine::Ref<engine::Text> tooltipNameText, tooltipText;
  engine::Ref<engine::GameObject> curPurifierObj;
  engine::Ref<Purifier> curPurifier;
  int cleanMaxAmount = 10;
  float cutSpeed = 0.1f;
  engine::Image* dirtyWaterBar = nullptr;
  engine::Image* cleanWaterBar = nullptr;
  engine::Ref<engine::Text> dirtyWaterText, cleanWaterText, cleanMaxText;
  int tempWaterAmount = 0;
  int tempPossibleAmount = 0;
  int steamEffectID = 17;
  int waterEffectID = 18;

  void Awake() override;
  void Start() override;

  void FirstSetAllSlots(const std::vector<int>& list);
  void RenewalCurPurifier(engine::GameObject* purifier);
  void EmptyCurPurifier();
  void ResetShowPage();
  void MakingItem();
  void SelectSlot(int slotNumber);
  void UnSelectSlot();
  void UpdateMakingButton();
  void ConfirmCrafting();
  // The clean water shown again, then the products recounted.
  void CallConfirmCrafting();
  // `count` items of `units` each poured into the purifier shown.
  void CallCheckPurifier(int units, int count);
  // How many products of clean-water `cost` the shown purifier's water makes.
  int CalculationWater(int cost);
  // The least of the per-ingredient counts and of the water's count.
  int SeekTheNumber(const std::vector<int>& amount) const;

  // The window's dirty water count and the bar of the unit under way.
  void ShowDirtyWater(int units);
  void ShowDirtyBar(float fill);

 private:
  PurifierSlot* Selected() const;
  int CountOf(const PurifierSlot& slot);
};

}  // namespace dv
