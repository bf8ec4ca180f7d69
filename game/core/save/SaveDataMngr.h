#pragma once
// The save store: the five level slots and the custom slot, read from their
// files once when the store is created and kept in memory for the whole run;
// afterwards one slot's file is written when asked. Created once in the front
// end and kept across scene loads; a later twin destroys itself.
//
// A slot file is one line: the slot's JSON, TripleDES-enciphered under the
// setting "saveData.encryptKey" and written as Base64. Without that setting no
// slot is read and none is written, so files made under the real key survive.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/save/SaveData.h"

namespace dv {

class SaveDataMngr : public engine::Behaviour {
 public:
  static inline SaveDataMngr* instance = nullptr;

  static constexpr int kLevelSlotCount = 5;
  static constexpr const char* kEncryptKeySetting = "saveData.encryptKey";
  // What the game's save shows when SaveData or SaveCustomData answers false;
  // the store itself never reports to the player.
  static constexpr const char* kNotSavedMessage = "Not saved, File storage error!";
  static constexpr float kNotSavedMessageWidth = 50;

  // Element i is the slot of level i.
  std::vector<dv::SaveData> SaveDataList;
  dv::SaveData customSaveData;
  std::string SAVEDATA_ENCRYPT_KEY;

  void Awake() override;

  void LoadDataAll();
  // False for a failed write and for an index that is not a level slot.
  bool SaveData(int index);
  bool SaveCustomData();
  void RemoveData(int index);
  void RemoveCustomData();

  std::string SetSecretString(std::string_view value) const;
  // The deciphered text of `defValue` (the text to read); none for the empty
  // text and for text that does not decipher.
  std::optional<std::string> GetSecretString(std::string_view defValue) const;

  static bool WriteStringToFile(std::string_view str, std::string_view fileName);
  static std::optional<std::string> ReadStringFromFile(std::string_view fileName);
  static std::filesystem::path PathForDocumentsFile(std::string_view fileName);

  static std::string SlotFileName(int index);
  static constexpr const char* kCustomFileName = "DVCustom0.txt";

 private:
  bool KeyAvailable(std::string_view what) const;
  void LoadSlot(const std::string& fileName, dv::SaveData& record) const;
  bool WriteSlot(const dv::SaveData& record, const std::string& fileName) const;
};

}  // namespace dv
