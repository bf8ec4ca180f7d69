/*
 * Drops a missile trail and, when it reaches fireY, runs a blast around the object's position that
 * lasts several frames. Start reads the power and makes the first launch; later showings launch
 * from OnEnable. Fall moves the trail and starts FireNuclear as a routine of its own, so the trail
 * goes on sinking while the blast works through its targets.
 */
#include "game/building/defence/NuclearMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/core/DVSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void NuclearMissile::Awake() {
  if (engine::Transform* trail = transform().Find("MissileTrail")) missileTr = trail;
}

void NuclearMissile::Start() {
  // Without a manager, a database or an item at that index, power keeps its default.
  if (const DVSystem* DV = engine::OnTagged<DVSystem>("GameManager"); DV && DV->database) {
    const auto& items = DV->database->items;
    if (static_cast<size_t>(kItemID) < items.size()) power = items[static_cast<size_t>(kItemID)].itemPower;
  }
  firstSet = true;
  Launch();
}

void NuclearMissile::OnEnable() {
  // The first showing's launch waits for the set-up, which reads the power first.
  if (firstSet) Launch();
}

void NuclearMissile::Launch() {
  if (missileTr) {
    missileTr->gameObject().SetActive(true);
    missileTr->SetLocalPosition({0, 7, 0});
  }
  fire = false;
  targetsInViewRadius.clear();
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->nuclearStart, transform().position());
  StartRoutine("Fall", Fall());
}

engine::Routine NuclearMissile::Fall() {
  // Without the trail child the whole object falls instead. From 7 units above fireY, falling
  // upright at speed 9, the strike comes after about 0.78 seconds.
  engine::Transform& falling = missileTr ? *missileTr : transform();
  while (true) {
    falling.SetPosition(falling.position() - falling.up() * (speed * engine::Time::deltaTime));
    const float y = falling.position().y;
    if (y <= fireY && !fire) {
      StartRoutine("FireNuclear", FireNuclear());
      fire = true;
    } else if (y <= removeY) {
      // One that never reached its strike height goes back to its pool here
      // rather than stay shown for ever; after a strike the blast puts it away.
      if (!fire) gameObject().SetActive(false);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine NuclearMissile::FireNuclear() {
  const engine::Vector3 at = transform().position();
  engine::Physics::SyncTransforms();
  // Kept as Ref entries because the blast waits between strikes and a collider may be gone by its
  // turn.
  for (engine::Collider* found : engine::Physics::OverlapSphere(at, range, targetMask))
    targetsInViewRadius.emplace_back(found);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kDustEffectID, at);
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->nuclearFire, at);
  // The waits add up: 40 struck creatures at 0.01 seconds take at least 0.4 seconds, and the
  // object must stay shown until then.
  co_await BlastInOrder(&targetsInViewRadius, power, delay001, true);
  targetsInViewRadius.clear();
  gameObject().SetActive(false);
}

}  // namespace dv
