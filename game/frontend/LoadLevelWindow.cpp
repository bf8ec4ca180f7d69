/*
 * Runs the continue window: its slots, the loading of a chosen game and the wait before the next
 * one. GameLoad stores the start time and a flag; CompareDateTime works out from them what is left
 * and starts UpdateTime, which counts down frame by frame. It runs again when the window is shown
 * or the application resumes. The countdown's end, an advertisement and a ruby all finish in
 * RemoveLoadCoolTime, which clears the flag.
 */
#include "game/frontend/LoadLevelWindow.h"

#include <chrono>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/SceneIndex.h"
#include "game/frontend/LoadLevelSlot.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/interface/ScreenFade.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

// Starting and stopping the countdown go by this name, so both must use the same one.
constexpr const char* kUpdateTime = "UpdateTime";

bool AdPlaying() { return OvaroAdsScript::instance && OvaroAdsScript::instance->cfPlay; }

}  // namespace

// The first enabling comes before Start, which has yet to find the parts and does the same checks
// itself; later ones refresh the countdown here.
void LoadLevelWindow::OnEnable() {
  if (!firstSet) {
    firstSet = true;
    return;
  }
  ShowNoAdText(false);
  CompareDateTime();
}

void LoadLevelWindow::Start() {
  soundMngr = engine::OnTagged<LobbySoundMngr>("SoundManager");
  // Filled with null first, so a level whose child or component is missing keeps a null entry.
  loadLevelSlots.assign(5, nullptr);
  engine::Transform& t = transform();
  for (int level = 0; level < 5; ++level) {
    // The first child is the slot of level 4; levels 0 to 3 use children 1 to 4.
    const size_t child = level == 4 ? 0 : static_cast<size_t>(level + 1);
    if (child >= t.children().size()) continue;
    auto* slot = t.children()[child]->gameObject().GetComponent<LoadLevelSlot>();
    if (!slot) continue;
    // SetLevelUI needs both the parts found here and the index set next, so this order matters.
    slot->FirstRun();
    slot->index = level;
    slot->SetLevelUI();
    loadLevelSlots[static_cast<size_t>(level)] = slot;
  }
  ShowNoAdText(false);
  CompareDateTime();
  SetShown(checkIcon, false);

  if (OvaroAdsScript::instance)
    OvaroAdsScript::instance->SetFeature(
        AdState::LoadLevel, *this, [this] { RemoveLoadCoolTime(); }, [this] { FailAd_LoadLevel(); });
  engine::ApplicationPause::Listen(*this, [this](bool paused) {
    if (!paused) OnResume();
  });
}

// The countdown adds up frame times, so after a pause it is worked out afresh from the wall clock.
// A hidden window is left to OnEnable.
void LoadLevelWindow::OnResume() {
  if (!firstSet || !gameObject().activeInHierarchy()) return;
  StopRoutine(kUpdateTime);
  CompareDateTime();
}

void LoadLevelWindow::ShowNoAdText(bool shown) {
  if (!LobbyManager::instance) return;
  if (engine::Text* text = LobbyManager::instance->textList.loadNoAdsText.Get()) text->SetEnabled(shown);
}

// Everything is stored before the fade begins, as the scene is changed from the callback of
// CoverScreen. The cool-down therefore starts with the choice, not with the end of loading.
void LoadLevelWindow::GameLoad(int index) {
  engine::PlayerPrefs::SetInt("LoadLevel", 1);
  engine::PlayerPrefs::SetInt("BGLevel", index);
  engine::PlayerPrefs::SetInt(kUseCurHatPetKey, useCurHatPet ? 1 : 0);
  engine::PlayerPrefs::SetString(kLastLoadTimeKey, engine::WallClock::ToText(engine::WallClock::Now()));
  engine::PlayerPrefs::SetInt(kCoolTimeKey, 1);
  FadeInOut* fader = LobbyManager::instance ? LobbyManager::instance->fadeInOut : nullptr;
  StartRoutine(CoverScreen(fader, [] { engine::SceneManager::LoadScene(kLoadingScene); }));
}

