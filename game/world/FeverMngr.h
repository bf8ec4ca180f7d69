#pragma once
// The fever side zone round (300, 0, 0): a short bonus visit of 26 s among coin
// outlines, resource piles and a red box whose opening shows the way back. Set in
// the scene, reached through DV. The player comes in by the portal a friendly
// unicorn leaves or by breaking a beanstalk; nothing of the zone is saved, and
// each visit draws a new red box place and new piles.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace dv {

class DVSystem;
class FeverTimer;

class FeverMngr : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  engine::Ref<engine::GameObject> feverTerrainObj;
  engine::Ref<engine::GameObject> enterPortalObj;
  engine::Ref<engine::GameObject> exitPortalObj;
  engine::Color zoneBGColor{0.95f, 0.8f, 0.45f};
  FeverTimer* feverTimer = nullptr;
  // Ground points (x, z): `y` is z.
  engine::Vector2 zonePos{300, 0};
  std::array<engine::Vector2, 4> redBoxPos{{{0, 42}, {0, -42}, {42, 0}, {-42, 0}}};
  std::array<engine::Vector2, 4> exitPortalPos{{{0, 45}, {0, -45}, {45, 0}, {-45, 0}}};
  std::array<engine::Vector2, 4> coinCenterPos1{{{0, 19}, {0, -19}, {19, 0}, {-19, 0}}};
  std::array<engine::Vector2, 4> coinCenterPos2{{{0, 31}, {0, -31}, {31, 0}, {-31, 0}}};
  int curRedBoxPosIndex = -1;
  engine::Vector3 tempEnterPosition{0.0f};

  void Start() override;

  // The friendly unicorn's vanishing: the entrance waits at `pos`.
  void EnableEnterPortal(const engine::Vector3& pos);
  // After the zone was set to the fever zone: true through the portal, false by a beanstalk.
  void StartFeverTime(bool portal);
  void EnableExitPortal();
  // Leaves the zone; nothing unless the player is in it, so the exit portal and
  // the countdown meeting in one frame leave it once.
  void GoOutFeverZone(bool playerMove);
  void ShowFeverTimer(bool on);

  engine::Routine GenerationCoins(engine::Vector2 center, int size, bool delay);
  engine::Routine GenerationItems(engine::Vector2 center);

 private:
  void RenewalFeverZone();
};

}  // namespace dv
