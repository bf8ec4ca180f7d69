/*
 * Shows one speech line at a time, from a table filled in the game's language at the start. Both
 * requests look up the row and pass it to Say, which sets the text and width and starts the
 * routine that shows and later hides the bubble. onSpeech spans that whole routine: a plain
 * request is dropped while it is set, and a forced one cuts the current line short.
 */
#include "game/interface/SpeechBubble.h"

#include <iterator>

#include "engine/core/Log.h"
#include "game/core/GameMngr.h"
#include "game/localisation/Language.h"

namespace dv {
namespace {

struct SpeechRow {
  int row;  // of sheet 0 of the language table
  float width;
};
// By line id: language row, bubble width.
constexpr SpeechRow kSpeeches[] = {
    {20, 120},  {21, 175},  {22, 150},  {23, 150},  {24, 150},  {25, 120},  {26, 200},  {27, 190},
    {28, 210},  {29, 210},  {30, 190},  {31, 210},  {208, 220}, {209, 270}, {210, 230}, {211, 270},
    {212, 290}, {213, 200}, {214, 120}, {216, 320}, {217, 320}, {55, 220},  {235, 250},
};
// The position in the table is the line id: id 12 reads language row 208 with width 220. Start
// loops up to kSpeechCount, so the sizes must agree.
static_assert(std::size(kSpeeches) == SpeechBubble::kSpeechCount);

}  // namespace

void SpeechBubble::Awake() {
  if (!instance) BindInstance(instance);
}

void SpeechBubble::Start() {
  if (engine::GameObject* bubble = speechBubble.Get())
    imageTr = dynamic_cast<engine::RectTransform*>(bubble->transform().Find("SpeechBox"));
  const int language = GameMngr::instance ? GameMngr::instance->languageIndex : 0;
  for (int id = 0; id < kSpeechCount; ++id) {
    // A missing text still adds a row, an empty one, so later ids keep their positions.
    const std::string* text = Language::Text(0, kSpeeches[id].row, language);
    totalSpeechInfo.emplace_back(id, text ? *text : std::string(), kSpeeches[id].width);
  }
}

const SpeechInfo* SpeechBubble::Row(int index) const {
  if (index >= 0 && index < static_cast<int>(totalSpeechInfo.size())) return &totalSpeechInfo[static_cast<size_t>(index)];
  engine::Log::Error("speech: line " + std::to_string(index) +
                     (totalSpeechInfo.empty() ? " asked for before the scene began" : " is not in the table"));
  return nullptr;
}

void SpeechBubble::OnSpeechBubble(int index) {
  if (onSpeech) return;
  if (const SpeechInfo* row = Row(index)) Say(*row);
}

void SpeechBubble::ForceOnSpeechBubble(int index) {
  // Looked up first, so a bad id leaves the current line undisturbed.
  const SpeechInfo* row = Row(index);
  if (!row) return;
  if (onSpeech) {
    if (engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(false);
    // Otherwise the old line's timer would hide the new line early.
    StopRoutine("OffSpeechBubble");
  }
  Say(*row);
}

engine::Routine SpeechBubble::ForceOnSpeechBubbleWaitTime(int index, float waitTime) {
  co_await engine::Seconds{waitTime};
  ForceOnSpeechBubble(index);
}

void SpeechBubble::Say(const SpeechInfo& row) {
  if (engine::Text* text = speechText.Get()) text->text = row.message;
  if (imageTr) imageTr->SetSizeDelta({row.length, imageTr->sizeDelta().y});
  // Set before the bubble is visible, so the opening wait already blocks plain requests.
  onSpeech = true;
  StartRoutine("OffSpeechBubble", OffSpeechBubble());
}

engine::Routine SpeechBubble::OffSpeechBubble() {
  co_await tempTime;
  if (engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(true);
  co_await waitingTime;
  if (engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(false);
  onSpeech = false;
}

}  // namespace dv
