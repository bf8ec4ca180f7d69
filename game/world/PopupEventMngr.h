#pragma once
// The timed offers: a button with the offer's picture and a shrinking bar that,
// tapped, plays a rewarded advertisement and, watched to the end, grants three
// random boxes, fireflies in the cave, more cave time or a supply box that falls
// near the player. One per game scene, reached as DV.PopupMngr. Rebuilt with
// every game scene; nothing of it is saved.
//
// One offer shows at a time: an offer that finds another showing is dropped.
#include <array>
#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "game/interface/WindowOnOff.h"

namespace dv {

class DVSystem;

enum class PopupEventType { None = 0, CustomStart = 1, CaveLight = 2, CaveTime = 3, SupplyBox = 4 };

class PopupEventMngr : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  PopupEventType eventType = PopupEventType::None;
  int eventPer = 80;                            // out of 101
  engine::Vector2 callEventNextTime{5, 100};   // seconds before the supply-box offer
  int caveLightPer = 70;                        // out of 101
  int caveTimePer = 70;                         // out of 101
  bool onPopup = false;   // the offer button shows
  bool eventing = false;  // a visiting pet is with the player
  engine::Ref<engine::GameObject> eventBtnObj;
  engine::Ref<WindowOnOff> eventBtnWindow;  // the button's opening and closing
  engine::Ref<engine::Image> btnLoadingBar;
  engine::Ref<engine::Image> btnIcon;
  std::array<engine::SpritePtr, 4> btnSprites;  // the offers 1 to 4
  engine::Ref<engine::GameObject> eventingIconObj;
  engine::Ref<engine::Image> eventingLoadingBar;
  engine::Ref<engine::GameObject> fireflysObj;
  engine::Ref<engine::GameObject> supplyBoxObj;
  std::array<std::array<int, 2>, 7> eventList_Item{};
  std::array<std::array<int, 2>, 9> eventList_SpecialItem{};
  std::array<std::array<int, 2>, 9> eventList_Weapon{};
  std::array<int, 5> eventList_Structure{};
  std::array<int, 5> eventList_Pet{};
  engine::Ref<engine::GameObject> popupPet;

  void Start() override;

  // On the mornings of even days: unless an offer shows or a pet visits, a draw
  // below eventPer starts the wait for the supply-box offer.
  void CallStartPopupEvent();
  // Run on the cave manager at its entry and at its second tremor.
  engine::Routine StateEvent_CaveLight();
  engine::Routine StateEvent_AddCaveTime();
  void StateEvent_OffCaveLight();

  void EventButtonClick();
  void SuccessAd_PopupEvent();
  void FailAd_PopupEvent();

  // The supply box's contents, at the box: by a draw from [0, 1001), a visiting
  // pet, a structure, a weapon stack or runs of resources.
  void GiveSupplyBox(const engine::Vector3& pos);
  void GiveSupplyBox(const engine::Vector3& pos, int draw);
  // The range [first, second) a resource run's bound is drawn from for `amount`.
  static std::pair<int, int> RunBounds(int amount) { return {static_cast<int>(static_cast<float>(amount) * 0.5f), amount + 1}; }

  // A point 11 to 19 units from the player along one axis, so it lies outside the
  // camera's view; with `emptyCheck`, only one above the field's ground. None when
  // no such point exists round the player.
  std::optional<engine::Vector3> SearchPosOutCamera(bool emptyCheck) const;
  // A free tile within 5 of the player in the field; else the player's own tile.
  engine::Vector3 SearchEmptyPosNearPlayer() const;

  // Makes an offer unless one shows.
  void CallShowPopupButton(PopupEventType type);

 private:
  void SetTotalEventInfo();
  void CallPet(const engine::Vector3& pos);
  void FinishEvent();
  // `count` drops of `id` at `pos`, the loop's bound drawn anew before each drop.
  void DropRun(int id, int amount, const engine::Vector3& pos) const;
  engine::Routine StateEvent_CustomStart();
  engine::Routine CountingEvent();
  engine::Routine ShowPopupButton();
  engine::Routine EventingTimeCount(float Sec);
  engine::Vector3 PlayerPosition() const;
};

}  // namespace dv
