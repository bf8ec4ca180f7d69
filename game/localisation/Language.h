#pragma once
// The holder of the language table, kept for the whole run: the first holder
// created stays across scene loads, a later twin destroys its own object.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/localisation/GlobalLanguage.h"

namespace dv {

class Language : public engine::Behaviour {
 public:
  static inline Language* instance = nullptr;
  // Set by the scene; a holder whose scene left it empty reads the table file on Awake.
  std::shared_ptr<const GlobalLanguage> GL;

  void Awake() override;

  // assets/language/language.tsv under the assets folder.
  static std::filesystem::path AssetFile();
  // The table in the file. A file that is missing or malformed is logged as an error
  // naming the file (and the line) and gives an empty table, so readers fall back.
  static std::shared_ptr<const GlobalLanguage> Load(const std::filesystem::path& path);

  // The row of the kept holder's table, or nullptr when there is no holder, no table
  // or no such sheet or row: the reader then keeps its own text.
  static const GlobalLanguage::Param* Find(int sheet, int row);
  // The row's text in the language `index`, or nullptr as for Find.
  static const std::string* Text(int sheet, int row, int index);
};

}  // namespace dv
