/*
 * Lets the player shape a custom game and start it, or continue the saved one, by paying credits
 * or watching an advertisement. The arrows and sliders edit customData, which the Renewal methods
 * draw and RealCustomNewGame stores as the last setting before the scene changes. A credit start
 * is checked, charged and then run; an advertisement start raises the black screen and goes on
 * from the callbacks registered in Start. Both ways refuse to begin while an advertisement is
 * playing, and both end in the same stored preferences for the next scene.
 */
#include "game/frontend/CustomModeSettingMngr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/json/Json.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/core/SceneIndex.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/ActorDatabase.h"
#include "game/frontend/CustomSlot.h"
#include "game/frontend/LevelSlot.h"
#include "game/frontend/LoadLevelWindow.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/interface/ScreenFade.h"
#include "game/localisation/Language.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

// Map indexes run from 0 to 3; a setting outside that is clamped, and a save outside it cannot be
// continued.
constexpr int kMapCount = 4;

// The five steps form a ring for the arrows: 4 + 1 gives 5 and becomes 0, 0 - 1 gives -1 and
// becomes 4.
int Wrap(int step) { return step < 0 ? 4 : step > 4 ? 0 : step; }
// For stored values, where wrapping would make no sense: a 7 becomes 4, the nearest step.
int ClampStep(int step) { return std::clamp(step, 0, 4); }

void Tint(const engine::Ref<engine::Image>& image, const engine::Color& color) {
  if (engine::Image* i = image.Get()) i->color = color;
}
void Tint(const engine::Ref<engine::Text>& text, const engine::Color& color) {
  if (engine::Text* t = text.Get()) t->color = color;
}
void SetText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.Get()) t->text = std::move(text);
}

// A word of the custom rows from sheet 0; the English word while the table lacks it.
std::string Word(int row, int language, const char* fallback) {
  const std::string* text = Language::Text(0, row, language);
  return text ? *text : std::string(fallback);
}

// Null while there is no save store; otherwise it points into the store itself, so it shows the
// save as it is now.
const SaveData* CustomSave() { return SaveDataMngr::instance ? &SaveDataMngr::instance->customSaveData : nullptr; }

void LoadLoadingScene() { engine::SceneManager::LoadScene(kLoadingScene); }

}  // namespace

// Answers nothing both when no setting was stored and when the text cannot be read, the second
// with a warning. The caller decides what that means: Start takes the default, the last-setting
// button plays the error sound.
std::optional<CustomSaveData> CustomModeSettingMngr::ReadLastSetting() {
  const std::string text = SecretPlayerPrefs::GetString(SecretPrefsKey::LastCustomSetting, "null");
  if (text == "null") return std::nullopt;
  std::optional<CustomSaveData> data = engine::FromJson<CustomSaveData>(text);
  if (!data) {
    engine::Log::Warning("custom game: the last custom setting does not read as one; the default is shown");
    return std::nullopt;
  }
  // The map and the steps index the window's pictures and words.
  data->mapIndex = std::clamp(data->mapIndex, 0, kMapCount - 1);
  // Goes through the addresses so that each step is corrected in place; a stored 9 becomes 4. The
  // slider factors index nothing and keep their stored values.
  for (int* step : {&data->dayTime, &data->nightTime, &data->naturalPer, &data->rockPer, &data->meteorAmount,
                    &data->whiteAntsPer, &data->rainingTime, &data->rainNextTime, &data->animalAmount,
                    &data->zombieDifficulty, &data->caveMobAmount})
    *step = ClampStep(*step);
  return data;
}

// Rounds to hundredths by way of a whole number: 0.756 becomes 75.6, then 76, then 0.76.
float CustomModeSettingMngr::TwoDecimals(float factor) {
  return static_cast<float>(engine::RoundToInt(factor * 100.0f)) * 0.01f;
}

// Without the advertisement service nothing counts as playing, so credit starts still work.
bool CustomModeSettingMngr::AdPlaying() const { return OvaroAdsScript::instance && OvaroAdsScript::instance->cfPlay; }

