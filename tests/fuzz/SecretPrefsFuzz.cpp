// Enciphered preference values: entries of the game's own names hold what the
// fuzzer gives, either as the stored text itself (a tampered or damaged store) or
// enciphered here (so the fuzzer reaches the readers of the values). Then the
// game reads them the ways it does: the cloud record's gathering, the score
// reader, the owned-list reader, and a new game of each kind starting and playing.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/save/CloudSaveData.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/JsonHelper.h"
#include "game/scenes/Scenes.h"

namespace {

std::vector<std::string> names;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  dv::RegisterScenes();
  using namespace dv::SecretPrefsKey;
  names = {RubyAmount, CreditAmount, AccrueTotalCoin, HatIsOpenList, PetIsOpenList, LastCustomSetting, ClearEasyMode};
  for (int i = 0; i < 7; ++i) names.push_back(ActorLocked + std::to_string(i));
  for (int i = 0; i < 5; ++i) names.push_back(BGLocked + std::to_string(i));
  for (int i = 0; i < 5; ++i) names.push_back(LevelDay + std::to_string(i));
  for (int i = 0; i < 5; ++i) names.push_back(LevelTime + std::to_string(i));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int loadLevel = input.ConsumeIntegralInRange(0, 2);  // new normal, continued normal, new custom
  const int level = input.ConsumeBool() ? 4 : 0;  // the small fields (Easy, Forest), so a game starts quickest
  while (input.remaining_bytes() > 0) {
    const std::string& name = names[input.ConsumeIntegralInRange<size_t>(0, names.size() - 1)];
    const bool stored = input.ConsumeBool();
    const std::string value = input.ConsumeRandomLengthString(512);
    if (stored) {
      engine::PlayerPrefs::SetString(dv::SecretPlayerPrefs::StoredKey(name), value);
    } else {
      dv::SecretPlayerPrefs::SetString(name, value);
    }
  }

  dv::CloudSaveData record;
  record.UpdateData();
  for (const std::string& name : names) {
    const std::string text = dv::SecretPlayerPrefs::GetString(name, "null");
    (void)dv::JsonHelper::FromJson(text);
    (void)dv::SecretPlayerPrefs::GetScore(dv::SecretPlayerPrefs::SetScore(static_cast<int>(text.size())));
    (void)dv::SecretPlayerPrefs::GetScore(engine::PlayerPrefs::GetString(dv::SecretPlayerPrefs::StoredKey(name)));
  }

  engine::PlayerPrefs::SetInt("LoadLevel", loadLevel);
  engine::PlayerPrefs::SetInt("BGLevel", level);
  dvfuzz::HoldLanguage();
  dv::StartGame(level);
  engine::FrameLoop::StepFrames(4, 0.25f);
  dvfuzz::FreshMachine();
  return 0;
}
