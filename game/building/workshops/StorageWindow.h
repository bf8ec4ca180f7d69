#pragma once
// On the chest window's object: a window that goes away (closed, or replaced by
// another) puts a chest item in hand back into its chest first.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class StorageSystem;

class StorageWindow : public engine::Behaviour {
 public:
  engine::Ref<StorageSystem> storageSystem;

  void Awake() override;
  void OnDisable() override;
};

}  // namespace dv
