// The lobby's platform services and collection: setting up the collection's 95
// row models, a frame of dragging its row, and a silent cloud save and a cloud
// load with its merge, each through the local games service.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/scenes/Scenes.h"
#include "game/services/GoogleConnect.h"

namespace {

// Each benchmark calls this first. It empties its own folder, so nothing one benchmark saved
// carries over into the next. The data path is set before the preference is written and the scene
// loaded, and the 1.5 seconds of frames let the lobby come up before callers reach through its
// instance pointers.
void Lobby() {
  const auto dir = std::filesystem::temp_directory_path() / "dvbench-services";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Close();
  engine::FrameLoop::ResetAll();
  dv::RegisterScenes();
  engine::PlayerPrefs::SetInt("FirstLobby", 1);
  engine::SceneManager::LoadScene(dv::kLobbyScene);
  engine::FrameLoop::StepSeconds(1.5f);
}

// Times a second collection built beside the lobby's own, borrowing its two parents and its
// material. Start is called directly, so the measured span holds the set-up and no frame.
void BM_CollectionSetUp(benchmark::State& state) {
  Lobby();
  dv::ScrollModelMngr& shown = *dv::LobbyManager::instance->scrollModelMngr;
  for (auto _ : state) {
    engine::GameObject* go = engine::GameObject::Create("Collection");
    auto* c = go->AddComponent<dv::ScrollModelMngr>();
    c->hatObjParent = shown.hatObjParent;
    c->petObjParent = shown.petObjParent;
    c->blackMaterial = shown.blackMaterial;
    c->Start();
    benchmark::DoNotOptimize(c->petScripts.size());
    // Clearing away is left out of the timing. Without it the models of every pass would pile up
    // in the scene, and later passes would run in a fuller one.
    state.PauseTiming();
    for (auto& entry : c->hatObjs) engine::Destroy(entry.Get());
    for (auto& entry : c->petObjs) engine::Destroy(entry.Get());
    engine::Destroy(go);
    engine::FrameLoop::Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_CollectionSetUp)->Unit(benchmark::kMillisecond);

void BM_CollectionDragFrame(benchmark::State& state) {
  Lobby();
  dv::LobbyManager::instance->ShowScrollModelWindow(1);
  engine::FrameLoop::StepSeconds(0.5f);
  auto drag = [] {
    engine::InputSource::Play(engine::InputScript().MouseMove({1300, 580}).MouseDown().MouseMove({400, 580}, 600).MouseUp());
  };
  int frame = 0;
  for (auto _ : state) {
    // The count is tested before it goes up, so a drag starts on frame 0, then on 600, 1200 and so
    // on: every 10 seconds of game time at 60 frames a second.
    if (frame++ % 600 == 0) drag();
    engine::FrameLoop::Step(1.0f / 60.0f);
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_CollectionDragFrame)->Unit(benchmark::kMicrosecond);

// Runs frames until the connection has finished its request.
void Settle() {
  // Gives up after 30 frames, half a second of game time, even if the request is still busy. When
  // it is not busy, no frame runs.
  for (int i = 0; i < 30 && dv::GoogleConnect::instance->busy(); ++i) engine::FrameLoop::Step(1.0f / 60.0f);
}

void BM_SilentCloudSave(benchmark::State& state) {
  Lobby();
  engine::LocalGamesService::Get().SignIn({});
  for (auto _ : state) {
    // The measured time covers the request and the lobby frames that Settle steps while it is
    // pending.
    dv::GoogleConnect::instance->SaveToCloud(false);
    Settle();
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_SilentCloudSave)->Unit(benchmark::kMillisecond);

void BM_CloudLoadWithMerge(benchmark::State& state) {
  Lobby();
  engine::LocalGamesService::Get().SignIn({});
  // One untimed save first, so that the loads have a cloud save to read.
  dv::GoogleConnect::instance->SaveToCloud(false);
  Settle();
  for (auto _ : state) {
    dv::GoogleConnect::instance->LoadFromCloud(false);
    Settle();
  }
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_CloudLoadWithMerge)->Unit(benchmark::kMillisecond);

}  // namespace
