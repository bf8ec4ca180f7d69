#pragma once
// The character choice of the main lobby: one of the seven characters shown as a
// model with the chosen hat and pet, a ring of arrows, the stats panel, and the
// lock panel with the level a character needs and its price in rubies. It sits on
// the lobby shell's object; rebuilt with every lobby visit.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class ActorLobbyModel;
class LobbyManager;
class LobbySoundMngr;

class ChoiceActorMngr : public engine::Behaviour {
 public:
  struct ActorInfo {
    engine::Ref<engine::Text> name, hp, heat, hunger, water, poo, power, speed, passive;
    engine::Ref<engine::GameObject> addItemBox;
    engine::Ref<engine::Image> addItemIcon;
  };

  LobbyManager* lobbyManager = nullptr;
  LobbySoundMngr* soundMngr = nullptr;
  engine::Ref<engine::GameObject> actorParent, petParent;
  std::vector<engine::Ref<engine::GameObject>> actorObjs;
  std::vector<ActorLobbyModel*> actorScripts;
  std::vector<engine::Ref<engine::GameObject>> petObjs;
  int actorIndex = 0;
  engine::Ref<engine::GameObject> lockedObj;
  engine::Ref<engine::Text> levelText, rubyAmountText;
  engine::Ref<engine::Image> newGameBtn, customGameBtn, customGameIcon;
  engine::Ref<engine::Text> newGameText;
  engine::Ref<engine::GameObject> infoUIGroup;
  bool showInfo = false;
  ActorInfo actorInfo;
  // The names of the stats panel's rows, each with its row of language sheet 0, and
  // the start item's name beside its picture: they follow the language with the name.
  struct StatLabel {
    engine::Ref<engine::Text> text;
    int row = -1;
  };
  std::vector<StatLabel> statLabels;
  engine::Ref<engine::Text> addItemName;
  int selectedHatIndex = -1;
  int selectedPetIndex = -1;
  const std::string frontBracket = " ( ";
  const std::string backBracket = " )";
  const std::string hyphenString = "-";
  // The marks after a boost; the desktop's font bakes their arrows.
  static inline const std::string upString = "% <color=#da2900>↑</color>";
  static inline const std::string downString = "% <color=#02f7f8>↓</color>";

  void Awake() override;
  void Start() override;

  void SelectActor(int index);
  void ShowActorAndPet();
  void LeftArrowClick();
  void RightArrowClick();
  void ConfirmBuyActor();
  void BuyActor();
  void ShowActorInfo();
  void RenewalActorInfo();
  void RenewalHatMesh(int hatIndex);
  void RenewalHatMesh();
  void RenewalPetMesh(int petIndex);

  // A stat's drain factor as its mark: "-" for the normal drain, else the percentage
  // above or below it with its arrow.
  std::string DrainMark(float factor) const;

 private:
  int ActorCount() const { return static_cast<int>(actorObjs.size()); }
  void ShowModel(int index, bool shown);
  void StepTo(int index);
};

}  // namespace dv
