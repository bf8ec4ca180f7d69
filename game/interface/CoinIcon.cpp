/*
 * Flies a coin or ruby icon to its counter and credits the amount there, and lifts a pickup icon
 * to a height before hiding it. StartMoving stores the amount, clears the added flag and restarts
 * the flight. Arrival and ForceAdd both credit through AddAmount, where that flag keeps one flight
 * from paying twice. Both kinds of icon finish by deactivating their own object.
 */
#include "game/interface/CoinIcon.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/core/GameMngr.h"
#include "game/interface/UIMngr.h"

namespace dv {

namespace {

// Looks at direct children only and takes the first with that name; the result is null if the
// child or its component is missing.
template <class T>
T* NamedChild(const engine::GameObject& parent, const char* name) {
  for (engine::Transform* child : parent.transform().children())
    if (child->gameObject().name() == name) return child->gameObject().GetComponent<T>();
  return nullptr;
}

}  // namespace

void CoinIcon::Awake() {
  amountText = NamedChild<engine::Text>(gameObject(), "CoinText");
  iconTr = &transform();
  if (UIMngr* ui = UIMngr::instance) {
    engine::Transform* counter = coin ? ui->coinDstn : ui->rubyDstn;
    targetTr = counter;
  }
}

void CoinIcon::StartMoving(int amount) {
  // Awake finds no target when the interface manager is not there yet, so the lookup is tried
  // again here.
  if (!targetTr && UIMngr::instance) targetTr = coin ? UIMngr::instance->coinDstn : UIMngr::instance->rubyDstn;
  coinAmount = amount;
  added = false;
  if (amountText) amountText->text = std::to_string(amount);
  // An earlier flight still under way would move the icon as well, so it is stopped first.
  StopRoutine("MovingItemIcon");
  StartRoutine("MovingItemIcon", MovingItemIcon());
}

void CoinIcon::AddAmount() {
  // The flag starts out true, so ForceAdd on an icon that has never flown credits nothing.
  if (added) return;
  added = true;
  if (GameMngr* game = GameMngr::instance) {
    if (coin)
      game->UpdateCoinAmount(coinAmount);
    else
      game->UpdateRubyAmount(coinAmount, true);
  }
}

void CoinIcon::ForceAdd() {
  AddAmount();
  gameObject().SetActive(false);
}

engine::Routine CoinIcon::MovingItemIcon() {
  co_await engine::Seconds{0.5f};
  while (true) {
    const engine::Vector3 at = transform().position();
    // Without a target the icon is its own destination: the distance is 0 and the amount is
    // credited right after the wait.
    const engine::Vector3 to = targetTr ? targetTr->position() : at;
    distance = glm::distance(at, to);
    if (distance < 2) {
      AddAmount();
      gameObject().SetActive(false);
      co_return;
    }
    const engine::Vector2 step = engine::Vector2(to.x - at.x, to.y - at.y);
    const float length = glm::length(step);
    // Capped at the length left, so the icon cannot overshoot: a 0.02 second frame allows 2000 *
    // 0.02 = 40 units, but with 25 left it moves 25.
    const float move = std::min(length, speed * engine::Time::deltaTime);
    const engine::Vector2 next = engine::Vector2(at.x, at.y) + (length > 0 ? step / length * move : step);
    transform().SetPosition({next.x, next.y, at.z});
    co_await engine::NextFrame{};
  }
}

void GetItemIcon::Awake() {
  iconTr = &transform();
  itemIcon = NamedChild<engine::Image>(gameObject(), "Icon");
}

void GetItemIcon::OnEnable() { StartRoutine("MovingItemIcon", MovingItemIcon()); }

engine::Routine GetItemIcon::MovingItemIcon() {
  // The rise starts from wherever the icon stands, and from 0 to 45 at 160 a second takes about
  // 0.28 seconds. An icon already above limitHeight skips it and hides after the short wait.
  while (transform().localPosition().y <= limitHeight) {
    engine::Vector3 at = transform().localPosition();
    at.y += speed * engine::Time::deltaTime;
    transform().SetLocalPosition(at);
    if (at.y > limitHeight) break;
    co_await engine::NextFrame{};
  }
  co_await engine::Seconds{0.1f};
  gameObject().SetActive(false);
}

}  // namespace dv
