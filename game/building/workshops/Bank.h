#pragma once
// On every placed bank structure: its open sign (the child "Canvas_Bank"), shown
// while the day's trades are not used up. Lives as long as its pooled object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class Bank : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> OpenBankObj;

  void Awake() override;
  // A bank placed (or placed again) follows the day's state.
  void OnEnable() override;
  void OpenBank(bool open);
};

}  // namespace dv
