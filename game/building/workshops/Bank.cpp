/*
 * Shows or hides a bank's open sign.
 */
#include "game/building/workshops/Bank.h"

#include "game/interface/UIMngr.h"

namespace dv {

void Bank::Awake() {
  if (engine::Transform* sign = transform().Find("Canvas_Bank")) OpenBankObj = &sign->gameObject();
}

// Limit types 0 and 1 open it, 2 and above close it; without a UIMngr it opens.
void Bank::OnEnable() { OpenBank(!UIMngr::instance || UIMngr::instance->bankLimitType < 2); }

void Bank::OpenBank(bool open) {
  if (engine::GameObject* sign = OpenBankObj.Get()) sign->SetActive(open);
}

}  // namespace dv
