#pragma once
// The custom-game window: a map and fifteen settings the player chooses, a new
// custom game for 200 credits or an advertisement, and the single custom save
// continued for 150 credits or an advertisement, without a cool-down. It keeps the
// shown setting in `customData`, stores it as the last custom setting when a new
// custom game starts, and hands over to the game through the stored preferences.
// On the lobby's object tagged "DropItemMngr"; rebuilt with every lobby visit.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/CustomSaveData.h"

namespace dv {

class CustomSlot;
class LobbySoundMngr;

class CustomModeSettingMngr : public engine::Behaviour {
 public:
  static constexpr int kRowCount = 15;

  CustomSaveData customData{};
  std::vector<CustomSlot*> CustomSlotList;
  engine::Ref<engine::GameObject> SlotsParentObj;
  bool firstSet = false;
  bool customModeSaved = false;

  // The continue panel.
  engine::Ref<engine::GameObject> continueInfoGroup;
  engine::Ref<engine::Image> saveImage_Map, saveImage_Actor;
  engine::Ref<engine::Text> saveText_day, saveText_Time, saveText_Coin;
  // The new-game buttons (credits, then advertisement) and the continue buttons.
  engine::Ref<engine::Image> startBtnImage;
  engine::Ref<engine::Text> startBtnText;
  engine::Ref<engine::Image> startBtnCreditIcon;
  engine::Ref<engine::Text> startBtnCreditText;
  engine::Ref<engine::Image> startAdBtnImage, startAdBtnIcon;
  engine::Ref<engine::Image> loadBtnImage;
  engine::Ref<engine::Text> loadBtnText;
  engine::Ref<engine::Image> loadBtnCreditIcon;
  engine::Ref<engine::Text> loadBtnCreditText;
  engine::Ref<engine::Image> loadAdBtnImage, loadAdBtnIcon;

  engine::Ref<engine::Text> failAdText;
  engine::Ref<engine::GameObject> blackScreen;
  bool useCurHatPet = false;
  engine::Ref<engine::GameObject> checkIcon;
  int newCreditAmount = 200;
  int loadCreditAmount = 150;

  // The map block.
  bool openedSelectMap = true;
  engine::Ref<engine::GameObject> LockMapIcon, LockArea;
  engine::Ref<engine::Image> mapBlockImage;
  engine::Ref<engine::Animator> mapBlockAni;
  std::vector<engine::SpritePtr> mapBlockSpriteList;

  std::vector<engine::SpritePtr> zombieSpriteList;
  engine::Color warningColor{1.0f, 0.3f, 0.25f};
  engine::Ref<engine::Text> warningText;

  // The row words, from the language table; the sliders' format.
  std::string str_Default, str_None, str_VeryShort, str_Short, str_Long, str_VeryLong, str_Less, str_Little, str_More,
      str_Lots;
  std::string str_Yes = "YES", str_No = "NO", N0 = "N0";

  LobbySoundMngr* soundMngr = nullptr;

  void Start() override;

  void ArrowClickMapBlock(bool right);
  void ArrowClick(int index, bool right);
  void SetDayTime(int step);
  void SetNightTime(int step);
  void SetNaturalPer(int step);
  void SetRockPer(int step);
  void SetMeteorAmount(int step);
  void SetWhiteAntsPer(int step);
  void SetRainingTime(int step);
  void SetRainNextTimee(int step);
  void SetAnimalAmount(int step);
  void SetZombieDifficulty(int step);
  void SetCaveMobAmount(int step);
  void SetZombiePowerUP();
  void SliderChangeValue(int index, float value);

  void RenewalMapBlockUI();
  void RenewalAllUI();
  void ChangeStringList();
  void ButtonClick_Reset();
  void ButtonClick_LastSetting();

  void Confirm_CustomNewGame();
  void CustomNewGame();
  void ConfirmAd_CustomNew();
  void ShowAd_CustomNew();
  void SuccessAd_CustomNew();
  void FailAd_CustomNew();
  void RealCustomNewGame();
  void Confirm_CustomLoad();
  void CustomLoad();
  void ShowAd_CustomLoad();
  void SuccessAd_CustomLoad();
  void FailAd_CustomLoad();
  void SkipAd();
  void UseCurHatPetInGame();

  // The stored last setting, its map and steps brought into range; none while
  // nothing readable is stored.
  static std::optional<CustomSaveData> ReadLastSetting();
  // A factor to two decimals: x 100 made whole (a half to the even one), x 0.01.
  static float TwoDecimals(float factor);

 private:
  void RenewalWarning();
  void StepRow(int row, int& field, int step);
  bool SaveHoldsGame() const;
  bool CustomSaveContinues() const;
  void StoreContinue();
  void ShowFailAdText(bool shown);
  bool AdPlaying() const;
};

}  // namespace dv
