#pragma once
// The add-action button: shown by the interface for the structure the player
// faces, with that structure's icon; pressing it opens the structure's window or
// starts its function. A second button beside it opens and closes doors.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
}

namespace dv {

class DVSystem;

class Btn_AddAct : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  DVSystem* DV = nullptr;
  engine::Image* nearStructImg = nullptr;

  void Awake() override;
  // The icon of the interface's current structure (UIMngr.nearStructureID).
  void SetSpriteImg();
  // The main button.
  void OnPointerDown();
  void OnPointerDown(const engine::PointerEventData&) override { OnPointerDown(); }
  // The door button.
  void OnSubPointerDown();
  // The campfire's action: cookable food in the hand goes into the fire.
  void UseCampfire();
};

}  // namespace dv
