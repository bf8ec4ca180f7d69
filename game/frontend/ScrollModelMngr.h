#pragma once
// The lobby's hat and pet collection: every hat and pet as a swipeable row of 3D
// models seen through the window's own camera, the choice of the hat and pet for
// the next game, and the draws, a hat for credits and a pet for rubies, played out
// on a capsule machine. Rebuilt with every lobby visit.
//
// Entries count from the empty box: entry 0 is no hat (no pet), entry k is table
// row k - 1. The owned lists are JSON {"Items":[...]} in the enciphered store.
//
// ScrollModelMngr.cpp: set-up, pages, panels, choice and result;
// ScrollModelDraw.cpp: owned lists, weights, draws and unlocks;
// ScrollModelCarousel.cpp: the rows, their swiping and their refresh.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Hat.h"
#include "game/data/Pet.h"

namespace dv {

class ChoiceActorMngr;
class LobbyManager;
class LobbySoundMngr;
class ScrollModel;

class ScrollModelMngr : public engine::Behaviour {
 public:
  enum class ScrollPage { Close = 0, Hat = 1, Pet = 2, Dice = 3 };

  struct InfoIcon {
    engine::SpritePtr heat, hunger, water, elecPower, light, power, dropItem, repair;
  };

  ChoiceActorMngr* choiceActorMngr = nullptr;
  engine::Ref<engine::Camera> scrollCamera;
  ScrollPage scrollPage = ScrollPage::Close;

  std::vector<int> hatIsOpen;
  std::vector<engine::Ref<engine::GameObject>> hatObjs;
  std::vector<ScrollModel*> hatScripts;
  std::vector<int> petIsOpen;
  std::vector<engine::Ref<engine::GameObject>> petObjs;
  std::vector<ScrollModel*> petScripts;

  engine::Ref<engine::Image> hatBtnImage, petBtnImage, diceBtnImage;
  engine::SpritePtr btnSpriteB, btnSpriteY;
  engine::Ref<engine::GameObject> UIGroupParent, scrollArea, hatPetUIParent, hatObjParent, petObjParent, diceUIParent,
      diceObjParent, resultUIParent, resultObjParent;
  engine::Ref<engine::Text> haveAmountText, modelNameText;
  engine::Ref<engine::Image> selectBtn;
  engine::Ref<engine::Text> selectText;
  engine::Ref<engine::GameObject> selectedIcon, bossPetGroup;
  engine::Ref<engine::Image> bossEggImage;
  std::vector<engine::SpritePtr> bossEggSprites;
  engine::Ref<engine::GameObject> lobbyUI_back, lobbyUI_actor, lobbyUI_btn, moneyBox, backBtn;
  engine::Ref<engine::GameObject> hatInfoBox;
  engine::Ref<engine::Text> hatInfo_HpText;
  engine::Ref<engine::Image> hatInfo_Icon;
  engine::Ref<engine::Text> hatInfo_Text;
  engine::Ref<engine::GameObject> petInfoBox;
  engine::Ref<engine::Image> petInfo_Icon;
  engine::Ref<engine::Text> petInfo_Text;
  engine::Ref<engine::Image> hatBtn;
  engine::Ref<engine::Text> hatBtnText;
  engine::Ref<engine::Image> hatBtnIcon, petBtn;
  engine::Ref<engine::Text> petBtnText;
  engine::Ref<engine::Image> petBtnIcon;
  engine::Ref<engine::GameObject> machineBlue, machineRed;
  engine::Ref<engine::Text> resultNameText;
  engine::Ref<engine::GameObject> resultNewText, resultOverText;
  engine::Ref<engine::Text> resultCreditText;
  engine::Ref<engine::GameObject> fireWorkEffect;
  InfoIcon infoIcon;
  engine::MaterialPtr hatOriMaterial;
  std::vector<engine::MaterialPtr> petOriMaterials;
  engine::MaterialPtr blackMaterial;

  int drawingHatPrice = 3000;
  int drawingPetPrice = 20;
  int selectedHatIndex = 0, selectedPetIndex = 0, curIndex = 0;
  int hatHaveAmount = 0, petHaveAmount = 0, bossPetHaveAmount = 0, bossPetTotalAmount = 0;

