#pragma once
// The equipment window: the worn chest piece (slot 0) and boots (slot 1), shown
// beside the bag in the inventory window. One per game scene, on the object tagged
// "CharacterWindow", reached as DV.characterWindow and Inventory.characterWindow.
#include <vector>

#include "engine/core/Component.h"
#include "game/inventory/CharacterSlot.h"

namespace dv {

class CharacterWindow : public engine::Behaviour {
 public:
  std::vector<CharacterSlot*> characterSlots;  // chest first
  bool draggingItem = false;
  int indexOfDraggedItem = 0;
  bool succeedMove = false;

  // Takes its two slots; the window itself waits hidden for the inventory window.
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Every worn piece loses 1 durability; a piece at 0 breaks.
  void DurabilityDown();
  // The worn boots' speed bonus (their hp), 0 without boots.
  float GetShoesSpeed() const;
  void CallDeleteItem(int slot);
  void RenewalAllSlots();
  // A piece in hand goes back on its slot.
  void CallForceEndDrag();
  CharacterSlot* SlotAt(int slot) const;

 private:
  void TakeSlots();
};

}  // namespace dv
