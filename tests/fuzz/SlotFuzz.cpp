// Save slot files. The first byte chooses what the rest is: the slot file's bytes
// as they lie on the disk (what a damaged file or a cut-short write leaves), or the
// slot's JSON, enciphered here so that the fuzzer reaches the record's readers.
// The input lands in one slot beside good ones; the store must load every good
// slot unchanged, a slot it accepts must save and load back the same, and a saved
// game in it must start and play.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/json/Json.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr int kFuzzedLevel = 0;  // the Forest: the smallest field, so a game starts quickest
std::string goodJson;  // every other slot's record
std::string goodFile;  // and its file

dv::SaveData GoodRecord() {
  dv::SaveData record;
  record.startVersion = 1;
  record.modeType = 0;
  record.saved = true;
  record.levelIndex = 1;
  record.time = 900.5f;
  record.dayCount = 4;
  record.hp = 80;
  record.hunger = record.water = record.heat = 100;
  record.invenItems = {{1, 3, 0, 0}, {47, 1, 0, 50}};
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  dv::RegisterScenes();
  dv::SaveDataMngr& store = dvfuzz::FreshSaveStore();
  for (int i = 0; i < dv::SaveDataMngr::kLevelSlotCount; ++i) store.SaveDataList[static_cast<size_t>(i)] = GoodRecord();
  store.customSaveData = GoodRecord();
  for (int i = 0; i < dv::SaveDataMngr::kLevelSlotCount; ++i)
    if (!store.SaveData(i)) dvfuzz::Broken("cannot write the good slots");
  if (!store.SaveCustomData()) dvfuzz::Broken("cannot write the good slots");
  goodJson = engine::ToJson(GoodRecord());
  goodFile = *engine::ReadAllText(dv::SaveDataMngr::PathForDocumentsFile(dv::SaveDataMngr::kCustomFileName));
  engine::FrameLoop::ResetAll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool raw = data[0] & 1;
  const bool custom = data[0] & 2;  // the custom slot rather than a level's
  const std::string rest(dvfuzz::Text(data + 1, size - 1));
  const std::string fileName = custom ? dv::SaveDataMngr::kCustomFileName : dv::SaveDataMngr::SlotFileName(kFuzzedLevel);

  dv::SaveDataMngr& writer = dvfuzz::FreshSaveStore();
  const std::filesystem::path path = dv::SaveDataMngr::PathForDocumentsFile(fileName);
  const std::string written = raw ? rest : writer.SetSecretString(rest) + "\n";
  dvfuzz::WriteFile(path, written);

  dv::SaveDataMngr& store = dvfuzz::FreshSaveStore();
  // A file that does not read is kept aside whole, never replaced by the next save.
  std::filesystem::path aside = path;
  aside += ".damaged";
  if (std::filesystem::exists(aside)) {
    if (engine::ReadAllText(aside) != written) dvfuzz::Broken("the file kept aside is not the file as it was");
    std::filesystem::remove(aside);
  } else if (std::filesystem::exists(path) && engine::ReadAllText(path) != written) {
    dvfuzz::Broken("loading changed the slot file");
  }
  for (int i = 0; i < dv::SaveDataMngr::kLevelSlotCount; ++i)
    if ((custom || i != kFuzzedLevel) && engine::ToJson(store.SaveDataList[static_cast<size_t>(i)]) != goodJson)
      dvfuzz::Broken("a good slot was lost");
  if (!custom && engine::ToJson(store.customSaveData) != goodJson) dvfuzz::Broken("the good custom slot was lost");

  dv::SaveData& fuzzed = custom ? store.customSaveData : store.SaveDataList[kFuzzedLevel];
  const std::string read = engine::ToJson(fuzzed);
  if (!(custom ? store.SaveCustomData() : store.SaveData(kFuzzedLevel))) dvfuzz::Broken("the slot cannot be saved");
  dv::SaveDataMngr& again = dvfuzz::FreshSaveStore();
  if (engine::ToJson(custom ? again.customSaveData : again.SaveDataList[kFuzzedLevel]) != read)
    dvfuzz::Broken("the slot did not load back as it was saved");
  if (std::filesystem::exists(aside)) dvfuzz::Broken("the slot as saved was kept aside as damaged");

  // A game saved in the slot is continued as the lobby would, and plays a little.
  const bool saved = custom ? again.customSaveData.saved : again.SaveDataList[kFuzzedLevel].saved;
  if (saved) {
    const int level = kFuzzedLevel;
    engine::PlayerPrefs::SetInt("LoadLevel", custom ? 3 : 1);
    engine::PlayerPrefs::SetInt("BGLevel", level);
    dvfuzz::HoldLanguage();
    dv::StartGame(level);
    engine::FrameLoop::StepFrames(8, 0.25f);
  }
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::DeleteAll();
  dvfuzz::WriteFile(dv::SaveDataMngr::PathForDocumentsFile(fileName), goodFile);
  return 0;
}
