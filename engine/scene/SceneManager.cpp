#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
};

struct PendingLoad {
  int index;
  bool additive;
};

struct Scenes {
  std::map<int, SceneEntry> registered;
  std::vector<int> loaded;
  std::vector<PendingLoad> pending;
  std::vector<std::function<void(int)>> listeners;
};

Scenes& S() {
  static Scenes s;
  return s;
}

int buildingDepth = 0;

void Build(int index, bool additive) {
  auto& s = S();
  World& world = World::Get();
  if (!additive) {
    world.DestroyWhere([](GameObject& go) { return go.scene() != -1; });
    s.loaded.clear();
    world.activeScene = index;
  } else {
    // Loading a scene that is already there replaces its objects.
    world.DestroyWhere([index](GameObject& go) { return go.scene() == index; });
    std::erase(s.loaded, index);
  }
  s.loaded.push_back(index);
  const int previousBuild = world.buildScene;
  world.buildScene = index;
  ++buildingDepth;
  {
    ConstructionBatch batch;
    s.registered[index].builder();
    world.buildScene = previousBuild;
  }
  --buildingDepth;
  for (auto& listener : std::vector<std::function<void(int)>>(s.listeners)) listener(index);
}

bool Request(int index, bool additive) {
  auto& s = S();
  if (!s.registered.contains(index)) {
    Log::Error("no scene is registered at build index " + std::to_string(index));
    return false;
  }
  // Loads asked for during a frame, or by a scene while it is being built, wait until
  // that is over: nothing may be destroyed halfway through its own construction.
  if (FrameLoop::InFrame() || buildingDepth > 0) {
    s.pending.push_back({index, additive});
  } else {
    Build(index, additive);
    SceneManager::ProcessPendingLoads();
  }
  return true;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  S().registered[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return S().registered.contains(buildIndex); }

const std::string& SceneManager::SceneName(int buildIndex) {
  static const std::string none;
  auto it = S().registered.find(buildIndex);
  return it == S().registered.end() ? none : it->second.name;
}

bool SceneManager::LoadScene(int buildIndex) { return Request(buildIndex, false); }
bool SceneManager::LoadSceneAdditive(int buildIndex) { return Request(buildIndex, true); }

void SceneManager::UnloadScene(int buildIndex) {
  World::Get().DestroyWhere([buildIndex](GameObject& go) { return go.scene() == buildIndex; });
  std::erase(S().loaded, buildIndex);
}

int SceneManager::GetActiveSceneIndex() { return World::Get().activeScene; }
std::vector<int> SceneManager::LoadedScenes() { return S().loaded; }
bool SceneManager::IsLoaded(int buildIndex) {
  auto& l = S().loaded;
  return std::find(l.begin(), l.end(), buildIndex) != l.end();
}

void SceneManager::AddSceneLoadedListener(std::function<void(int)> listener) {
  S().listeners.push_back(std::move(listener));
}

void SceneManager::Reset() {
  S().loaded.clear();
  S().pending.clear();
  S().listeners.clear();
}

bool SceneManager::HasPendingLoads() { return !S().pending.empty(); }

void SceneManager::ProcessPendingLoads() {
  // A scene's builder may itself ask for another load; that one follows.
  while (!S().pending.empty()) {
    auto pending = std::move(S().pending);
    S().pending.clear();
    for (auto& p : pending) Build(p.index, p.additive);
  }
}

}  // namespace engine
