/*
 * Ties the clip events of a boss's model to the boss controller above it, and checks boss clip
 * tables as they are loaded. Awake finds the controller among the parents and registers one
 * handler per event name; a fired event runs the method of that name, which passes the call on to
 * the boss. Separately, AddBossClips loads a table, has CheckBossClips compare it with the list
 * from EndingEventsOf, and adds the clips only if nothing is lacking.
 */
#include "game/creatures/CreatureSkillCtrl.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/creatures/AnimalCtrl_CaveBoss.h"

namespace dv {

void CreatureSkillCtrl::Awake() {
  // Looked up once. On a model with no cave boss above it this stays null, and every forwarder
  // below then ignores its event.
  caveBossScript = GetComponentInParent<AnimalCtrl_CaveBoss>();
  // These names must match the event names in the clips letter for letter; EndingEventsOf repeats
  // four of them, so a rename has to be made in both places.
  OnMessage("SpeedOri", [this] { SpeedOri(); });
  OnMessage("SpeedZero", [this] { SpeedZero(); });
  OnMessage("CallSkillA_Ready", [this] { CallSkillA_Ready(); });
  OnMessage("CallSkillA", [this] { CallSkillA(); });
  OnMessage("CallSkillA_Damage", [this] { CallSkillA_Damage(); });
  OnMessage("CallSkillA_End", [this] { CallSkillA_End(); });
  OnMessage("CallSkillB_Ready", [this] { CallSkillB_Ready(); });
  OnMessage("CallSkillB", [this] { CallSkillB(); });
  OnMessage("CallSkillC_Ready", [this] { CallSkillC_Ready(); });
  OnMessage("CallSkillC", [this] { CallSkillC(); });
  OnMessage("DragonAttack_Ready", [this] { DragonAttack_Ready(); });
  OnMessage("DragonAttackSound", [this] { DragonAttackSound(); });
  OnMessage("DragonAttack", [this] { DragonAttack(); });
  OnMessage("DragonAttackEnd", [this] { DragonAttackEnd(); });
  OnMessage("CallChangeSkillB", [this] { CallChangeSkillB(); });
  OnMessage("CallChangeSkillC", [this] { CallChangeSkillC(); });
}

void CreatureSkillCtrl::SpeedOri() { if (caveBossScript) caveBossScript->ChangeSpeed(true); }
void CreatureSkillCtrl::SpeedZero() { if (caveBossScript) caveBossScript->ChangeSpeed(false); }
void CreatureSkillCtrl::CallSkillA_Ready() { if (caveBossScript) caveBossScript->SkillA_Ready(); }
void CreatureSkillCtrl::CallSkillA() { if (caveBossScript) caveBossScript->SkillA(); }
void CreatureSkillCtrl::CallSkillA_Damage() { if (caveBossScript) caveBossScript->SkillA_Damage(); }
void CreatureSkillCtrl::CallSkillA_End() { if (caveBossScript) caveBossScript->SkillA_End(); }
void CreatureSkillCtrl::CallSkillB_Ready() { if (caveBossScript) caveBossScript->SkillB_Ready(); }
void CreatureSkillCtrl::CallSkillB() { if (caveBossScript) caveBossScript->SkillB(); }
void CreatureSkillCtrl::CallSkillC_Ready() { if (caveBossScript) caveBossScript->SkillC_Ready(); }
void CreatureSkillCtrl::CallSkillC() { if (caveBossScript) caveBossScript->SkillC(); }
void CreatureSkillCtrl::DragonAttack_Ready() { if (caveBossScript) caveBossScript->DragonAttack_Ready(); }
void CreatureSkillCtrl::DragonAttackSound() { if (caveBossScript) caveBossScript->DragonAttackSound(); }
void CreatureSkillCtrl::DragonAttack() { if (caveBossScript) caveBossScript->DragonAttack(); }
void CreatureSkillCtrl::DragonAttackEnd() { if (caveBossScript) caveBossScript->DragonAttackEnd(); }
void CreatureSkillCtrl::CallChangeSkillB() { if (caveBossScript) caveBossScript->ChangeNextSkillB(); }
void CreatureSkillCtrl::CallChangeSkillC() { if (caveBossScript) caveBossScript->ChangeNextSkillC(); }

// The pairs point at string literals, so they stay valid after the returned list is gone.
std::vector<CreatureSkillCtrl::EndingEvent> CreatureSkillCtrl::EndingEventsOf(int creatureID) {
  switch (creatureID) {
    case 63:  // the webworm
    case 64:  // the spider
      return {{"Attack", "SpeedOri"}, {"SkillA", "SpeedOri"}, {"SkillB", "SpeedOri"}};
    case 65:
    case 66:  // the dragons: the long fire, the take-off, the flight loop, the landing
      // Here the event must be the one listed: a "SkillB" clip that carries only "SpeedOri" is
      // refused, because the flight loop hands over by "CallChangeSkillB".
      return {{"Attack", "DragonAttackEnd"},
              {"SkillA", "SpeedOri"},
              {"SkillB", "CallChangeSkillB"},
              {"SkillC", "CallChangeSkillC"},
              {"SkillD", "SpeedOri"}};
    // With an empty list CheckBossClips has nothing to look for and accepts whatever table it is
    // given.
    default: return {};
  }
}

// Stops at the first fault in list order, so a table with two faults reports the second only after
// the first is mended. It checks that an event is present, not when in the clip it fires.
std::optional<std::string> CreatureSkillCtrl::CheckBossClips(const std::vector<engine::AnimationClipPtr>& clips,
                                                              int creatureID) {
  for (const EndingEvent& ending : EndingEventsOf(creatureID)) {
    // Null entries are passed over. If two clips share a name, the first one decides.
    const auto clip = std::find_if(clips.begin(), clips.end(),
                                   [&](const engine::AnimationClipPtr& c) { return c && c->name == ending.clip; });
    if (clip == clips.end()) return std::string("it has no clip \"") + ending.clip + "\"";
    const auto& events = (*clip)->events;
    if (std::none_of(events.begin(), events.end(),
                     [&](const engine::AnimationEvent& e) { return e.functionName == ending.event; }))
      return std::string("its clip \"") + ending.clip + "\" lacks \"" + ending.event + "\"";
  }
  return std::nullopt;
}

// The check comes before the first AddClip, so a refused table leaves the animation as it was. A
// table that fails to load returns false with no message from here.
bool CreatureSkillCtrl::AddBossClips(engine::Animation& animation, std::string_view fileName, int creatureID) {
  const auto clips = engine::AnimationAssets::LoadClips(fileName);
  if (!clips) return false;
  if (const auto fault = CheckBossClips(*clips, creatureID)) {
    engine::Log::Error("CreatureSkillCtrl: the clip table " + std::string(fileName) + " is refused: " + *fault +
                       ", so the boss would never leave its attack or skill");
    return false;
  }
  for (const engine::AnimationClipPtr& clip : *clips) animation.AddClip(clip);
  return true;
}

}  // namespace dv
