#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "support/Headless.h"

using namespace engine;

namespace {

// A run-long holder: the first one is kept across loads; a twin made by a later
// visit to its scene destroys itself.
class Holder : public Behaviour {
 public:
  static inline Holder* instance = nullptr;
  void Awake() override {
    if (instance && instance != this) {
      Destroy(&gameObject());
      return;
    }
    BindInstance(instance);
    KeepAcrossLoads(&gameObject());
  }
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
