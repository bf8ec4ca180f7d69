#pragma once
// The free-ruby reward pop-up: the amount, then the ruby or credit icon with a
// flick, then the effects with the upgrade sound; hidden again, it starts empty
// the next time. Rebuilt with every lobby visit, on the lobby's getRubyWindow.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace dv {

class LobbyManager;
class LobbySoundMngr;

class GetRubyAction : public engine::Behaviour {
 public:
  LobbyManager* lobbyManager = nullptr;
  LobbySoundMngr* soundMngr = nullptr;
  engine::Ref<engine::GameObject> effectObj, starEffectObj, rubyIconObj, creditIconObj, rubyAmountObj;
  engine::Ref<engine::Text> rubyAmountText;

  void Start() override;
  void OnDisable() override;

  // An amount below 100 is rubies, 100 or more credits.
  void ShowRubyWindow(int amount);

 private:
  engine::Routine Reveal(bool credit);
  void FindLobby();
  void HideParts();
};

}  // namespace dv
