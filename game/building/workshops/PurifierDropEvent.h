#pragma once
// The purifier window's drop area: a dirty water bottle or bucket dragged from the
// bag onto it is poured into the purifier shown, and the empty containers come
// back into the same slot.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace dv {

class Inventory;
class PurifierSystem;

class PurifierDropEvent : public engine::Behaviour, public engine::IDropHandler {
 public:
  static constexpr int kDirtyBottle = 92, kDirtyBucket = 95;

  PurifierSystem* purifierSystem = nullptr;
  Inventory* inventory = nullptr;

  void Awake() override;
  void OnDrop(const engine::PointerEventData& eventData) override;
};

}  // namespace dv
