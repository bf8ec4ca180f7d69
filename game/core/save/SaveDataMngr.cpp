/*
 * Loads the slot records from their files at the start, keeps them in memory and writes one back
 * when asked. Awake has to take the key string before LoadDataAll, because LoadSlot and WriteSlot
 * both stop without it. On the way in, a file's first line is deciphered and parsed over the
 * record; on the way out, the record becomes JSON, is enciphered and replaces the file.
 */
#include "game/core/save/SaveDataMngr.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/core/save/SecretPlayerPrefs.h"

namespace dv {

void SaveDataMngr::Awake() {
  // A second store leaves here before it reads a file, so the first one's records stay in use.
  if (!BindRunInstance(instance)) return;
  SAVEDATA_ENCRYPT_KEY = engine::Settings::GetString(kEncryptKeySetting);
  LoadDataAll();
}

bool SaveDataMngr::KeyAvailable(std::string_view what) const {
  if (!SAVEDATA_ENCRYPT_KEY.empty()) return true;
  engine::Log::Error(std::string("save store: the setting ") + kEncryptKeySetting + " is missing; " +
                     std::string(what));
  return false;
}

std::string SaveDataMngr::SlotFileName(int index) { return "DVSave" + std::to_string(index) + ".txt"; }

void SaveDataMngr::LoadDataAll() {
  for (int i = 0; i < kLevelSlotCount; ++i) {
    // The record is added before its file is read, so a slot that fails to load still takes its
    // place and element i stays level i. The list has to be empty when this loop starts.
    SaveDataList.emplace_back();
    LoadSlot(SlotFileName(i), SaveDataList.back());
  }
  LoadSlot(kCustomFileName, customSaveData);
}

// Anything short of a whole slot leaves the record as it was: new, not saved.
void SaveDataMngr::LoadSlot(const std::string& fileName, dv::SaveData& record) const {
  std::optional<std::string> line = ReadStringFromFile(fileName);
  // A missing or empty file is simply an unused slot and gives no message.
  if (!line || line->empty()) return;
  // Has to come before the deciphering: without the key string a good file would not decipher and
  // would be moved aside as damaged.
  if (!KeyAvailable("the slot file " + fileName + " is not read")) return;
  std::optional<std::string> json = GetSecretString(*line);
  if (!json || !engine::FromJsonOverwrite(*json, record)) {
    // The next save of this slot would replace the file: keep it aside, it may be
    // a good game written under another key.
    const std::optional<std::filesystem::path> movedTo =
        engine::MoveDamagedAside(PathForDocumentsFile(fileName));
    engine::Log::Warning("save store: " + fileName + " does not read as a slot; the slot is empty" +
                         (movedTo ? "; the file is kept as " + movedTo->filename().string() : std::string()));
  }
}

bool SaveDataMngr::WriteSlot(const dv::SaveData& record, const std::string& fileName) const {
  if (!KeyAvailable("the slot file " + fileName + " is not written")) return false;
  return WriteStringToFile(SetSecretString(engine::ToJson(record)), fileName);
}

bool SaveDataMngr::SaveData(int index) {
  if (index < 0 || static_cast<size_t>(index) >= SaveDataList.size()) {
    engine::Log::Warning("save store: there is no level slot " + std::to_string(index));
    return false;
  }
  return WriteSlot(SaveDataList[static_cast<size_t>(index)], SlotFileName(index));
}

bool SaveDataMngr::SaveCustomData() { return WriteSlot(customSaveData, kCustomFileName); }

void SaveDataMngr::RemoveData(int index) {
  if (index < 0 || static_cast<size_t>(index) >= SaveDataList.size()) {
    engine::Log::Warning("save store: there is no level slot " + std::to_string(index));
    return;
  }
  // The record is emptied in memory first, so what gets written is an empty slot; the file is not
  // deleted.
  SaveDataList[static_cast<size_t>(index)].Remove();
  SaveData(index);
}

void SaveDataMngr::RemoveCustomData() {
  customSaveData.Remove();
  SaveCustomData();
}

std::string SaveDataMngr::SetSecretString(std::string_view value) const {
  return SecretPlayerPrefs::Encipher(SAVEDATA_ENCRYPT_KEY, value);
}

std::optional<std::string> SaveDataMngr::GetSecretString(std::string_view defValue) const {
  if (defValue.empty()) return std::nullopt;
  return SecretPlayerPrefs::Decipher(SAVEDATA_ENCRYPT_KEY, defValue);
}

// Written beside the old file and renamed over it, so a failed write leaves the
// last good save whole instead of an empty or cut-short file.
bool SaveDataMngr::WriteStringToFile(std::string_view str, std::string_view fileName) {
  std::string line(str);
  // ReadStringFromFile takes only the first line back, so the enciphered text must not contain a
  // line break of its own.
  line += '\n';
  return engine::WriteTextAtomic(PathForDocumentsFile(fileName), line);
}

std::optional<std::string> SaveDataMngr::ReadStringFromFile(std::string_view fileName) {
  return engine::ReadFirstLine(PathForDocumentsFile(fileName));
}

std::filesystem::path SaveDataMngr::PathForDocumentsFile(std::string_view fileName) {
  return engine::PersistentDataPath() / fileName;
}

}  // namespace dv
