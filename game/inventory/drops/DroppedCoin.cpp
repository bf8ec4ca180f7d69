/*
 * Runs a coin pile or ruby from landing to pickup and holds the two routines that dropped items
 * share with it. Enabling the object resets its state; the CallMovingEatItem message then starts a
 * flight if the drop has settled enough and is not moving yet. The flight ends in Credit, which
 * pays the amount and hides the object, making it free for the pool.
 */
#include "game/inventory/drops/DroppedCoin.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

engine::Routine SettleDrop(engine::Transform& at, engine::Rigidbody* body, engine::SphereCollider* collider,
                           bool& dropped, float firstWait, float restHeight, engine::Seconds retest) {
  co_await engine::Seconds{firstWait};
  // Pickup opens here, before the drop has come to rest, so a drop still high up can already be
  // taken. The height is then tested at every retest interval; with a first wait of 1 and a retest
  // of 0.5 that is at about 1, 1.5 and 2 seconds.
  dropped = true;
  while (at.position().y > restHeight) co_await retest;
  if (body) body->SetIsKinematic(true);
  if (collider) collider->SetIsTrigger(true);
}

engine::Routine FlyToPlayer(engine::Transform& self, engine::Transform& target, float speed, float eatDist,
                            float& distance, std::function<void()> arrive) {
  while (true) {
    // Measured anew each frame, so the drop follows a moving player. The test against eatDist also
    // comes before the division by distance, which keeps a zero distance out of it for a positive
    // eatDist.
    const engine::Vector3 to = target.position() - self.position();
    distance = glm::length(to);
    if (distance < eatDist) {
      arrive();
      co_await engine::NextFrame{};
      co_return;
    }
    self.SetPosition(self.position() + to / distance * speed * engine::Time::deltaTime);
    co_await engine::NextFrame{};
  }
}

namespace {

float FlightSpeed() {
  const DVSystem* registry = engine::OnTagged<DVSystem>("GameManager");
  const float player = registry && registry->playerCtrl ? registry->playerCtrl->speed : 0.0f;
  // The extra makes a drop faster than the player's own speed, so walking away does not outrun it.
  const float extra = DropItemMngr::instance ? DropItemMngr::instance->addDropItemSpeed : 2.0f;
  return player + extra;
}

engine::Transform* PlayerTransform() {
  const DVSystem* registry = engine::OnTagged<DVSystem>("GameManager");
  return registry ? registry->playerTr : nullptr;
}

}  // namespace

float DropFlightSpeed() { return FlightSpeed(); }
engine::Transform* DropPlayerTransform() { return PlayerTransform(); }

void DroppedCoin::Awake() {
  playerTr = PlayerTransform();
  sphereCollider = GetComponent<engine::SphereCollider>();
  rigidbody = GetComponent<engine::Rigidbody>();
  dropped = moving = false;
  OnMessage("CallMovingEatItem", [this] { CallMovingEatItem(); });
}

void DroppedCoin::OnEnable() {
  transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
  moving = false;
  if (coin) {
    dropped = true;
    return;
  }
  dropped = false;
  if (sphereCollider) sphereCollider->SetIsTrigger(false);
  if (rigidbody) rigidbody->SetIsKinematic(false);
  StartRoutine("OffRigidbody", SettleDrop(transform(), rigidbody, sphereCollider, dropped, 1.0f, 2.0f,
                                          engine::Seconds{0.5f}));
}

void DroppedCoin::CallMovingEatItem() {
  if (!dropped || moving) return;
  StartRoutine("MovingEatItem", MovingEatItem());
}

void DroppedCoin::Credit() {
  if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
  if (UIMngr* ui = UIMngr::instance) {
    if (coin)
      ui->ShowCoinIcon(amount);
    else
      ui->ShowRubyIcon(amount);
  }
  moving = false;
  gameObject().SetActive(false);
}

// Needs a flight under way; Credit clears moving, so a second call pays nothing.
void DroppedCoin::CreditNow() {
  if (!moving || !gameObject().activeSelf()) return;
  Credit();
}

engine::Routine DroppedCoin::MovingEatItem() {
  speed = FlightSpeed();
  if (!playerTr) playerTr = PlayerTransform();
  if (!playerTr || glm::distance(transform().position(), playerTr->position()) >= traceDist) {
    co_await engine::NextFrame{};
    co_return;
  }
  // Set only once the player is known to be in range, so a request from too far away leaves the
  // drop open to the next one.
  moving = true;
  if (rigidbody) rigidbody->SetIsKinematic(true);
  co_await FlyToPlayer(transform(), *playerTr, speed, eatDist, distance, [this] { Credit(); });
}

}  // namespace dv
