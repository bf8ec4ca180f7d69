// The custom setting JSON: the last setting chosen in the lobby, kept enciphered in
// the preferences, scales a new custom game's constants; the custom slot's copy
// scales a continued one. Both start and play with whatever the text holds.
#include <string>

#include "FuzzSupport.h"
#include "engine/json/Json.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/scenes/Scenes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  dv::RegisterScenes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(dvfuzz::Text(data, size));
  dv::SecretPlayerPrefs::SetString(dv::SecretPrefsKey::LastCustomSetting, text);
  engine::PlayerPrefs::SetInt("LoadLevel", 2);
  engine::PlayerPrefs::SetInt("BGLevel", 0);  // the Forest: the smallest field, so a game starts quickest
  dvfuzz::HoldLanguage();
  dv::StartGame(0);
  engine::FrameLoop::StepFrames(4, 0.25f);

  // The same setting in a continued custom game's slot.
  if (std::optional<dv::CustomSaveData> setting = engine::FromJson<dv::CustomSaveData>(text)) {
    engine::FrameLoop::ResetAll();
    dvfuzz::HoldLanguage();
    dv::EnsureRunHolders();
    dv::SaveData& slot = dv::SaveDataMngr::instance->customSaveData;
    slot.saved = true;
    slot.modeType = 1;
    slot.hp = 100;
    slot.hunger = slot.water = slot.heat = 100;
    slot.customSetting = *setting;
    engine::PlayerPrefs::SetInt("LoadLevel", 3);
    dv::StartGame(0);
    engine::FrameLoop::StepFrames(4, 0.25f);
  }
  dvfuzz::FreshMachine();
  return 0;
}
