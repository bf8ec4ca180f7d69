#pragma once
// The bank's window. So far an empty panel that the window frame opens and the
// daily limit redraws; its trades come with the structures' work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class BankSystem : public engine::Behaviour {
 public:
  // Redraws the counter and the closed state from UIMngr's bank state.
  void ResetBankLimitUI() {}
};

}  // namespace dv
