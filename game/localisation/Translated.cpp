/*
 * Joins table rows into one string, fits it into a pattern and writes it to the Text on the same
 * object. Start, OnEnable, ApplyAll and Translate all end in Apply, which gets the string from
 * TextIn. ApplyAll passes on its caller's language; the others read the stored preference.
 */
#include "game/localisation/Translated.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/localisation/Language.h"

namespace dv {

void Translated::Start() { Apply(ChosenLanguage()); }
// Not before Translate has given it its rows: it is enabled as it is added.
void Translated::OnEnable() {
  if (!rows.empty()) Apply(ChosenLanguage());
}

std::optional<std::string> Translated::TextIn(int language) const {
  std::string joined;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string* part = Language::Text(sheet, rows[i], language);
    if (!part) return std::nullopt;
    // Tested by index, so an empty first row still leaves its line break.
    if (i > 0) joined += '\n';
    joined += *part;
  }
  if (pattern.empty()) return joined;
  std::string out = pattern;
  // Only the first "{}" is filled: "{}:" with "Day" gives "Day:". A pattern without one is shown
  // unchanged, without the rows' text.
  if (const size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, joined);
  return out;
}

void Translated::Apply(int language) {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  if (std::optional<std::string> shown = TextIn(language)) text->text = std::move(*shown);
}

void Translated::ApplyAll(int language) {
  for (Translated* t : engine::World::Get().FindObjectsOfType<Translated>(true)) t->Apply(language);
}

int Translated::ChosenLanguage() {
  const int stored = engine::PlayerPrefs::GetInt("Language", 0);
  return stored >= 0 && stored <= 10 ? stored : 0;
}

engine::Text* Translate(engine::Text* text, int sheet, std::vector<int> rows, std::string pattern) {
  if (!text) return nullptr;
  Translated* t = text->gameObject().GetComponent<Translated>();
  // A repeated call reuses the component, so new rows replace the old instead of two components
  // writing one text.
  if (!t) t = text->gameObject().AddComponent<Translated>();
  t->sheet = sheet;
  t->rows = std::move(rows);
  t->pattern = std::move(pattern);
  t->Apply(Translated::ChosenLanguage());
  return text;
}

std::string TableText(int sheet, int row, std::string_view fallback) {
  const std::string* text = Language::Text(sheet, row, Translated::ChosenLanguage());
  return text && !text->empty() ? *text : std::string(fallback);
}

}  // namespace dv
