#pragma once
// The laboratory's window (tag "LaboratorySystem"), beside the bag: six special
// products made from carried items and coins, one per press of the make button.
// A product's count is limited by the ingredients and by how often its price fits
// into the coins; the Summoning Altar also needs the grown beard, which making it
// shaves. Rebuilt with every game scene; it sets itself up shown, then hides.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/LaboratoryDatabase.h"

namespace dv {

class DVSystem;
class LaboratorySlot;

class Laboratory : public engine::Behaviour {
 public:
  static inline const std::vector<int> kSlotList{154, 175, 78, 79, 80, 82};
  static constexpr int kAltar = 82;

  DVSystem* DV = nullptr;
  LaboratoryDatabase* laboratoryDatabase = nullptr;
  engine::Ref<engine::GameObject> slotsObjs;  // its children 0 to 5 are the slots
  std::vector<LaboratorySlot*> outputSlots;
  std::vector<int> tempinvenItems, tempinvenItemCount;
  int curSlotIndex = 0;
  engine::Image* selectSlotImg = nullptr;
  bool selectingItem = false;
  int selectItemID = -1;
  engine::Ref<engine::GameObject> makingButton, notMakingButton;
  engine::Ref<engine::Text> tooltipNameText, tooltipText, tooltipMoneyText;
  engine::Ref<engine::GameObject> coinImg;
  bool settingCraftSystem = false;
  int tempCoinAmount = 0;
  int tempPossibleAmount = 0;

  void Start() override;
  void OnEnable() override;

  void FirstSetAllSlots(const std::vector<int>& list);
  void SelectSlot(int slotNumer);
  void UnSelectSlot();
  void UpdateMakingButton();
  // Recounts every slot.
  void ConfirmCrafting();
  // How often `amount` coins fit into the balance; a price of 0 or less sets no limit.
  int CalculationCoin(int amount);
  // The least of the per-ingredient counts and of the coins' count.
  int SeekTheNumber(const std::vector<int>& amount) const;
  void ResetShowPage();
  void MakingItem();

 private:
  bool Find();
  LaboratorySlot* Selected() const;
  // How many of slot's product the carried items and the coins make now.
  int CountOf(const LaboratorySlot& slot);
};

}  // namespace dv