  float zAxis = 10;
  float xOffsetHat = 2;
  engine::Vector3 startScaleHat{1, 1, 1}, zoomScaleHat{2, 2, 2};
  float yAxisPet = -0.9f;
  float xOffsetPet = 3;
  engine::Vector3 startScalePet{2, 2, 2}, zoomScalePet{3.5f, 3.5f, 3.5f};
  float returnSpeed = 10;
  engine::Vector3 modelAngle{15, -150, 8};
  engine::Vector3 mouseOriginX{0, 0, 0}, mouseOffsetX{0, 0, 0}, pos{0, 0, 0};
  bool isScaling = false;

  int hatPerTotal = 0, petPerTotal = 0;
  std::vector<int> hatPerArray, petPerArray;
  bool hatScrolling = false, petScrolling = false, touching = false;
  bool resultIsHat = false;
  int resultID = -1;
  int resultCredit = -1;
  engine::Vector2 hatOverCredit{600, 1201}, petOverCredit{800, 1601};
  engine::Ref<engine::GameObject> resultObjModel;
  // The marks of the hat and pet lines; the desktop's font bakes their arrow.
  static inline const std::string pluse = "+ ", perString = "%", perDownString = "% ↓", slash = " / ",
                                  question = "?";
  int numberOne = 1;

  void Start() override;
  void OnDestroy() override;

  void ShowScrollWindow(int page);
  void CloseScrollWindow();
  void ChangeCurrentHatIndex(int index, bool isForce);
  void ChangeCurrentPetIndex(int index, bool isForce);
  void ClickToSelectModel();
  void RenewalHatBuyButton();
  void RenewalPetBuyButton();
  void ReadyBuyHat();
  void ReadyBuyPet();
  void ShowResult();
  void CloseResult();
  void RenewalAllList();

  // A draw is under way: from the machine's start until its result is closed. The
  // window does not close meanwhile, so the prize and the hidden parts are not lost.
  bool IsDrawing() const { return drawing_; }

  // The hat and pet tables (empty without the run's table holder).
  static const std::vector<Hat>& Hats();
  static const std::vector<Pet>& Pets();

  // The carousel (ScrollModelCarousel.cpp).
  void CreateHatList();
  void CreatePetList();
  engine::Routine UpdateHatScroll();
  engine::Routine UpdatePetScroll();
  bool OnSwipePanel() const;
  bool OnTouchSwipePanel() const;

  // What a draw and the stored lists come to, apart from the scene
  // (ScrollModelDraw.cpp).
  // The owned flags of a table of `length` rows from a stored text: "null",
  // anything that is not the list form, and rows past a short list are unowned;
  // elements past the table are ignored; a flag is 1 or 0.
  static std::vector<int> ReadOwnedList(const std::string& stored, size_t length);
  // The draw's suffix sums: entry k is the weight of rows k to the last; rows
  // that `skip` names add nothing and hold 0. The total is entry 0's sum.
  static std::vector<int> SuffixWeights(const std::vector<int>& weights, const std::vector<bool>& skip, int& total);
  // The row a drawn number wins: from the last row down, the first whose sum is
  // at least `a`; row 0 if none is.
  static int WinningRow(const std::vector<int>& perArray, int a);
  // The unowned row nearest below `row`, else above it, passing over rows `skip`
  // names; nullopt for none.
  static std::optional<int> NearestUnowned(const std::vector<int>& isOpen, const std::vector<bool>& skip, int row);
  // The row parent's x for a drag, kept between the last entry and the first.
  static float ClampRowX(float x, int entries, float spacing);
  // The entry at the centre for a row parent standing at world x.
  static int CentreEntry(float worldX, float spacing, int entries);

 private:
  void LeavePage();
  void PlaceRow(bool hat);
  void UnlockHatModel(int entry);
  void UnlockPetModel(int entry);
  void Draw(bool hat);
  void ActionMachine();
  void SetButtonColors(const engine::Ref<engine::Image>& button, const engine::Ref<engine::Image>& icon,
                       const engine::Ref<engine::Text>& text, bool full, bool affordable);
  engine::Routine Scroll(bool hat);
  void StopScroll(bool hat);
  bool OverSwipePanel(engine::Vector3 screen) const;
  LobbyManager* Lobby() const;
  LobbySoundMngr* Sound() const;
  void SetMusicVolume(float volume);
  static void Paint(ScrollModel* model, const engine::MaterialPtr& material);
  // An owned pet's material by its row's MTLIndex; nullptr gives the model its own.
  engine::MaterialPtr OwnedPetMaterial(size_t row) const;

  bool drawing_ = false;
};

}  // namespace dv
