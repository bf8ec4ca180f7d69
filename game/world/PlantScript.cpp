/*
 * Turns a planted sapling into a natural tree, over time or at once. CallChangeToTree starts the
 * timed routine after OnEnable has reset the state, and both ways end in BecomeTree, which hands
 * the tree's id and position to NaturalMngr and hides the sapling.
 */
#include "game/world/PlantScript.h"

#include "engine/core/GameObject.h"
#include "game/core/GameMngr.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

float StepTime() { return NaturalMngr::instance ? NaturalMngr::instance->changeTreeTime : 150.0f; }

}  // namespace

void PlantScript::OnEnable() {
  step = 0;
  grown = false;
  transform().SetLocalScale(engine::Vector3(1.0f));
}

void PlantScript::CallChangeToTree(int id, int stepNumber) {
  outputTreeID = id;
  step = stepNumber;
  transform().SetLocalScale(engine::Vector3(stepNumber == 0 ? 1.0f : 2.0f));
  const float limit = GameMngr::instance ? GameMngr::instance->eventZonelimitX : 200.0f;
  if (transform().position().x < limit && gameObject().activeInHierarchy()) {
    StopRoutine("ChangeToTree");
    StartRoutine("ChangeToTree", ChangeToTree());
  }
}

engine::Routine PlantScript::ChangeToTree() {
  // A saved step of 1 skips this wait, so with steps of 150 s growth takes 150 s instead of 300.
  if (step == 0) {
    co_await engine::Seconds{StepTime()};
    step = 1;
    transform().SetLocalScale(engine::Vector3(2.0f));
  }
  co_await engine::Seconds{StepTime()};
  BecomeTree();
}

void PlantScript::JustChangeToTree() {
  StopRoutine("ChangeToTree");
  BecomeTree();
}

void PlantScript::BecomeTree() {
  // Keeps one sapling from yielding two trees until OnEnable clears the flag.
  if (grown) return;
  grown = true;
  if (NaturalMngr* field = NaturalMngr::instance) field->OnTreeObject(outputTreeID, transform().position());
  gameObject().SetActive(false);
}

}  // namespace dv
