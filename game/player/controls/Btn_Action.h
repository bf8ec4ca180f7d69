#pragma once
// The action button: uses whatever is selected in the action bar. It shows the
// held item (the icon, the model in the hand, the build cursor, the poo's smell)
// and sets the player's state, held kind and flags; the player's clips do the
// swinging and their hit frame the hit. Items that are used rather than swung are
// used at the end of a long press as long as the item's itemSpeed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace dv {

class DVSystem;
class Inventory;
class PlayerCtrl;
class RandomBoxDatabase;
struct Item;

class Btn_Action : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  DVSystem* DV = nullptr;
  Inventory* inventory = nullptr;
  RandomBoxDatabase* RBDatabase = nullptr;
  engine::Ref<engine::GameObject> weaponObj;  // tag "CarryWeapon"
  engine::Ref<engine::GameObject> itemObj;    // tag "CarryItem"
  engine::Ref<engine::GameObject> tempBuildObj;  // the ghost of a structure being placed
  engine::MeshFilter* weaponMesh = nullptr;
  engine::MeshFilter* itemMesh = nullptr;
  engine::MeshFilter* tempBuildMesh = nullptr;
  engine::Image* selectActImg = nullptr;
  engine::SpritePtr BasicImg;
  bool longTimeTouch = false;
  float loadingTime = 0;  // the long press's clock in seconds; the fishing needle's angle
  engine::Ref<engine::GameObject> loadingParentObj;
  engine::Image* loadingBarImage = nullptr;
  float fishingBarSpeed = 150;
  engine::Ref<engine::GameObject> fishingParentObj;
  engine::RectTransform* fishingBarImage = nullptr;
  bool haveLight = false;
  bool warming = false;
  float warmPower = 1.5f;
  int pooEffectID = 22;
  engine::Ref<engine::GameObject> pooEffectObj;
  engine::Seconds delayWarmWait{5};

  void Awake() override;
  void Start() override;

  // Redraws the button for the selected action slot and what goes with the held item.
  void SetActButton();
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  // The press and the release themselves.
  void Press();
  void Release();
  // Releases a held button from outside (an advertisement's reward).
  void ForcePoinerUp();
  // Uses the held item, at the end of a long press.
  void CallUseItemFunction();

 private:
  PlayerCtrl* Player() const;
  Item* Held() const;
  void StartLongPress();
  // The player's hole in the night fog: the sight range and the held torch's range (0 without one).
  void SetLightReach(float torchRange);
  void LightAndWarmthOff();
  void GiveItem(int id);
  engine::Routine TouchingButton();
  engine::Routine ShowFishingBar();
  engine::Routine CheckWarming();
  void UseConsumable(Item& item, int slot);

  // What the press was made with: changing it ends the press.
  int pressSlot_ = -1;
  int pressItemID_ = -1;
};

}  // namespace dv