void LoadLevelWindow::CompareDateTime() {
  bool running = false;
  if (engine::PlayerPrefs::GetInt(kCoolTimeKey, 0) == 1) {
    engine::WallClock::TimePoint last;
    // A stored time that does not read back (written in another form) means no
    // cool-down: the player is not kept waiting on a guess.
    if (engine::WallClock::FromText(engine::PlayerPrefs::GetString(kLastLoadTimeKey, ""), last)) {
      const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now() - last).count();
      const int64_t remaining = LoadCoolTimeSec - elapsed;
      curRemainTime = static_cast<float>(remaining);
      if (remaining >= 1) {
        // With 100 s gone, 200 remain and both values become 20. The first frame then drops to 19,
        // differs from secCount and writes "3 : 19".
        second = secCount = static_cast<int>(remaining % number3600 % number60);
        running = true;
      }
    }
  }
  if (!running) {
    SetShown(LoadCoolTimeObj, false);
    return;
  }
  SetShown(LoadCoolTimeObj, true);
  // Stopping the old countdown first keeps two from running at once and taking the frame time off
  // twice.
  StopRoutine(kUpdateTime);
  StartRoutine(kUpdateTime, UpdateTime());
}

engine::Routine LoadLevelWindow::UpdateTime() {
  while (true) {
    curRemainTime -= engine::Time::deltaTime;
    // The remainder keeps the dividend's sign and the cut goes toward zero, so the
    // last second before the end reads 0 from +1 s down to -1 s.
    second = static_cast<int>(std::fmod(std::fmod(curRemainTime, static_cast<float>(number3600)), static_cast<float>(number60)));
    minute = static_cast<int>(std::fmod(curRemainTime, static_cast<float>(number3600)) / static_cast<float>(number60));
    // After a write secCount normally equals the second shown, so the text is rebuilt only on a
    // change. Past 0 it becomes -1 and is set to 60 here, one above the 59 then showing. After a
    // long frame it steps down once per frame until it catches up.
    if (secCount == -1) secCount = 60;
    if (second != secCount) {
      strBuilder.clear();
      strBuilder += engine::FormatInt(minute);
      strBuilder += colon;
      strBuilder += engine::FormatInt(second);
      if (engine::Text* text = timeText.Get()) text->text = strBuilder;
      --secCount;
      if (curRemainTime <= 0) {
        RemoveLoadCoolTime();
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

// Does not stop the countdown itself: the advertisement and ruby paths stop it beforehand, and
// UpdateTime returns right after the call.
void LoadLevelWindow::RemoveLoadCoolTime() {
  if (soundMngr) soundMngr->UpgradeSound();
  engine::PlayerPrefs::SetInt(kCoolTimeKey, 0);
  SetShown(LoadCoolTimeObj, false);
}

void LoadLevelWindow::ShowAd_LoadLevel() {
  if (AdPlaying()) return;
  ShowNoAdText(false);
  StopRoutine(kUpdateTime);
  if (OvaroAdsScript::instance) OvaroAdsScript::instance->CallShowAd(AdState::LoadLevel);
}

void LoadLevelWindow::FailAd_LoadLevel() {
  ShowNoAdText(true);
  if (soundMngr) soundMngr->ErrorSound();
}

void LoadLevelWindow::RemoveLoadCoolTimeByRuby() {
  if (AdPlaying()) return;
  LobbyManager* lobby = LobbyManager::instance;
  if (!lobby) return;
  // The price is one ruby, so the balance is checked before the countdown is stopped or anything
  // is spent.
  if (lobby->secretRuby.GetInt() <= 0) {
    lobby->ShowSellRubyMessage(true);
    return;
  }
  if (soundMngr) soundMngr->ButtonDownSound();
  StopRoutine(kUpdateTime);
  lobby->SetRubyMoney(-1);
  RemoveLoadCoolTime();
  if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent("UseRuby_LoadLevelCoolTime");
}

// The choice lives in this window until GameLoad stores it; leaving without loading a game drops
// it.
void LoadLevelWindow::UseCurHatPetInGame() {
  useCurHatPet = !useCurHatPet;
  SetShown(checkIcon, useCurHatPet);
  if (soundMngr) soundMngr->SnapSound();
}

}  // namespace dv
