#pragma once
// A game on the Forest with the feedback of the game scene at hand: the effect
// pools, the sound player and what it played, the messages, the speech bubble,
// the gauges, the camera and the screen cover.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/ObjectPool.h"
#include "game/interface/SoundMngr.h"
#include "support/GameFixture.h"

namespace dvtest {

class FeedbackFixture : public GameFixture {
 protected:
  // A new game on the Forest after its first frame.
  void NewGame() {
    Handover(0, 0);
    Play(0);
    engine::Audio::Recorder().Clear();
  }

  static dv::EffectMngr& Effects() { return *dv::EffectMngr::instance; }
  static dv::ObjectPool& Pool(int id) { return *Effects().effectPoolList.at(static_cast<size_t>(id)); }
  static int Shown(int id) {
    int n = 0;
    for (auto& ref : Pool(id).objectPool)
      if (ref && ref->activeSelf()) ++n;
    return n;
  }
  static dv::SoundMngr& Sound() { return *dv::SoundMngr::instance; }

  // What played (plainly or as a one-shot) on the source of that name since the last Clear.
  static std::vector<engine::AudioEvent> PlayedOn(const std::string& source) {
    std::vector<engine::AudioEvent> out;
    for (const auto& e : engine::Audio::Recorder().events)
      if (e.object == source && (e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot))
        out.push_back(e);
    return out;
  }
  static int Heard(const std::string& clip) { return engine::Audio::Recorder().PlayCount(clip); }

  // A plain node of the scene to place effects at.
  static engine::Transform& Node(const char* name, engine::Vector3 at, engine::Vector3 euler = engine::Vector3(0.0f)) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles(euler);
    return go->transform();
  }
};

}  // namespace dvtest
