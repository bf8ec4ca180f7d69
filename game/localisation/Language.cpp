/*
 * Keeps one language table for the whole run and answers lookups by sheet and row number from it.
 * Awake fills GL through Load only where the scene left it empty, and Find and Text read it
 * through the static holder. Load always returns a table, so after a failed read the lookups find
 * no row instead of no table.
 */
#include "game/localisation/Language.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Assets.h"
#include "engine/storage/FileIO.h"

namespace dv {

void Language::Awake() {
  // The front-end scene loaded again makes a twin: the first holder and its table stay.
  if (BindRunInstance(instance) && !GL) GL = Load(AssetFile());
}

std::filesystem::path Language::AssetFile() { return engine::AssetsPath() / "language" / "language.tsv"; }

std::shared_ptr<const GlobalLanguage> Language::Load(const std::filesystem::path& path) {
  const std::optional<std::string> text = engine::ReadAllText(path);
  if (!text) {
    engine::Log::Error("Language table " + path.string() + ": the file cannot be read; serving an empty table");
    return std::make_shared<const GlobalLanguage>();
  }
  GlobalLanguage::ParseError error;
  std::optional<GlobalLanguage> table = GlobalLanguage::Parse(*text, error);
  if (!table) {
    // A line of 0 in this message means that the fault is not tied to one line.
    engine::Log::Error("Language table " + path.string() + ":" + std::to_string(error.line) + ": " + error.message +
                       "; serving an empty table");
    return std::make_shared<const GlobalLanguage>();
  }
  return std::make_shared<const GlobalLanguage>(std::move(*table));
}

const GlobalLanguage::Param* Language::Find(int sheet, int row) {
  if (!instance || !instance->GL) return nullptr;
  return instance->GL->Row(sheet, row);
}

const std::string* Language::Text(int sheet, int row, int index) {
  const GlobalLanguage::Param* param = Find(sheet, row);
  return param ? &param->ReturnString(index) : nullptr;
}

}  // namespace dv
