// The lobby's language pass: the font for the language, the texts of the lobby's
// own group from the language table, the start-item label sizes, the notice on
// the continue files, and the windows that keep their own texts.
#include <initializer_list>
#include <string>

#include "game/data/PetHatDatabase.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/CustomModeSettingMngr.h"
#include "game/frontend/LobbyManager.h"
#include "game/localisation/Language.h"
#include "game/localisation/Translated.h"

namespace dv {
namespace {

using TextRef = engine::Ref<engine::Text>;

// A row of sheet 0 in the language, or rows joined by a line break; a row the
// table lacks leaves the text as it was.
void SetRows(const TextRef& ref, int language, std::initializer_list<int> rows) {
  // The text object is looked up once, and an empty reference ends the call before the table is
  // read, so a scene may leave out labels.
  engine::Text* text = ref.Get();
  if (!text) return;
  // The rows are gathered here and moved into the label only after the loop. If the second of two
  // rows is missing, the label keeps its whole old text instead of showing half a message.
  std::string joined;
  bool first = true;
  for (const int row : rows) {
    const std::string* part = Language::Text(0, row, language);
    if (!part) return;
    // Rows {13, 14} give row 13, one line break, then row 14. Testing the flag rather than whether
    // the string is empty keeps the break even when the first row is an empty string.
    if (!first) joined += '\n';
    joined += *part;
    first = false;
  }
  text->text = std::move(joined);
}

// Copies whatever the source shows at that moment, so the source has to be filled first. If either
// label is absent, the target keeps its text.
void CopyText(const TextRef& to, const TextRef& from) {
  engine::Text* target = to.Get();
  const engine::Text* source = from.Get();
  if (target && source) target->text = source->text;
}

}  // namespace

// The entries match addItemTexts by position. The first three labels share one text, so their
// sizes are equal in every case; the last two have texts of their own. Index 0 and any index not
// listed take the default.
std::array<int, 5> LobbyManager::AddItemTextSizes(int language) {
  switch (language) {
    case 1: return {26, 26, 26, 26, 26};
    case 2: return {16, 16, 16, 26, 26};
    case 3:
    case 4: return {26, 26, 26, 26, 26};
    case 5: return {18, 18, 18, 18, 18};
    case 6:
    case 8: return {20, 20, 20, 20, 20};
    case 7: return {24, 24, 24, 20, 24};
    case 9: return {28, 28, 28, 21, 21};
    case 10: return {19, 19, 19, 20, 24};
    default: return {24, 24, 24, 22, 24};
  }
}

void LobbyManager::ChangeLanguage() {
  const int language = languageIndex;
  TextGroup& t = textList;

  // A font slot left empty skips the whole block: the labels keep their fonts while the texts
  // below still change.
  if (const engine::FontPtr& font = languageFont[language == 0 || language == 1 ? 0 : 1]) {
    // Being translated below does not put a label in this list: freeRubyText, noAdsText,
    // resetText, lastSettingText, shortNoAdText and useCurHatPetInGame get new text but keep their
    // own font.
    const std::initializer_list<const TextRef*> followers = {
        &t.tapText,         &t.newGameText[0],     &t.newGameText[1],  &t.continueText[0], &t.continueText[1],
        &t.continueText[2], &t.startText,          &t.addItemTexts[0], &t.addItemTexts[1], &t.addItemTexts[2],
        &t.addItemTexts[3], &t.addItemTexts[4],    &t.loadNoAdsText,   &t.buyActorMent,    &t.sellMent,
        &t.saveRemoveMent,  &t.quitMent,           &t.loadNow,         &t.select,          &t.creditShopText,
        &t.sellCreditMent,  &t.confirmCreditMent,  &t.getHatText,      &t.getPetText,      &t.newText,
        &t.tryAgainMent,    &t.customModeText};
    for (const TextRef* ref : followers)
      if (engine::Text* text = ref->Get()) text->font = font;
  }

  SetRows(t.tapText, language, {1});
  SetRows(t.newGameText[0], language, {2});
  SetRows(t.newGameText[1], language, {2});
  SetRows(t.continueText[0], language, {3});
  // Must follow the line that fills element 0, or these two would show the previous language.
  CopyText(t.continueText[1], t.continueText[0]);
  CopyText(t.continueText[2], t.continueText[0]);
  SetRows(t.startText, language, {4});
  SetRows(t.addItemTexts[0], language, {5});
  CopyText(t.addItemTexts[1], t.addItemTexts[0]);
  CopyText(t.addItemTexts[2], t.addItemTexts[0]);
  SetRows(t.addItemTexts[3], language, {6});
  SetRows(t.addItemTexts[4], language, {7});
  SetRows(t.freeRubyText, language, {10});
  SetRows(t.noAdsText, language, {65});
  SetRows(t.loadNoAdsText, language, {18});
  SetRows(t.buyActorMent, language, {11});
  SetRows(t.sellMent, language, {13, 14});
  SetRows(t.saveRemoveMent, language, {15, 16});
  SetRows(t.quitMent, language, {17});
  SetRows(t.loadNow, language, {19});
  SetRows(t.select, language, {97});
  SetRows(t.creditShopText, language, {105});
  SetRows(t.sellCreditMent, language, {106, 107});
  // Row 107 is also the second line of sellCreditMent, so editing that row changes both messages.
  SetRows(t.confirmCreditMent, language, {107});
  SetRows(t.getHatText, language, {108});
  SetRows(t.getPetText, language, {109});
  SetRows(t.newText, language, {110});
  SetRows(t.tryAgainMent, language, {111});
  SetRows(t.customModeText, language, {218});
  SetRows(t.resetText, language, {219});
  SetRows(t.lastSettingText, language, {220});
  SetRows(t.shortNoAdText, language, {65});
  SetRows(t.useCurHatPetInGame[0], language, {9});
  SetRows(t.useCurHatPetInGame[1], language, {9});

  const std::array<int, 5> sizes = AddItemTextSizes(language);
  for (size_t i = 0; i < sizes.size(); ++i)
    if (engine::Text* text = t.addItemTexts[i].Get()) text->fontSize = sizes[i];

  // This notice comes from two constants, not the table, so language 4, for example, shows the
  // English sentence.
  if (engine::Text* notice = noSaveFileText.Get()) notice->text = language == 1 ? kNoSaveFileKorean : kNoSaveFileOther;

  if (choiceActorMngr) choiceActorMngr->RenewalActorInfo();
  if (PetHatDatabase::instance) PetHatDatabase::instance->ChangeNameLanguage(language);
  if (customModeMngr && customModeMngr->firstSet) customModeMngr->ChangeStringList();
  // The texts the scenes write from the table follow too.
  Translated::ApplyAll(language);
}

}  // namespace dv
