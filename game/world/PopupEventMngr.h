#pragma once
// The timed popup offers on the field. One per game scene, reached as
// DV.PopupMngr. Rebuilt with every game scene.
//
// So far the morning's start of the waiting and the search for a point out of
// the camera's view; the offers themselves come with the field events.
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace dv {

class DVSystem;

class PopupEventMngr : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  int eventPer = 80;  // out of 101
  bool onPopup = false;   // an offer is showing
  bool eventing = false;  // an offer's visiting pet is with the player

  void Start() override;

  // On the mornings of even days: unless an offer shows or runs, a draw below
  // eventPer starts the wait for the next offer.
  void CallStartPopupEvent();

  // Run on the cave manager at its entry and at its second tremor; the cave's
  // offers come with the field events.
  engine::Routine StateEvent_CaveLight();
  engine::Routine StateEvent_AddCaveTime();
  void StateEvent_OffCaveLight();

  // A point 11 to 19 units from the player along one axis, so it lies outside the
  // camera's view; with `emptyCheck`, only one above the field's ground. None when
  // no such point exists round the player.
  std::optional<engine::Vector3> SearchPosOutCamera(bool emptyCheck) const;

 private:
  engine::Routine CountingEvent();
};

}  // namespace dv
