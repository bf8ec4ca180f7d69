/*
 * Turns the player's touch on a portal into a zone change. Showing the object switches its trigger
 * off and starts a routine that arms it later; once armed, contact with the player calls
 * IntoTheWormhole, which branches on the portal's kind. Entrances set GameMngr's curZone and then
 * start the zone's manager, while exits just call that manager's leaving method.
 */
#include "game/world/EventZonePortal.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/world/BossSystem.h"
#include "game/world/CaveMngr.h"
#include "game/world/FeverMngr.h"
#include "game/world/NaturalFeedback.h"

namespace dv {

void EventZonePortal::Awake() { sphereCollider = GetComponent<engine::SphereCollider>(); }

void EventZonePortal::OnEnable() {
  if (sphereCollider) sphereCollider->SetEnabled(false);
  StartRoutine("EnableCollider", EnableCollider());
}

void EventZonePortal::OnDisable() {
  if (sphereCollider) sphereCollider->SetEnabled(false);
}

engine::Routine EventZonePortal::EnableCollider() {
  co_await engine::Seconds{1.5f};
  if (sphereCollider) sphereCollider->SetEnabled(true);
}

void EventZonePortal::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) IntoTheWormhole();
}

void EventZonePortal::IntoTheWormhole() {
  GameMngr* game = GameMngr::instance;
  DVSystem* DV = game ? game->DV : nullptr;
  // A called boss bars the entrances with the error sound; the exits do not look at it, so a
  // player already in a side zone can still leave.
  const bool bossCalled = BossSystem::instance && BossSystem::instance->calledBoss;
  auto refuse = [] {
    if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
  };
  switch (wormholeType) {
    case WormholeType::EntranceFeverZone:
      if (bossCalled) {
        refuse();
      } else if (game && DV && DV->feverMngr) {
        // Set before the visit starts, because GoOutFeverZone returns at once unless curZone is
        // Fever.
        game->curZone = GameMngr::Zone::Fever;
        DV->feverMngr->StartFeverTime(true);
      }
      break;
    case WormholeType::ExitFeverZone:
      if (DV && DV->feverMngr) DV->feverMngr->GoOutFeverZone(true);
      break;
    case WormholeType::EntranceCaveZone:
      if (bossCalled) {
        refuse();
      } else if (game && DV && DV->caveMngr) {
        game->curZone = GameMngr::Zone::Cave;
        // The cave gets a point 0.9 further along z than the portal.
        DV->caveMngr->StartCaveTime(transform().position() + engine::Vector3(0, 0, 0.9f));
        gameObject().SetActive(false);
      }
      break;
    case WormholeType::ExitCaveZone:
      if (DV && DV->caveMngr) DV->caveMngr->GoOutCaveZone(true);
      break;
  }
  NaturalFeedback::ForceSound("warpZone");
}

}  // namespace dv
