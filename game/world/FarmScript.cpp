/*
 * Grows a plot by replacement: each showing starts a timed wait, after which the field manager
 * places the next step or the fruit plot at the same spot and this object hides.
 */
#include "game/world/FarmScript.h"

#include "engine/core/GameObject.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"

namespace dv {

void FarmScript::OnEnable() { StartRoutine("ChangeToFarm", ChangeToFarm()); }

engine::Routine FarmScript::ChangeToFarm() {
  NaturalMngr* field = NaturalMngr::instance;
  co_await engine::Seconds{field ? field->changeFarmTime : 160.0f};
  // Fetched again, since the manager read before the wait may be gone by now.
  field = NaturalMngr::instance;
  const NaturalObject* plot = GetComponent<NaturalObject>();
  if (!field || !plot) co_return;
  // The tile stays filled: the next plot stands on it.
  const engine::Vector3 at = transform().position();
  if (finalFarm)
    field->OnFruitFarmObject(at);
  else
    field->OnFarmObject(plot->naturalID + 1, at);
  gameObject().SetActive(false);
}

}  // namespace dv