void CustomModeSettingMngr::Start() {
  soundMngr = engine::OnTagged<LobbySoundMngr>("SoundManager");
  if (!mapBlockAni && mapBlockImage) mapBlockAni = mapBlockImage->GetComponent<engine::Animator>();
  if (LobbyManager::instance) LobbyManager::instance->customModeMngr = this;

  // Has to be set before the rows are drawn further down, since they show what customData holds.
  customData = ReadLastSetting().value_or(CustomSaveData::DefaultSetting());

  CustomSlotList.clear();
  if (engine::GameObject* parent = SlotsParentObj.Get()) {
    const auto& children = parent->transform().children();
    // A row's number is its place among the children, and StepRow and RenewalAllUI find rows by
    // position, so the order in the scene must match the numbers in ArrowClick.
    for (size_t i = 0; i < children.size() && i < kRowCount; ++i) {
      auto* slot = children[i]->gameObject().GetComponent<CustomSlot>();
      if (!slot) continue;
      slot->FirstRun();
      slot->index = static_cast<int>(i);
      CustomSlotList.push_back(slot);
    }
  }

  const SaveData* save = CustomSave();
  // True only for a save that exists and lies on a known map, which lets the branch below use save
  // without a null test.
  customModeSaved = CustomSaveContinues();
  if (customModeSaved) {
    SetShown(continueInfoGroup, true);
    if (engine::Image* map = saveImage_Map.Get())
      if (static_cast<size_t>(save->levelIndex) < mapBlockSpriteList.size())
        map->sprite = mapBlockSpriteList[static_cast<size_t>(save->levelIndex)];
    if (engine::Image* actor = saveImage_Actor.Get(); actor && ActorDatabase::instance) {
      const Actor* row = ActorDatabase::instance->ActorAt(save->actorIndex);
      // A saved character that has no table row is shown with the icon of character 0.
      if (!row) row = ActorDatabase::instance->ActorAt(0);
      if (row) actor->sprite = row->actorIcon;
    }
    SetText(saveText_day, engine::FormatInt(save->dayCount));
    SetText(saveText_Coin, engine::FormatInt(save->totalCoin));
    SetText(saveText_Time, SurvivalTimeText(static_cast<int>(save->time)));
  } else {
    SetShown(continueInfoGroup, false);
    // The grey is a sign to the player and blocks nothing by itself; the load methods test
    // customModeSaved on their own.
    const engine::Color grey = LobbyManager::instance ? LobbyManager::instance->transColor : engine::Color{1, 1, 1, 0.35f};
    Tint(loadBtnImage, grey);
    Tint(loadBtnText, grey);
    Tint(loadBtnCreditIcon, grey);
    Tint(loadBtnCreditText, grey);
    Tint(loadAdBtnImage, grey);
    Tint(loadAdBtnIcon, grey);
  }

  RenewalMapBlockUI();
  // Also draws the rows, as it ends in RenewalAllUI, so no separate call is needed here.
  ChangeStringList();
  SetShown(checkIcon, false);
  // Set after the sliders have received their first values, so changes they report while being
  // filled neither play a sound nor write to customData.
  firstSet = true;

  // Each kind of advertisement gets its own success and failure action and a shared skip action.
  // They must be registered before ShowAd_CustomNew or ShowAd_CustomLoad asks for one.
  if (OvaroAdsScript* ads = OvaroAdsScript::instance) {
    ads->SetFeature(
        AdState::CustomNew, *this, [this] { SuccessAd_CustomNew(); }, [this] { FailAd_CustomNew(); },
        [this] { SkipAd(); });
    ads->SetFeature(
        AdState::CustomLoad, *this, [this] { SuccessAd_CustomLoad(); }, [this] { FailAd_CustomLoad(); },
        [this] { SkipAd(); });
  }
}

