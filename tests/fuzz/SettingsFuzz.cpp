// The settings file: any bytes in the file $DELVESTEAD_SETTINGS names. Every
// getter answers without failing, and the stores keyed by the settings work or
// refuse: a slot saved under the key read back loads the same.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/json/Json.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"

namespace {
std::filesystem::path file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  file = dvfuzz::DataDir() / "settings.json";
  // The variable is set once because the path stays the same for the whole run and only the file's
  // contents change.
  setenv(engine::Settings::kOverrideVariable, file.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dvfuzz::WriteFile(file, dvfuzz::Text(data, size));
  // Has to follow the write, so that the getters answer from this input and not from settings read
  // for the one before.
  engine::Settings::Reset();
  // Each key is asked for as every type, whatever type the file gives it. The last two are the
  // empty key and a byte that is not valid UTF-8.
  for (const char* key : {"saveData.encryptKey", "secretPrefs.encryptKey", "gamesService.achievementIds",
                          "gamesService.leaderboardIds", "ads.networkAppIds", "analytics.appId", "links.helpSite",
                          "", "\xff"}) {
    (void)engine::Settings::Has(key);
    (void)engine::Settings::GetString(key, "default");
    (void)engine::Settings::GetInt(key, 7);
    (void)engine::Settings::GetFloat(key, 0.5);
    (void)engine::Settings::GetBool(key, true);
    (void)engine::Settings::GetStringList(key);
  }

  dv::SaveDataMngr& store = dvfuzz::FreshSaveStore();
  store.SaveDataList[0].dayCount = 9;
  store.SaveDataList[0].saved = true;
  const std::string saved = engine::ToJson(store.SaveDataList[0]);
  // A refused save passes, since the comparison runs only after SaveData succeeds. The second
  // store replaces the first, which is why the expected JSON was taken beforehand.
  if (store.SaveData(0) && engine::ToJson(dvfuzz::FreshSaveStore().SaveDataList[0]) != saved)
    dvfuzz::Broken("a slot saved under the settings' key did not load back");
  dv::SecretPlayerPrefs::SetString(dv::SecretPrefsKey::RubyAmount, "12");
  const std::string rubies = dv::SecretPlayerPrefs::GetString(dv::SecretPrefsKey::RubyAmount, "none");
  // "none" is the default given to GetString, so a value that could not be stored or read passes,
  // but altered text does not.
  if (rubies != "12" && rubies != "none") dvfuzz::Broken("an enciphered preference read back as " + rubies);

  std::error_code ec;
  // FreshMachine clears objects and preferences, not files, so the slot would otherwise reach the
  // next input, whose key may differ.
  std::filesystem::remove(dv::SaveDataMngr::PathForDocumentsFile(dv::SaveDataMngr::SlotFileName(0)), ec);
  dvfuzz::FreshMachine();
  return 0;
}
