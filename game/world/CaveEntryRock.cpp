/*
 * Switches one reusable rock between closed, opened and collapsed. Closed shows the mesh and
 * blocks with the collider, while opened turns both off and shows the portal effect. A collapse
 * plays the clip, whose end message drops the rock's items, clears NaturalMngr's onCaveEntry and
 * deactivates the object. ResetCaveEntryClosed restores the parts for the next use but leaves
 * activating the object to its caller.
 */
#include "game/world/CaveEntryRock.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/NaturalDatabase.h"
#include "game/interface/CameraShake.h"
#include "game/interface/SpeechBubble.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {
// The same speech line as kBackHomeLine in CaveMngr.cpp.
constexpr int kLeftCaveLine = 18;
}

void CaveEntryRock::Awake() {
  cameraShake = engine::OnTagged<CameraShake>("MainCamera");
  collider = GetComponent<engine::BoxCollider>();
  meshRenderer = GetComponent<engine::Renderer>();
  if (!entryEffect)
    if (engine::Transform* entry = transform().Find("Portal_CaveEnter")) entryEffect = &entry->gameObject();
  ani = GetComponent<engine::Animation>();
  OnMessage("StartCollapse", [this] { StartCollapse(); });
  OnMessage("FinalCollapse", [this] { FinalCollapse(); });
}

void CaveEntryRock::ShowEntry(bool show) {
  if (engine::GameObject* entry = entryEffect.Get()) entry->SetActive(show);
}

void CaveEntryRock::ResetCaveEntryClosed() {
  if (ani) {
    if (engine::AnimationState* collapse = ani->GetState("Collapse")) {
      // An earlier collapse may have left the clip at its end, so it is stopped and set back to 0
      // before the pose is sampled.
      ani->Stop();
      collapse->SetTime(0);
    }
    ani->Sample();
  }
  opened = false;
  ShowEntry(false);
  if (meshRenderer) meshRenderer->enabled = true;
  if (collider) collider->SetEnabled(true);
}

void CaveEntryRock::Open(bool sound) {
  opened = true;
  if (collider) collider->SetEnabled(false);
  if (meshRenderer) meshRenderer->enabled = false;
  ShowEntry(true);
  if (sound) NaturalFeedback::ForceSound("openPortal");
}

void CaveEntryRock::CaveEntryOpen() { Open(true); }
void CaveEntryRock::ForceCaveEntryOpen() { Open(false); }

void CaveEntryRock::CaveEntryCollapse() {
  // A rock without its clip still has to go, or no later rock could come.
  if (!ani || !ani->Play("Collapse")) FinalCollapse();
}

engine::Routine CaveEntryRock::DelayCaveEntryCollapse() {
  if (collider) collider->SetEnabled(false);
  if (meshRenderer) meshRenderer->enabled = false;
  ShowEntry(false);
  co_await engine::Seconds{0.7f};
  if (cameraShake) cameraShake->CallCameraShaking(1.2f, 0.05f);
  // The speech routine is started on the bubble and not on this rock, because FinalCollapse
  // deactivates the rock and may do so before the 2.2 s are over.
  if (SpeechBubble* speech = SpeechBubble::instance)
    speech->StartRoutine(speech->ForceOnSpeechBubbleWaitTime(kLeftCaveLine, 2.2f));
  CaveEntryCollapse();
}

void CaveEntryRock::StartCollapse() { NaturalFeedback::Sound3D("caveCollapse", transform().position()); }

void CaveEntryRock::FinalCollapse() {
  NaturalMngr* mngr = NaturalMngr::instance;
  const engine::Vector3 at = transform().position();
  if (mngr) {
    NaturalFeedback::Effect(mngr->dustEffectID, at);
    const NaturalDatabase* table = NaturalDatabase::instance;
    // A negative index turns into a huge size_t here, so the single bound check below rejects it
    // as well. Without a matching row nothing drops, but the flag is still cleared.
    const size_t row = static_cast<size_t>(mngr->caveRockIndex);
    if (table && row < table->naturalObjects.size() && DropItemMngr::instance)
      DropItemMngr::instance->DropItem(table->naturalObjects[row].dropItems, at);
    mngr->onCaveEntry = false;
  }
  opened = false;
  if (GameMngr::instance && GameMngr::instance->DV && GameMngr::instance->DV->playerCtrl)
    GameMngr::instance->DV->playerCtrl->ReShowBuildGrid();
  gameObject().SetActive(false);
}

}  // namespace dv
