/*
 * Plays out a supply box's drop in answer to three messages: unfolding, landing and finishing.
 * FinishDrop has PopupEventMngr give the contents at the box's position, then starts the routine
 * that hides the box.
 */
#include "game/world/SupplyBox.h"

#include "engine/core/GameObject.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/world/NaturalFeedback.h"
#include "game/world/PopupEventMngr.h"

namespace dv {
namespace {

namespace feedback = NaturalFeedback;
constexpr int kDustEffect = 12, kStarVanishEffect = 30;

}  // namespace

void SupplyBox::Awake() {
  // The handlers are bound by name, so these strings must match the messages sent to the box.
  OnMessage("UnfoldSound", [this] { UnfoldSound(); });
  OnMessage("ArrivedFloor", [this] { ArrivedFloor(); });
  OnMessage("FinishDrop", [this] { FinishDrop(); });
}

void SupplyBox::UnfoldSound() { feedback::Sound3D("supplyBoxUnfold", transform().position()); }

void SupplyBox::ArrivedFloor() {
  const engine::Vector3 at = transform().position();
  feedback::Effect(kDustEffect, at);
  feedback::Effect(kStarVanishEffect, at);
  feedback::Sound3D("supplyBoxDrop", at);
}

void SupplyBox::FinishDrop() {
  const GameMngr* game = GameMngr::instance;
  if (game && game->DV && game->DV->PopupMngr) game->DV->PopupMngr->GiveSupplyBox(transform().position());
  // Runs even when no manager was found, so the box hides in either case.
  StartRoutine("OffObject", OffObject());
}

engine::Routine SupplyBox::OffObject() {
  co_await engine::Seconds{2.0f};
  gameObject().SetActive(false);
}

}  // namespace dv
