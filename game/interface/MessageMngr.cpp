/*
 * Shows short messages in a ring of five reusable lines. Start collects the lines and icons and
 * builds the message table in the current language, so messages by id work only after it has run.
 * ShowMessage by id picks sound and icon from the table row, and both forms of ShowMessage end in
 * NextLine, which fills the next line of the ring and moves the older ones.
 */
#include "game/interface/MessageMngr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameMngr.h"
#include "game/interface/MessageTextScript.h"
#include "game/interface/SoundMngr.h"
#include "game/localisation/Language.h"

namespace dv {
namespace {

struct MessageRow {
  int soundID;
  int row;  // of sheet 0 of the language table; -1: the text " "
  float width;
};
// By message id: sound kind, language row, frame width.
constexpr MessageRow kMessages[] = {
    {1, 42, 0},    {1, 43, 0},  {1, 44, 0},  {1, 45, 0},  {1, 46, 70},  {1, 47, 20},  {0, 48, 20},
    {1, 49, 0},    {0, 50, 20}, {1, 51, 30}, {0, -1, 0},  {0, -1, 0},   {0, -1, 0},   {0, 52, 80},
    {2, 53, 80},   {2, 54, 20}, {0, 55, 0},  {0, 56, 20}, {1, 57, 20},  {1, 58, 0},   {2, 59, 100},
    {0, 60, 60},   {0, 61, 100}, {0, 62, 980}, {0, 63, 200}, {1, 64, 50}, {1, 65, 0}, {0, 232, 80},
};
// A message's id is its place in the table, so a new row needs kMessageCount raised with it.
static_assert(std::size(kMessages) == MessageMngr::kMessageCount);

// These values index stateIcon, so Start must load the sprites in this order.
enum Icon { kCheck = 0, kWarning = 1, kDanger = 2 };

}  // namespace

void MessageMngr::Awake() {
  if (!instance) BindInstance(instance);
}

void MessageMngr::Start() {
  if (messageBox)
    for (int i = 0; i < 5 && i < messageBox->childCount(); ++i) {
      engine::GameObject& line = messageBox->GetChild(i)->gameObject();
      messageScript[static_cast<size_t>(i)] = line.GetComponent<MessageTextScript>();
      line.SetActive(false);
    }
  stateIcon = {engine::Resources::LoadSprite("Item_Icon", "StateIcon_Check"),
               engine::Resources::LoadSprite("Item_Icon", "StateIcon_Warning"),
               engine::Resources::LoadSprite("Item_Icon", "StateIcon_Danger")};
  // Read once: the texts are copied below and do not follow a later change of language. Without a
  // GameMngr, language 0 is used.
  const int language = GameMngr::instance ? GameMngr::instance->languageIndex : 0;
  for (int id = 0; id < kMessageCount; ++id) {
    const MessageRow& row = kMessages[id];
    const std::string* text = row.row < 0 ? nullptr : Language::Text(0, row.row, language);
    totalMessageInfo.emplace_back(id, row.soundID, text ? *text : std::string(" "), row.width);
  }
}

MessageTextScript* MessageMngr::NextLine(const std::string& text, float len, int icon) {
  MessageTextScript* line = messageScript[static_cast<size_t>(messageIndex)];
  if (!line) {
    engine::Log::Error("messages: no message line " + std::to_string(messageIndex));
    return nullptr;
  }
  // Hiding a shown line ends its life and its slide, so it starts afresh.
  line->gameObject().SetActive(false);
  line->gameObject().SetActive(true);
  line->ShowMessage(text, len);
  if (line->icon) line->icon->sprite = stateIcon[static_cast<size_t>(icon)];
  tempIndex = messageIndex;
  // Walks the ring from the oldest line to the newest before this one. With messageIndex 2 it
  // visits 3, 4, 0 and 1, passing 3, 2, 1 and 0 times addHeight; hidden lines are skipped.
  for (int n = 4; n >= 1; --n) {
    tempIndex = (tempIndex + 1) % 5;
    MessageTextScript* older = messageScript[static_cast<size_t>(tempIndex)];
    if (older && older->gameObject().activeSelf()) older->MoveMessage(addHeight * static_cast<float>(n) - addHeight);
  }
  messageIndex = (messageIndex + 1) % 5;
  return line;
}

void MessageMngr::ShowMessage(int index) {
  if (index < 0 || index >= static_cast<int>(totalMessageInfo.size())) {
    engine::Log::Error("messages: message " + std::to_string(index) +
                       (totalMessageInfo.empty() ? " asked for before the scene began" : " is not in the table"));
    return;
  }
  const MessageInfo& row = totalMessageInfo[static_cast<size_t>(index)];
  SoundMngr* sound = SoundMngr::instance;
  int icon = kWarning;
  // Sound kind 2 gives the danger icon with WarningSound, 0 the check icon with the success sound,
  // and anything else the warning icon with ErrorSound. Without a SoundMngr the message still
  // shows, silently.
  if (row.soundID == 2) {
    if (sound) sound->WarningSound();
    icon = kDanger;
  } else if (row.soundID == 0) {
    if (sound) sound->PlayForceSound(sound->success);
    icon = kCheck;
  } else if (sound) {
    sound->ErrorSound();
  }
  NextLine(row.message, row.length, icon);
}

// Free text has no table row, so it plays no sound and takes the danger icon.
void MessageMngr::ShowMessage(const std::string& message, float len) { NextLine(message, len, kDanger); }

void MessageMngr::ShowDefaultMessage() { ShowMessage(0); }

}  // namespace dv
