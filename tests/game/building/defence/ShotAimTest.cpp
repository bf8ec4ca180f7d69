#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/Resources.h"
#include "game/data/CreatureDatabase.h"
#include "game/creatures/NPCMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerCtrl.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class ShotAim : public DefenceFixture {
 protected:
  struct Body {
    const char* what;
    int id;  // in the creature table; -1 the low stand-in, -2 the hovering one
  };
  // A creature of the table, made and shown where it is put.
  static dv::CreatureBase& Creature(int id, const Vector3& at) {
    const dv::Creature& row = dv::NPCMngr::instance->crtDatabase->creatures.at(static_cast<size_t>(id));
    dv::CreatureBase* creature = nullptr;
    {
      // Its row in place before its first Awake and OnEnable, as the creature manager makes them.
      engine::ConstructionBatch batch;
      engine::GameObject* go = engine::Resources::Instantiate(row.creatureModel, at, engine::QuaternionIdentity());
      creature = go ? go->GetComponent<dv::CreatureBase>() : nullptr;
      EXPECT_NE(creature, nullptr) << "creature " << id;
      if (creature) creature->creature = row;
    }
    return *creature;
  }
  // A stand-in that stands where it is put, its body a box or a capsule of its own
  // height: a low beast of 0.1 to 0.5, or a hovering one of 0.9 to 1.9.
  static dv::CreatureBase& StandIn(const Vector3& at, bool low) {
    engine::GameObject* go = engine::GameObject::Create(low ? "LowBeast" : "HoveringBeast");
    go->SetTag("Creature");
    go->SetLayer(9);
    go->transform().SetPosition(at);
    if (low) {
      auto* body = go->AddComponent<engine::BoxCollider>();
      body->SetSize(Vector3(0.4f));
      body->SetCenter({0, 0.3f, 0});
    } else {
      auto* body = go->AddComponent<engine::CapsuleCollider>();
      body->SetRadius(0.3f);
      body->SetHeight(1);
      body->SetCenter({0, 1.4f, 0});
    }
    return *go->AddComponent<dv::CreatureBase>();
  }
  // It stays where it was put, whatever it means to do.
  static void Hold(dv::CreatureBase& creature, const Vector3& at) {
    engine::NavAgent* agent = creature.agent;
    if (agent && agent->isActiveAndEnabled()) {
      agent->SetIsStopped(true);
      if (agent->Warp(at)) return;
    }
    creature.transform().SetPosition(at);
  }
};

// Bodies of four heights, held still at the middle, three quarters and the edge of
// each tower's range, on three sides of it: every tower wounds each within a few
// seconds, the straight cannon ball too, however high the body stands above the
// creature's origin.
TEST_F(ShotAim, EveryTowerHurtsACreatureHeldWithinItsRange) {
  struct Tower {
    const char* what;
    int id;
    float range;
  };
  const Tower towers[] = {
      {"cannon", 72, 4}, {"great cannon", 77, 6}, {"watch tower", 66, 4}, {"Tesla tower", 147, 5}, {"mortar", 150, 5},
  };
  // A zombie's body stands 0.3 to 0.9 above the ground, a spider zombie's 0.39 to 1.17.
  const Body bodies[] = {{"zombie", 17}, {"spider zombie", 15}, {"low beast", -1}, {"hovering beast", -2}};
  struct Place {
    float share;  // of the range
    Vector3 side;
  };
  const Place places[] = {{0.5f, {0, 0, 1}}, {0.75f, {1, 0, 0}}, {0.97f, {-0.6f, 0, -0.8f}}};
  for (const Tower& tower : towers) {
    FreshMachine();
    FreshGame();
    const Vector3 base = Build(tower.id, 3, 0).transform().position();
    for (const Body& body : bodies)
      for (const Place& place : places) {
        SCOPED_TRACE(std::string(tower.what) + ", " + body.what + " at " +
                     std::to_string(static_cast<int>(place.share * 100)) + "% of its range");
        const Vector3 at = base + place.side * (tower.range * place.share);
        dv::CreatureBase& creature = body.id >= 0 ? Creature(body.id, at) : StandIn(at, body.id == -1);
        // Its first frame gives it its stats; then it has hit points to spare.
        Hold(creature, at);
        Tick();
        creature.hp = 100000;
        const float before = creature.hp;
        // The cannon and the mortar fire after their reload (up to 3.5 s).
        for (int frame = 0; frame < static_cast<int>(6 / kTick) && creature.hp == before; ++frame) {
          Hold(creature, at);
          Tick();
        }
        EXPECT_LT(creature.hp, before);
        // Put away: the tower's next scan lets it go.
        creature.gameObject().SetActive(false);
        Tick(2);
      }
  }
}

// The player's darts and shurikens, thrown at the creature it faces, fly at the
// height of its body: low, middling or above the hand.
TEST_F(ShotAim, ThePlayersThrowsHitTheCreatureItFaces) {
  struct Throw {
    const char* what;
    int item, count;
  };
  const Throw throws[] = {{"a dart", 162, 1}, {"a shuriken", 163, 1}, {"a fan of shurikens", 164, 3}};
  const Body bodies[] = {{"zombie", 17}, {"spider zombie", 15}, {"low beast", -1}, {"hovering beast", -2}};
  dv::PlayerCtrl& player = Player();
  player.transform().SetForward({-1, 0, 0});  // its front is -forward: it faces +x
  for (const Throw& t : throws)
    for (const Body& body : bodies) {
      SCOPED_TRACE(std::string(t.what) + " at a " + body.what);
      const Vector3 at = PlayerAt() + Vector3(3, 0, 0);
      dv::CreatureBase& creature = body.id >= 0 ? Creature(body.id, at) : StandIn(at, body.id == -1);
      Hold(creature, at);
      Tick();
      creature.hp = 100000;
      dv::Item item = DV().database->items.at(static_cast<size_t>(t.item));
      item.itemValue = t.count;
      player.inventory->HeldItem() = item;
      player.targetObj = &creature.gameObject();
      ASSERT_EQ(player.FireBullet(), t.count);
      for (int frame = 0; frame < static_cast<int>(1 / kTick); ++frame) {
        Hold(creature, at);
        Tick();
      }
      EXPECT_LT(creature.hp, 100000.0f);
      creature.gameObject().SetActive(false);
      Tick(2);
    }
}

}  // namespace
}  // namespace dvtest
