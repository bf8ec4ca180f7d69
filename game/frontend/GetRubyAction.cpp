/*
 * Plays the reward pop-up in two beats: the icon after 0.4 seconds, then the amount and effects
 * 0.4 seconds later, each with its sound if the sound manager was found. Everything is hidden
 * beforehand and again on disabling, so the next showing starts blank.
 */
#include "game/frontend/GetRubyAction.h"

#include <string>

#include "engine/core/World.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"

namespace dv {

// Looks up only what is still null, so it can be called again from either entry.
void GetRubyAction::FindLobby() {
  if (!lobbyManager)
    if (engine::GameObject* go = engine::Find("LobbyManager")) lobbyManager = go->GetComponent<LobbyManager>();
  if (!soundMngr)
    if (engine::GameObject* go = engine::Find("LobbySoundManager")) soundMngr = go->GetComponent<LobbySoundMngr>();
}

void GetRubyAction::Start() {
  FindLobby();
  HideParts();
}

void GetRubyAction::OnDisable() { HideParts(); }

void GetRubyAction::HideParts() {
  SetShown(effectObj, false);
  SetShown(starEffectObj, false);
  SetShown(rubyIconObj, false);
  SetShown(creditIconObj, false);
  SetShown(rubyAmountObj, false);
}

void GetRubyAction::ShowRubyWindow(int amount) {
  // The reward can come before the pop-up's first frame.
  FindLobby();
  HideParts();
  if (engine::Text* t = rubyAmountText.Get()) t->text = "+" + std::to_string(amount);
  // The amount alone picks the icon: 99 shows the ruby, 100 the credit.
  StartRoutine(Reveal(amount >= 100));
}

engine::Routine GetRubyAction::Reveal(bool credit) {
  co_await engine::Seconds{0.4f};
  if (soundMngr) soundMngr->UIFlickSound();
  SetShown(credit ? creditIconObj : rubyIconObj, true);
  co_await engine::Seconds{0.4f};
  if (soundMngr) soundMngr->UpgradeSound();
  SetShown(effectObj, true);
  SetShown(starEffectObj, true);
  SetShown(rubyAmountObj, true);
}

}  // namespace dv
