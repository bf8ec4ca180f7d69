#pragma once
// The worn armour on the player: the eight models (four chestplates, four boots)
// and the bonuses they give, a chestplate's to the maximum hit points, boots' to
// the walking speed. One per game scene, on the object tagged "ArmorSystem",
// reached as DV.armorSystem.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/data/Item.h"

namespace dv {

class PlayerCtrl;

class ArmorSystem : public engine::Behaviour {
 public:
  static constexpr int kModelCount = 8;
  static constexpr int kFirstArmorID = 16;

  PlayerCtrl* playerCtrl = nullptr;
  std::array<engine::Ref<engine::GameObject>, kModelCount> armorGroup;

  void Awake() override;
  void Start() override;

  // Shows (on) or hides the piece's model, and applies or removes its bonus.
  void SetHideAmor(const Item& item, bool on);
  void BreakAmor(int slot);
  void AllHideChest();
  void AllHideShoes();

  static ArmorSystem* Find();

 private:
  void FindPlayer();
  void ChestChanged();
};

}  // namespace dv
