#pragma once
// A new Forest game on a clearing (BuildFixture) with what the defence tests
// need: structures placed from the table, stand-in creatures that stand where
// they are put, the frames of a fire sound, and the effect pools.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/building/BuildItem.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/ObjectPool.h"
#include "game/interface/SoundMngr.h"
#include "game/building/BuildFixture.h"

namespace dvtest {

class DefenceFixture : public BuildFixture {
 protected:
  // Frames of 1/32 s: a sum of them is exact, so a reload of 2.5 s is 80 frames.
  static constexpr float kTick = 1.0f / 32.0f;

  void SetUp() override {
    BuildFixture::SetUp();
    FreshGame();
  }
  // A new game on a clearing whose player stands, full and unharmed.
  static void FreshGame() {
    NewGameStanding();
    // The field's own creatures (the hunting animals, the flag's warriors) would
    // come for the base now and then: the clearing keeps none of them, for good.
    if (dv::NPCMngr* npc = dv::NPCMngr::instance)
      for (auto* pool : {&npc->animalObjPool, &npc->factionScripPool})
        for (dv::CreatureBase* creature : *pool) {
          creature->isLive = false;
          creature->gameObject().SetActive(false);
        }
    Full();
    Player().noDamage = true;
    // Power enough for any base.
    Builder().maxElec = 100000;
    engine::Audio::Recorder().Clear();
  }

  static void Tick(int frames = 1) { Frames(frames, kTick); }
  static void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / kTick + 0.5f)); }
  static int Frame() { return engine::Time::frameCount; }

  static engine::Vector3 PlayerAt() { return Player().transform().position(); }

  // Structure `id` on the tile `dx`, `dz` from the player's, set up (a frame played).
  static dv::BuildItem& Build(int id, int dx, int dz) {
    dv::BuildItem* built = Place(Row(id), Tile(dx, dz));
    EXPECT_NE(built, nullptr) << "structure " << id;
    Tick();
    return *built;
  }
  template <class T>
  static T& Part(dv::BuildItem& structure) {
    T* part = structure.GetComponentInChildren<T>();
    EXPECT_NE(part, nullptr);
    return *part;
  }

  // A creature that stands where it is put: tagged "Creature" on the creatures'
  // layer with a body of `radius`, and `hp` to count blows by. With a row it takes
  // the row's stats (and its debuffs work from them).
  static dv::CreatureBase& Dummy(const engine::Vector3& at, float radius = 0.4f, float hp = 100000) {
    engine::GameObject* go = engine::GameObject::Create("Dummy");
    go->SetTag("Creature");
    go->SetLayer(9);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<engine::SphereCollider>();
    body->SetRadius(radius);
    body->SetCenter({0, 0.5f, 0});
    auto* creature = go->AddComponent<dv::CreatureBase>();
    creature->hp = hp;
    return *creature;
  }

  static dv::EffectMngr& Effects() { return *dv::EffectMngr::instance; }
  static dv::ObjectPool& Pool(int id) { return *Effects().effectPoolList.at(static_cast<size_t>(id)); }
  static std::vector<engine::GameObject*> ShownOf(int id) {
    std::vector<engine::GameObject*> out;
    for (auto& ref : Pool(id).objectPool)
      if (ref && ref->activeSelf()) out.push_back(ref.Get());
    return out;
  }

  // The frames in which the sound player's clip `field` played.
  static std::vector<int> FramesOf(const char* field) {
    const dv::SoundMngr::Clip clip = dv::SoundMngr::instance->ClipNamed(field);
    std::vector<int> out;
    if (!clip) {
      ADD_FAILURE() << "no clip " << field;
      return out;
    }
    for (const engine::AudioEvent& e : engine::Audio::Recorder().events)
      if (e.clip == clip->name && e.kind == engine::AudioEvent::Kind::OneShot) out.push_back(e.frame);
    return out;
  }
};

}  // namespace dvtest
