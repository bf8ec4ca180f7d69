/*
 * Stages the lobby's appearance with timed routines. Awake hides every group, then Start either
 * runs RevealRoutine at once or goes through LogoRoutine and TapAnimation, where TapClick leads
 * into the same RevealRoutine. The stored "FirstLobby" value picks the path. Two small behaviours
 * for blinking and turning an object follow, each looping in a routine begun by OnEnable.
 */
#include "game/frontend/LobbyImageCtrl.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/LobbyBGSetting.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/SettingWindow.h"
#include "game/interface/ScreenFade.h"
#include "game/services/GoogleConnect.h"

namespace dv {
namespace {

void Enable(const engine::Ref<engine::Image>& image, bool on) {
  if (engine::Image* i = image.Get()) i->SetEnabled(on);
}

}  // namespace

void LobbyImageCtrl::Awake() {
  lobbyManager = engine::OnTagged<LobbyManager>("GameManager");
  soundMngr = engine::OnTagged<LobbySoundMngr>("SoundManager");
  settingWindow = engine::OnTagged<SettingWindow>("Button_Action");
  SetShown(rubbyGroup, false);
  SetShown(btnGroup, false);
  SetShown(actorUIGroup, false);
  SetShown(dvLogeObj, false);
  Enable(tapAccent, false);
  SetShown(tapImage, false);
}

void LobbyImageCtrl::Start() {
  if (lobbyManager && lobbyManager->lobbyBGSetting) lobbyManager->lobbyBGSetting->BackGroundSetting();
  StartRoutine(UncoverScreen(lobbyManager ? lobbyManager->fadeInOut : nullptr));
  // A nonzero "FirstLobby" skips the logo and the tap. This path only checks the login, while the
  // logo path below starts one and then sets the value to 1, so that the next visit comes through
  // here.
  if (engine::PlayerPrefs::GetInt("FirstLobby", 0) != 0) {
    if (GoogleConnect::instance) GoogleConnect::instance->GoogleLogInCheck();
    if (settingWindow) settingWindow->FirstSetMusic();
    StartRoutine(RevealRoutine());
    return;
  }
  if (engine::Image* logo = dvLogoimage.Get())
    logo->sprite = engine::PlayerPrefs::GetInt("Language", -1) == 1 ? dvLogoKorean : dvLogoEnglish;
  if (GoogleConnect::instance) GoogleConnect::instance->GoogleLogIn();
  engine::PlayerPrefs::SetInt("FirstLobby", 1);
  StartRoutine(LogoRoutine());
}

// The logo appears after 0.1 + 0.7 = 0.8 s and the tap prompt 0.67 s later, at about 1.47 s.
engine::Routine LobbyImageCtrl::LogoRoutine() {
  co_await engine::Seconds{0.1f};
  if (settingWindow) settingWindow->FirstSetMusic();
  co_await engine::Seconds{0.7f};
  if (soundMngr) soundMngr->UIFlickSound();
  SetShown(dvLogeObj, true);
  co_await delay067Sec;
  if (soundMngr) soundMngr->UIFlickSound();
  // Started under a name because the routine never ends by itself; TapClick stops it by the same
  // name.
  StartRoutine("TapAnimation", TapAnimation());
}

engine::Routine LobbyImageCtrl::TapAnimation() {
  SetShown(tapImage, true);
  while (true) {
    co_await delay067Sec;
    // Awake left the accent disabled, so the first flip, 0.67 s after the prompt appears, turns it
    // on.
    if (engine::Image* accent = tapAccent.Get()) accent->SetEnabled(!accent->enabled());
  }
}

void LobbyImageCtrl::TapClick() {
  if (soundMngr) soundMngr->ButtonDownSound();
  StopRoutine("TapAnimation");
  SetShown(dvLogeObj, false);
  SetShown(tapImage, false);
  StartRoutine(RevealRoutine());
}

// Counters and buttons come after 0.67 s, the characters and animals 0.5 s later. The actor group
// is activated before ShowActorAndPet is called.
engine::Routine LobbyImageCtrl::RevealRoutine() {
  co_await delay067Sec;
  if (soundMngr) soundMngr->UIFlickSound();
  SetShown(rubbyGroup, true);
  SetShown(btnGroup, true);
  co_await engine::Seconds{0.5f};
  if (soundMngr) soundMngr->UIFlickSound();
  SetShown(actorUIGroup, true);
  if (lobbyManager && lobbyManager->choiceActorMngr) lobbyManager->choiceActorMngr->ShowActorAndPet();
  if (lobbyManager && lobbyManager->lobbyBGSetting) lobbyManager->lobbyBGSetting->ShowBackGroundAnimal();
}

void Blinking::Awake() { thisImage = GetComponent<engine::Image>(); }

void Blinking::OnEnable() {
  if (engine::Image* image = thisImage.Get()) image->SetEnabled(true);
  StartRoutine(Blink());
}

engine::Routine Blinking::Blink() {
  while (true) {
    co_await delay067Sec;
    if (engine::Image* image = thisImage.Get()) image->SetEnabled(false);
    co_await delay067Sec;
    if (engine::Image* image = thisImage.Get()) image->SetEnabled(true);
  }
}

void RotationObject::Awake() { objectTr = &transform(); }

void RotationObject::OnEnable() { StartRoutine(Turn()); }

engine::Routine RotationObject::Turn() {
  curAngle = 0;
  while (true) {
    // The angle is tested before it advances, so one frame may show a little over a full turn.
    // From 359 degrees a 0.02 s frame gives 361; the next frame sets 0 and drops the extra degree.
    if (curAngle > limitAngle) {
      curAngle = 0;
      objectTr->SetRotation(engine::QuaternionIdentity());
    } else {
      curAngle += speed * engine::Time::deltaTime;
      objectTr->SetRotation(engine::EulerDegrees({0, curAngle, 0}));
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
