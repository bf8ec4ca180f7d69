/*
 * Binds the clip's "End" message to End() once, at creation.
 */
#include "game/interface/EndFalse.h"

#include "engine/core/GameObject.h"

namespace dv {

void EndFalse::Awake() { OnMessage("End", [this] { End(); }); }

void EndFalse::End() { gameObject().SetActive(false); }

}  // namespace dv
