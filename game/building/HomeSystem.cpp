/*
 * Holds one tent as the player's home and keeps the flag, the button and the compass arrow in step
 * with it. Both FixHome versions and ForceSetHome go through MarkHome, which overwrites the
 * earlier choice, so there is at most one home; CancelHome undoes it all. TouchHomeButton starts
 * the ShowCompass routine, which runs until its time is up or CancelHome stops it. The showArrow
 * flag is true during that run and blocks a second one.
 */
#include "game/building/HomeSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/core/GameMngr.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

constexpr int kTent = 45, kBulbTent = 172;
constexpr int kNoTentNear = 0, kNoHome = 7, kHomeSet = 8, kHomeCancelled = 9;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

void HomeSystem::Start() {
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = &player->transform();
  ShowButton(false);
  if (!homeFlag)
    if (engine::Transform* flag = transform().Find("Home_Flag")) homeFlag = &flag->gameObject();
  if (!guideArrow) {
    if (engine::Transform* arrow = transform().Find("Guide_Arrow")) {
      guideArrow = &arrow->gameObject();
      guideArrowTr = arrow;
    }
  } else {
    guideArrowTr = &guideArrow->transform();
  }
  showArrow = false;
}

void HomeSystem::ShowButton(bool show) { Show(homeButton, show); }

// The flag is placed where the tent stands at this moment and does not follow it. The compass aims
// at the flag, while GetHomePosition reads the tent itself.
void HomeSystem::MarkHome(engine::GameObject& tent) {
  homeOBJ = &tent;
  if (engine::GameObject* flag = homeFlag.Get()) {
    flag->transform().SetPosition(tent.transform().position());
    flag->SetActive(true);
  }
}

void HomeSystem::FixHome() {
  UIMngr* ui = UIMngr::instance;
  engine::GameObject* tent = ui ? ui->nearStructureGO.Get() : nullptr;
  // The null tests come first so that the two queries are never made through a null ui.
  if (!ui || !tent || !(ui->ReturnSameIDNearOBJ(kTent) || ui->ReturnSameIDNearOBJ(kBulbTent))) {
    feedback::Message(kNoTentNear);
    return;
  }
  // Choosing the present home again only repeats the window and the message; flag and button are
  // already in place.
  if (homeOBJ.Get() == tent) {
    ui->ShowHomeWindow();
    feedback::Message(kHomeSet);
    return;
  }
  // This must be read before MarkHome fills homeOBJ; read afterwards it would be false even for a
  // first home, and the button would stay hidden.
  const bool first = !homeOBJ;
  MarkHome(*tent);
  feedback::Message(kHomeSet);
  ui->ShowHomeWindow();
  if (first) ShowButton(true);
}

// Unlike the version without a parameter, this one neither checks what kind of structure it is
// given nor opens the home window.
void HomeSystem::FixHome(engine::GameObject* tent) {
  if (!tent) return;
  MarkHome(*tent);
  feedback::Message(kHomeSet);
  ShowButton(true);
}

void HomeSystem::ForceSetHome(engine::GameObject* tent) {
  if (!tent) return;
  MarkHome(*tent);
  ShowButton(true);
}

void HomeSystem::CancelHome() {
  feedback::Message(kHomeCancelled);
  homeOBJ.Reset();
  Show(homeFlag, false);
  if (showArrow) {
    // Stopping the routine skips its own ending, so the arrow is hidden and showArrow cleared
    // here. Left true, the flag would make TouchHomeButton return early for the next home.
    StopRoutine("ShowCompass");
    Show(guideArrow, false);
    showArrow = false;
  }
  ShowButton(false);
}

void HomeSystem::TouchHomeButton() {
  const engine::GameObject* home = homeOBJ.Get();
  if (!home) {
    feedback::Message(kNoHome);
    return;
  }
  if (showArrow) return;
  const GameMngr* game = GameMngr::instance;
  if (!game) return;
  // The compass points only within the zone the home stands in; the fever zone has none.
  const float x = home->transform().position().x;
  // With a limit of 100, a home at x = 40 gets the compass only in the field zone, one at 140 only
  // in the cave, and one at exactly 100 in neither.
  const bool field = game->curZone == GameMngr::Zone::Field && x < game->eventZonelimitX;
  const bool cave = game->curZone == GameMngr::Zone::Cave && x > game->eventZonelimitX;
  if (field || cave) StartRoutine("ShowCompass", ShowCompass());
}

engine::Routine HomeSystem::ShowCompass() {
  showArrow = true;
  arrowTimeCount = 0;
  Show(guideArrow, true);
  while (showArrow) {
    arrowTimeCount += engine::Time::deltaTime;
    if (arrowTimeCount >= showArrowTime) {
      Show(guideArrow, false);
      showArrow = false;
      co_return;
    }
    if (guideArrowTr && playerTr) {
      const engine::Vector3 from = playerTr->position();
      guideArrowTr->SetPosition(from);
      if (const engine::GameObject* flag = homeFlag.Get()) {
        const engine::Vector3 to = flag->transform().position();
        // A zero vector has no direction to look along, so with the player exactly on the flag the
        // arrow keeps its last rotation.
        if (to != from) guideArrowTr->SetRotation(engine::LookRotation(to - from));
      }
    }
    co_await engine::NextFrame{};
  }
}

std::optional<engine::Vector3> HomeSystem::GetHomePosition() const {
  if (const engine::GameObject* home = homeOBJ.Get()) return home->transform().position();
  return std::nullopt;
}

}  // namespace dv
