#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"

namespace engine {
namespace {

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
};

enum class Change { Load, LoadAdditive, Unload };

struct PendingLoad {
  int index;
  Change change;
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
  // From here on a load asked for by a callback (an OnDestroy of the old scene, an
  // Awake of the new one) waits for this one to finish.
  ++buildingDepth;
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
  {
    ConstructionBatch batch;
    s.registered[index].builder();
    world.buildScene = previousBuild;
  }
  --buildingDepth;
  for (auto& listener : std::vector<std::function<void(int)>>(s.listeners)) listener(index);
}

void Unload(int index) {
  ++buildingDepth;
  World::Get().DestroyWhere([index](GameObject& go) { return go.scene() == index; });
  --buildingDepth;
  std::erase(S().loaded, index);
}

void Apply(const PendingLoad& p) {
  if (p.change == Change::Unload)
    Unload(p.index);
  else
    Build(p.index, p.change == Change::LoadAdditive);
}

// Changes asked for during a frame, by a scene while it is being built, or by a
// routine's step (a first step runs at once, even outside a frame) wait until that is
// over: nothing may be destroyed halfway through its own construction, nor while the
// frame's passes and routines still hold it. A step's request outside a frame is
// applied at the end of the next frame.
void Schedule(PendingLoad p) {
  if (FrameLoop::InFrame() || buildingDepth > 0 || RoutineScheduler::InStep()) {
    S().pending.push_back(p);
  } else {
    Apply(p);
    SceneManager::ProcessPendingLoads();
  }
}

bool Request(int index, bool additive) {
  if (!S().registered.contains(index)) {
    Log::Error("no scene is registered at build index " + std::to_string(index));
    return false;
  }
  Schedule({index, additive ? Change::LoadAdditive : Change::Load});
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

void SceneManager::UnloadScene(int buildIndex) { Schedule({buildIndex, Change::Unload}); }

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
    for (auto& p : pending) Apply(p);
  }
}

}  // namespace engine
