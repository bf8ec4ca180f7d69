#pragma once
// The structure upgrade window: the structure at the player beside its next tier
// with that tier's ingredients; the upgrade replaces the structure where it stands
// by the next tier, taking the whole recipe and giving nothing back. Rebuilt with
// every game scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class ConfirmCraft;
class DVSystem;
struct Item;

class UpgradeWindow : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  ConfirmCraft* confirmCraft = nullptr;
  engine::Ref<engine::GameObject> curSelecObject;
  int curSelecObjectID = -1;
  engine::Image* beforeImage = nullptr;
  engine::Ref<engine::Text> beforeText;
  engine::Image* afterImage = nullptr;
  engine::Ref<engine::Text> afterText;
  engine::Ref<engine::GameObject> blackImage;
  engine::SpritePtr lockImage;
  std::string lockText = "To Be Updated...";
  engine::Ref<engine::Text> toolTip;
  bool crafting = false;
  engine::Ref<engine::GameObject> makingButton, notMakingButton;

  void Awake() override;
  void OnEnable() override;

  void ResetWindow();
  void UpgradeObject();

 private:
  bool Find();
  const Item* Row(int id) const;
  void ShowUpgradable(bool able);
};

}  // namespace dv