// A save the window can continue: a custom game on one of the four maps.
bool CustomModeSettingMngr::CustomSaveContinues() const {
  const SaveData* save = CustomSave();
  return save && save->saved && save->modeType == 1 && save->levelIndex >= 0 && save->levelIndex < kMapCount;
}

// Looser than CustomSaveContinues: a save that this window cannot continue still counts, so a new
// game goes through the removal message for it as well.
bool CustomModeSettingMngr::SaveHoldsGame() const {
  const SaveData* save = CustomSave();
  return save && save->saved;
}

void CustomModeSettingMngr::RenewalMapBlockUI() {
  const int map = std::clamp(customData.mapIndex, 0, kMapCount - 1);
  // Map 0 needs no entry. The others are open when their own entry holds exactly 1, so a missing,
  // damaged or different value leaves the map locked. The result is kept because the start methods
  // test it later.
  openedSelectMap =
      map == 0 ||
      ParseDecimalInt(SecretPlayerPrefs::GetString(SecretPrefsKey::BGLocked + engine::FormatInt(map), "0")).value_or(0) == 1;
  SetShown(LockMapIcon, !openedSelectMap);
  SetShown(LockArea, !openedSelectMap);
  const engine::Color face = openedSelectMap ? engine::Color::white
                             : LobbyManager::instance ? LobbyManager::instance->transColor
                                                      : engine::Color{1, 1, 1, 0.35f};
  Tint(startBtnImage, face);
  Tint(startBtnText, face);
  Tint(startBtnCreditIcon, face);
  Tint(startBtnCreditText, face);
  Tint(startAdBtnImage, face);
  Tint(startAdBtnIcon, face);
  if (engine::Image* picture = mapBlockImage.Get(); picture && static_cast<size_t>(map) < mapBlockSpriteList.size())
    picture->sprite = mapBlockSpriteList[static_cast<size_t>(map)];
}

void CustomModeSettingMngr::ArrowClickMapBlock(bool right) {
  if (soundMngr) soundMngr->ButtonDownSound();
  customData.mapIndex += right ? 1 : -1;
  // The maps form a ring of their own: right from 3 gives 4 and becomes 0, left from 0 gives -1
  // and becomes 3.
  if (customData.mapIndex > kMapCount - 1) customData.mapIndex = 0;
  if (customData.mapIndex < 0) customData.mapIndex = kMapCount - 1;
  RenewalMapBlockUI();
  if (engine::Animator* a = mapBlockAni.Get()) a->SetTrigger("Boing");
}

// field refers to a member of customData, so the setting itself changes and the row then shows the
// new step. The setting changes even when the row is missing from the window.
void CustomModeSettingMngr::StepRow(int row, int& field, int step) {
  field = Wrap(field + step);
  if (row >= 0 && static_cast<size_t>(row) < CustomSlotList.size()) CustomSlotList[static_cast<size_t>(row)]->RenewalUI(field);
}

void CustomModeSettingMngr::SetDayTime(int step) { StepRow(0, customData.dayTime, step); }
void CustomModeSettingMngr::SetNightTime(int step) { StepRow(1, customData.nightTime, step); }
void CustomModeSettingMngr::SetNaturalPer(int step) { StepRow(2, customData.naturalPer, step); }
void CustomModeSettingMngr::SetRockPer(int step) { StepRow(3, customData.rockPer, step); }
void CustomModeSettingMngr::SetMeteorAmount(int step) { StepRow(4, customData.meteorAmount, step); }
void CustomModeSettingMngr::SetWhiteAntsPer(int step) { StepRow(5, customData.whiteAntsPer, step); }
void CustomModeSettingMngr::SetRainingTime(int step) { StepRow(6, customData.rainingTime, step); }
void CustomModeSettingMngr::SetRainNextTimee(int step) { StepRow(7, customData.rainNextTime, step); }
// The row numbers jump from 7 to 11 because rows 8 to 10 are the heat, hunger and water sliders;
// row 13 is the on-off switch below.
void CustomModeSettingMngr::SetAnimalAmount(int step) { StepRow(11, customData.animalAmount, step); }
void CustomModeSettingMngr::SetZombieDifficulty(int step) { StepRow(12, customData.zombieDifficulty, step); }
void CustomModeSettingMngr::SetCaveMobAmount(int step) { StepRow(14, customData.caveMobAmount, step); }

