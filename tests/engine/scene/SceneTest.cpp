#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// A run-long holder: the first one is kept across loads; a twin made by a later
// visit to its scene destroys itself.
class Holder : public Behaviour {
 public:
  static inline Holder* instance = nullptr;
  void Awake() override { BindRunInstance(instance); }
};

class Loader : public Behaviour {
 public:
  int target = -1;
  void Update() override {
    if (target >= 0) {
      SceneManager::LoadScene(target);
      target = -1;
    }
  }
};

class SceneTest : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    SceneManager::Register(1, "Lobby", [] {
      GameObject::Create("LobbyManager");
      GameObject::Create("Holder")->AddComponent<Holder>();
    });
    SceneManager::Register(3, "Game", [] { GameObject::Create("GameManager")->SetTag("GameManager"); });
    SceneManager::Register(4, "Level", [] { GameObject::Create("Ground")->SetTag("DIRT"); });
  }
};

TEST_F(SceneTest, LoadReplacesEverythingButKeptObjects) {
  SceneManager::LoadScene(1);
  ASSERT_NE(Holder::instance, nullptr);
  Ref<Holder> kept(Holder::instance);
  SceneManager::LoadScene(4);
  EXPECT_EQ(Find("LobbyManager"), nullptr);
  EXPECT_NE(Find("Ground"), nullptr);
  EXPECT_EQ(kept.Get(), Holder::instance);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 4);

  // Back to the lobby: its twin holder destroys itself, the kept one stays.
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_EQ(FindGameObjectsWithTag("Untagged").size(), 2u);  // LobbyManager and the one holder
  EXPECT_EQ(kept.Get(), Holder::instance);
}

TEST_F(SceneTest, AdditiveLoadPutsTheGameSceneOnTopOfTheLevel) {
  SceneManager::LoadScene(4);
  SceneManager::LoadSceneAdditive(3);
  EXPECT_NE(FindWithTag("DIRT"), nullptr);
  ASSERT_NE(FindWithTag("GameManager"), nullptr);
  EXPECT_EQ(FindWithTag("GameManager")->scene(), 3);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 4);
  EXPECT_EQ(SceneManager::LoadedScenes(), (std::vector<int>{4, 3}));
  SceneManager::LoadScene(1);
  EXPECT_EQ(FindWithTag("GameManager"), nullptr);
  EXPECT_EQ(FindWithTag("DIRT"), nullptr);
}

TEST_F(SceneTest, LoadAskedForDuringAFrameHappensAtItsEnd) {
  SceneManager::LoadScene(1);
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  Frames(1);
  loader->target = 4;
  Frames(1);
  EXPECT_NE(Find("Ground"), nullptr);
  EXPECT_EQ(Find("Loader"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
  SceneManager::LoadScene(4);
  EXPECT_FALSE(SceneManager::LoadScene(42));
  EXPECT_NE(Find("Ground"), nullptr);
  EXPECT_TRUE(LoggedContaining("42"));
}

}  // namespace

// Unloading a scene from inside the frame, by a behaviour or a routine that lives in
// that very scene, while other behaviours of it still have their Update to come.
class Unloader : public Behaviour {
 public:
  static inline int updates = 0;
  int unloadInUpdate = -1;
  void Update() override {
    ++updates;
    if (unloadInUpdate >= 0) SceneManager::UnloadScene(std::exchange(unloadInUpdate, -1));
  }
  Routine UnloadNextFrame(int scene) {
    co_await NextFrame{};
    SceneManager::UnloadScene(scene);
    ++updates;  // the step goes on after the unload
  }
};

TEST_F(SceneTest, UnloadAskedForDuringAFrameHappensAtItsEndWithoutBreakingThePass) {
  SceneManager::Register(5, "Side", [] {
    for (int i = 0; i < 6; ++i) GameObject::Create("Side" + std::to_string(i))->AddComponent<Unloader>();
  });
  struct Case {
    const char* what;
    bool fromRoutine;
  };
  for (const Case& c : {Case{"from Update", false}, Case{"from a routine", true}}) {
    SCOPED_TRACE(c.what);
    SceneManager::LoadScene(4);
    SceneManager::LoadSceneAdditive(5);
    Frames(1);
    auto* first = Find("Side0")->GetComponent<Unloader>();
    if (c.fromRoutine)
      first->StartRoutine("Unload", first->UnloadNextFrame(5));
    else
      first->unloadInUpdate = 5;
    Unloader::updates = 0;
    Frames(1);
    EXPECT_EQ(Unloader::updates, c.fromRoutine ? 7 : 6) << "every behaviour of the scene had its frame";
    EXPECT_EQ(Find("Side3"), nullptr);
    EXPECT_NE(Find("Ground"), nullptr);
    EXPECT_EQ(SceneManager::LoadedScenes(), (std::vector<int>{4}));
    Frames(1);
    EXPECT_EQ(Unloader::updates, c.fromRoutine ? 7 : 6);
  }
}

TEST_F(SceneTest, WhatTheOldSceneAsksForAsItIsTornDownFollowsTheLoadUnderWay) {
  struct BackToLobby : Behaviour {
    void OnDestroy() override { SceneManager::LoadScene(1); }
  };
  SceneManager::Register(6, "Leaves", [] { GameObject::Create("Leaver")->AddComponent<BackToLobby>(); });
  SceneManager::LoadScene(6);
  SceneManager::LoadScene(4);
  EXPECT_EQ(Find("Ground"), nullptr);
  EXPECT_NE(Find("LobbyManager"), nullptr);
  EXPECT_EQ(SceneManager::LoadedScenes(), (std::vector<int>{1}));
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
}

TEST_F(SceneTest, ObjectsMadeByTheOldSceneAsItIsTornDownGoWithIt) {
  // Each piece of debris leaves a smaller one as it goes, three deep.
  struct LeavesDebris : Behaviour {
    int left = 3;
    void OnDisable() override {
      if (left > 0) GameObject::Create("Debris")->AddComponent<LeavesDebris>()->left = left - 1;
    }
  };
  SceneManager::Register(6, "Debris", [] { GameObject::Create("Source")->AddComponent<LeavesDebris>(); });
  SceneManager::LoadScene(6);
  SceneManager::LoadScene(4);
  EXPECT_EQ(Find("Debris"), nullptr);
  EXPECT_NE(Find("Ground"), nullptr);
  EXPECT_EQ(World::Get().objects().size(), 1u);
}

namespace {
// A behaviour whose routine leaves its own scene in its first step, which runs at once
// when the routine is started from outside a frame (a test, a handler called directly).
class LeaveAtOnce : public Behaviour {
 public:
  static inline int stepsAfterLoad = 0;
  Routine Leave(int target) {
    SceneManager::LoadScene(target);
    ++stepsAfterLoad;  // the host must still be alive here
    co_await NextFrame{};
    ++stepsAfterLoad;
  }
};

TEST_F(SceneTest, LoadAskedForByARoutinesFirstStepOutsideAFrameWaitsForTheStepToEnd) {
  SceneManager::LoadScene(1);
  auto* host = GameObject::Create("Host")->AddComponent<LeaveAtOnce>();
  LeaveAtOnce::stepsAfterLoad = 0;
  host->StartRoutine("Leave", host->Leave(4));
  EXPECT_EQ(LeaveAtOnce::stepsAfterLoad, 1);
  EXPECT_NE(Find("LobbyManager"), nullptr);  // not yet: the step was running
  Frames(1);
  EXPECT_EQ(Find("LobbyManager"), nullptr);
  EXPECT_NE(Find("Ground"), nullptr);
}
}  // namespace
