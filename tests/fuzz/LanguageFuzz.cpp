// The language table: the file's text form. A table that parses is put into the
// run's holder and the game starts in one of the eleven languages, so every pass
// that puts a language into the tables reads it.
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/localisation/GlobalLanguage.h"
#include "game/scenes/Scenes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  dv::RegisterScenes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int language = data[0] % 12;  // 11: outside the table's columns
  dv::GlobalLanguage::ParseError error;
  std::optional<dv::GlobalLanguage> table = dv::GlobalLanguage::Parse(dvfuzz::Text(data + 1, size - 1), error);
  if (!table) {
    if (error.message.empty()) dvfuzz::Broken("a refused table gave no reason");
    return 0;
  }
  for (size_t sheet = 0; sheet < table->sheets.size(); ++sheet)
    for (size_t row = 0; row < table->sheets[sheet].list.size(); ++row)
      if (table->Row(static_cast<int>(sheet), static_cast<int>(row)) != &table->sheets[sheet].list[row])
        dvfuzz::Broken("a row is not found where it stands");

  dvfuzz::HoldLanguage(std::make_shared<const dv::GlobalLanguage>(std::move(*table)));
  engine::PlayerPrefs::SetInt("Language", language);
  engine::PlayerPrefs::SetInt("LoadLevel", 0);
  engine::PlayerPrefs::SetInt("BGLevel", 0);
  dv::StartGame(0);
  engine::FrameLoop::StepFrames(2, 0.25f);
  dvfuzz::FreshMachine();
  return 0;
}