void CustomModeSettingMngr::SetZombiePowerUP() {
  customData.zombiePowerUP = !customData.zombiePowerUP;
  if (CustomSlotList.size() > 13) CustomSlotList[13]->RenewalUI(customData.zombiePowerUP);
}

void CustomModeSettingMngr::ArrowClick(int index, bool right) {
  if (soundMngr) soundMngr->ButtonDownSound();
  const int step = right ? 1 : -1;
  switch (index) {
    case 0: SetDayTime(step); break;
    case 1: SetNightTime(step); break;
    case 2: SetNaturalPer(step); break;
    case 3: SetRockPer(step); break;
    case 4: SetMeteorAmount(step); break;
    case 5: SetWhiteAntsPer(step); break;
    case 6: SetRainingTime(step); break;
    case 7: SetRainNextTimee(step); break;
    case 11: SetAnimalAmount(step); break;
    case 12: SetZombieDifficulty(step); break;
    // A switch has two states, so both arrows do the same and the direction is not used.
    case 13: SetZombiePowerUP(); break;
    case 14: SetCaveMobAmount(step); break;
    default: break;  // the sliders
  }
  RenewalWarning();
}

void CustomModeSettingMngr::RenewalWarning() {
  // Steps end at 4, so the warning appears when at least one of these three stands on its highest
  // step.
  const bool warn = customData.naturalPer > 3 || customData.animalAmount > 3 || customData.caveMobAmount > 3;
  if (engine::Text* text = warningText.Get()) text->SetEnabled(warn);
}

void CustomModeSettingMngr::SliderChangeValue(int index, float value) {
  if (!firstSet) return;
  if (soundMngr) soundMngr->SnapSound();
  // The value is kept as the slider gives it; rounding waits until RealCustomNewGame.
  if (index == 8) customData.deductHeat = value;
  else if (index == 9) customData.deductHunger = value;
  else if (index == 10) customData.deductWater = value;
}

void CustomModeSettingMngr::RenewalAllUI() {
  // Laid out by row number. The zeros at 8 to 10 and at 13 are fillers, as the loop below draws
  // those rows from other values.
  const int steps[kRowCount] = {customData.dayTime,      customData.nightTime,  customData.naturalPer,
                                customData.rockPer,      customData.meteorAmount, customData.whiteAntsPer,
                                customData.rainingTime,  customData.rainNextTime, 0,
                                0,                       0,                       customData.animalAmount,
                                customData.zombieDifficulty, 0,                   customData.caveMobAmount};
  const float factors[3] = {customData.deductHeat, customData.deductHunger, customData.deductWater};
  for (size_t i = 0; i < CustomSlotList.size(); ++i) {
    CustomSlot* slot = CustomSlotList[i];
    // Row 8 takes factor 0, the heat, and row 10 takes factor 2, the water.
    if (i >= 8 && i <= 10) slot->FirstSetSlider(factors[i - 8]);
    else if (i == 13) slot->RenewalUI(customData.zombiePowerUP);
    else slot->RenewalUI(steps[i]);
  }
  RenewalWarning();
}

void CustomModeSettingMngr::ChangeStringList() {
  const int language = LobbyManager::instance ? LobbyManager::instance->languageIndex : 0;
  str_Default = Word(221, language, "Default");
  str_None = Word(222, language, "None");
  str_VeryShort = Word(223, language, "Very Short");
  str_Short = Word(224, language, "Short");
  str_Long = Word(225, language, "Long");
  str_VeryLong = Word(226, language, "Very Long");
  str_Less = Word(227, language, "Very Few");
  str_Little = Word(228, language, "Few");
  str_More = Word(229, language, "Many");
  str_Lots = Word(230, language, "Lots");
  // The text already on screen is the fallback here, so a word missing from the table leaves the
  // warning as it was.
  if (engine::Text* text = warningText.Get()) text->text = Word(231, language, text->text.c_str());
  // Comes last so that the rows are drawn again after the words have changed.
  RenewalAllUI();
}

