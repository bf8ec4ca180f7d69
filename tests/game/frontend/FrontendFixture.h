#pragma once
// The front end booted as the program boots it: the scenes registered, the lobby's
// clips known to the recording mixer, the mouse pressing what a player sees.
#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frontend/LobbyManager.h"
#include "support/GameFixture.h"

namespace dvtest {

class FrontendFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    for (const char* clip : {"lobbyBGM", "buttonDown", "errorSound", "flickSound", "upgradeSound", "coinSound",
                             "snapSound", "startMachineSound", "turnHandleSound", "dropCapsuleSound", "radioConnect",
                             "radioOff", "radioNoise"})
      engine::Audio::RegisterClip({clip, 0.5f});
    dv::RegisterScenes();
    engine::Audio::Recorder().Clear();
  }

  // A later lobby visit of the launch (no logo) on a fresh machine, once revealed;
  // `prepare` writes the store before the lobby reads it.
  void Visit(const std::function<void()>& prepare = {}) {
    FreshMachine();
    engine::PlayerPrefs::SetInt("FirstLobby", 1);
    if (prepare) prepare();
    Load(dv::kLobbyScene);
    Seconds(1.3f);
    engine::Audio::Recorder().Clear();
  }

  static void Load(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
    Frames(1);
  }
  static int Active() { return engine::SceneManager::GetActiveSceneIndex(); }

  // The object at a path of names ("LobbyCanvas/BtnGroup/Btn_NewGame"), shown or not.
  static engine::GameObject* Object(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
  static bool Shown(const std::string& path) {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  // A mouse click on the middle of the element, then one frame.
  static void Click(const std::string& path) {
    engine::GameObject* o = Object(path);
    ASSERT_NE(o, nullptr) << path;
    auto* rect = dynamic_cast<engine::RectTransform*>(&o->transform());
    ASSERT_NE(rect, nullptr) << path;
    const engine::Rect r = rect->worldRect();
    const engine::InputScript script = engine::InputScript().Click({r.x + r.width / 2, r.y + r.height / 2});
    engine::InputSource::Play(script);
    Frames(script.frameCount() + 1);
  }
  static void Key(engine::KeyCode key) {
    const engine::InputScript script = engine::InputScript().KeyTap(key);
    engine::InputSource::Play(script);
    Frames(script.frameCount());
  }
  static dv::LobbyManager& Lobby() { return *dv::LobbyManager::instance; }
  static int Plays(const char* clip) { return engine::Audio::Recorder().PlayCount(clip); }
};

}  // namespace dvtest
