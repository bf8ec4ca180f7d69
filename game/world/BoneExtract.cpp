#include "game/world/BoneExtract.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameMngr.h"
#include "game/interface/MessageMngr.h"
#include "game/world/ExtractSystem.h"

namespace dv {
namespace {

constexpr int kWaveMessage = 15;

bool Playing() { return !GameMngr::instance || GameMngr::instance->isPlay; }
bool InField() { return !GameMngr::instance || GameMngr::instance->curZone == GameMngr::Zone::Field; }

}  // namespace

void BoneExtract::Awake() { extractSystem = engine::OnTagged<ExtractSystem>("NPCMngr"); }

void BoneExtract::OnEnable() {
  if (!extractSystem) extractSystem = engine::OnTagged<ExtractSystem>("NPCMngr");
  if (firstSet) {
    timeCount = 0;
    runCount = 0;
  }
  firstSet = true;
  StartRoutine("TimeCounting", TimeCounting());
}

void BoneExtract::Wave() {
  if (extractSystem) extractSystem->CallExtraMonster();
}

engine::Routine BoneExtract::TimeCounting() {
  // The pool makes its objects shown and hides them at once: only a showing that
  // lasts into the next frame is a use.
  co_await engine::NextFrame{};
  if (MessageMngr* messages = MessageMngr::instance) messages->ShowMessage(kWaveMessage);
  co_await engine::Seconds{3.0f};
  if (Playing() && InField()) {
    Wave();
    ++runCount;
  }
  const int waves = extractSystem ? extractSystem->runAmount : 4;
  const int gap = extractSystem ? extractSystem->spaceTime : 12;
  while (true) {
    // While play is halted the count only waits.
    if (Playing()) {
      if (!InField()) {
        gameObject().SetActive(false);
        co_return;
      }
      if (++timeCount >= gap) {
        Wave();
        timeCount = 0;
        if (++runCount >= waves) {
          gameObject().SetActive(false);
          co_return;
        }
      }
    }
    co_await delayOneSec;
  }
}

}  // namespace dv