void CustomModeSettingMngr::ButtonClick_Reset() {
  if (soundMngr) soundMngr->ButtonDownSound();
  // Resets the setting being edited; the stored last setting stays as it is until a new game
  // starts.
  customData = CustomSaveData::DefaultSetting();
  RenewalMapBlockUI();
  RenewalAllUI();
}

void CustomModeSettingMngr::ButtonClick_LastSetting() {
  std::optional<CustomSaveData> last = ReadLastSetting();
  // With nothing to bring back, the setting being edited is left alone.
  if (!last) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  if (soundMngr) soundMngr->ButtonDownSound();
  customData = *last;
  RenewalMapBlockUI();
  RenewalAllUI();
}

void CustomModeSettingMngr::Confirm_CustomNewGame() {
  LobbyManager* lobby = LobbyManager::instance;
  // While an advertisement of this window is open a credit start would be a
  // second start, and a second charge.
  if (!openedSelectMap || AdPlaying() || !lobby) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  // The credits are tested before the question about the save, so a player who cannot pay is not
  // asked to give it up.
  if (lobby->secretCredit.GetInt() < newCreditAmount) {
    lobby->ShowSellCreditMessage(true);
  } else if (SaveHoldsGame()) {
    // The number tells the message which start is waiting: 1 for this credit start, 2 for the
    // advertisement start, 0 for the normal game of ChoiceLevelWindow.
    lobby->OnSaveRemoveMessage(1);
  } else {
    CustomNewGame();
  }
}

void CustomModeSettingMngr::CustomNewGame() {
  LobbyManager* lobby = LobbyManager::instance;
  // Tested again because this can run after the removal message, and by then the credits may have
  // changed or an advertisement may have opened.
  if (!lobby || AdPlaying() || lobby->secretCredit.GetInt() < newCreditAmount) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  if (soundMngr) soundMngr->ButtonDownSound();
  lobby->SetCreditMoney(-newCreditAmount, false);
  if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent("UseCredit_CustomGame_New");
  RealCustomNewGame();
}

void CustomModeSettingMngr::ConfirmAd_CustomNew() {
  if (!openedSelectMap) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  // No credits are tested on this way, as the advertisement takes the place of the price.
  if (SaveHoldsGame()) {
    if (LobbyManager::instance) LobbyManager::instance->OnSaveRemoveMessage(2);
  } else {
    ShowAd_CustomNew();
  }
}

void CustomModeSettingMngr::ShowFailAdText(bool shown) {
  if (engine::Text* text = failAdText.Get()) text->SetEnabled(shown);
}

void CustomModeSettingMngr::ShowAd_CustomNew() {
  // Clears the failure text of an earlier try before anything else, so it does not stand beside a
  // new attempt.
  ShowFailAdText(false);
  if (!openedSelectMap || AdPlaying() || !OvaroAdsScript::instance) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  // Raised before the advertisement is asked for. The failure and skip actions take it down again;
  // after a success it stays up while the scene changes.
  SetShown(blackScreen, true);
  OvaroAdsScript::instance->CallShowAd(AdState::CustomNew);
}

// Joins the credit way at its last step, so the same setting is stored but nothing is charged.
void CustomModeSettingMngr::SuccessAd_CustomNew() { RealCustomNewGame(); }

void CustomModeSettingMngr::FailAd_CustomNew() {
  ShowFailAdText(true);
  SetShown(blackScreen, false);
  if (soundMngr) soundMngr->ErrorSound();
}

