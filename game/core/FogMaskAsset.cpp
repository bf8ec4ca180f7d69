#include "game/core/FogMaskAsset.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/FogMaskMngr.h"

namespace dv {

void FogMaskAsset::Awake() {
  fogMaskMngr = engine::OnTagged<FogMaskMngr>("FogMaskManager");
}

void FogMaskAsset::OnEnable() {
  if (FogMaskMngr* mngr = fogMaskMngr.Get()) poolIndex = mngr->OnFogMask(gameObject(), lightSize);
}

void FogMaskAsset::OnDisable() {
  // The manager may already be gone with its scene: then so are its masks.
  if (poolIndex == -1) return;
  if (FogMaskMngr* mngr = fogMaskMngr.Get()) mngr->OffFogMask(poolIndex);
}

}  // namespace dv