void CustomModeSettingMngr::RealCustomNewGame() {
  // Rounded before the setting is written, so the stored text and the next visit to this window
  // hold the same hundredths.
  customData.deductHeat = TwoDecimals(customData.deductHeat);
  customData.deductHunger = TwoDecimals(customData.deductHunger);
  customData.deductWater = TwoDecimals(customData.deductWater);
  SecretPlayerPrefs::SetString(SecretPrefsKey::LastCustomSetting, engine::ToJson(customData));
  engine::PlayerPrefs::SetInt("LoadLevel", 2);
  // The map goes into the preferences by itself as well as inside the stored setting.
  engine::PlayerPrefs::SetInt("BGLevel", customData.mapIndex);
  FadeInOut* fader = LobbyManager::instance ? LobbyManager::instance->fadeInOut : nullptr;
  StartRoutine(CoverScreen(fader, LoadLoadingScene));
}

void CustomModeSettingMngr::Confirm_CustomLoad() {
  LobbyManager* lobby = LobbyManager::instance;
  const SaveData* save = CustomSave();
  // customModeSaved dates from Start, so the save itself is looked at again before any credits are
  // taken.
  if (!customModeSaved || !save || save->modeType != 1 || AdPlaying() || !lobby) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  if (lobby->secretCredit.GetInt() < loadCreditAmount) {
    lobby->ShowSellCreditMessage(true);
    return;
  }
  if (soundMngr) soundMngr->ButtonDownSound();
  lobby->SetCreditMoney(-loadCreditAmount, false);
  if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent("UseCredit_CustomGame_Load");
  CustomLoad();
}

// Shared by the credit and advertisement ways of continuing. The map comes from the save and not
// from customData, which may show another map by now.
void CustomModeSettingMngr::StoreContinue() {
  const SaveData* save = CustomSave();
  engine::PlayerPrefs::SetInt("LoadLevel", 3);
  engine::PlayerPrefs::SetInt("BGLevel", save ? save->levelIndex : 0);
  engine::PlayerPrefs::SetInt(LoadLevelWindow::kUseCurHatPetKey, useCurHatPet ? 1 : 0);
}

// Charges nothing itself; Confirm_CustomLoad has taken the credits before calling it.
void CustomModeSettingMngr::CustomLoad() {
  StoreContinue();
  FadeInOut* fader = LobbyManager::instance ? LobbyManager::instance->fadeInOut : nullptr;
  StartRoutine(CoverScreen(fader, LoadLoadingScene));
}

void CustomModeSettingMngr::ShowAd_CustomLoad() {
  ShowFailAdText(false);
  // Refused without a save to continue, so no advertisement is shown that could lead nowhere.
  if (!customModeSaved || AdPlaying() || !OvaroAdsScript::instance) {
    if (soundMngr) soundMngr->ErrorSound();
    return;
  }
  SetShown(blackScreen, true);
  OvaroAdsScript::instance->CallShowAd(AdState::CustomLoad);
}

void CustomModeSettingMngr::SuccessAd_CustomLoad() {
  StoreContinue();
  // Loads at once without CoverScreen, as the black screen from ShowAd_CustomLoad is still up.
  engine::SceneManager::LoadScene(kLoadingScene);
}

void CustomModeSettingMngr::FailAd_CustomLoad() {
  ShowFailAdText(true);
  SetShown(blackScreen, false);
  if (soundMngr) soundMngr->ErrorSound();
}

// Serves both kinds of advertisement. Skipping returns to the window without the failure text or
// the error sound.
void CustomModeSettingMngr::SkipAd() { SetShown(blackScreen, false); }

void CustomModeSettingMngr::UseCurHatPetInGame() {
  // Changes the flag in memory only; StoreContinue writes it to the preferences when the saved
  // game is continued.
  useCurHatPet = !useCurHatPet;
  SetShown(checkIcon, useCurHatPet);
  if (soundMngr) soundMngr->SnapSound();
}

}  // namespace dv
