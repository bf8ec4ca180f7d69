/*
 * Plays a story in pages around a radio and then starts the game. Awake hides the scenery, and
 * Start runs RadioConnect, which brings the parts in on a timer and ends with page 0 and the touch
 * areas. From then on Step, set by ShowPage, is the state: TouchScreen and BackButton switch on it
 * to change page, picture and radio height, so a change to one usually needs its counterpart in
 * the other. Page 15 runs Finished, which leads to the start button unless BackButton stops it.
 */
#include "game/frontend/IntroScene.h"

#include "engine/storage/Prefs.h"
#include "game/frontend/LobbyManager.h"
#include "game/localisation/Language.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

// The rows of language sheet 0 each page reads; pages of two rows join them by a
// line break.
struct PageRows {
  int first;
  int second;  // -1: one row
};
// Indexed by page, as stringList is: page 1 is rows 73 and 74 on two lines, page 15 is row 93
// alone.
constexpr PageRows kPages[IntroScene::kPageCount] = {
    {72, -1}, {73, 74}, {75, -1}, {76, -1}, {77, 78}, {79, 80}, {81, 82}, {83, 84},
    {85, 86}, {87, -1}, {88, -1}, {89, -1}, {90, -1}, {91, -1}, {92, -1}, {93, -1},
};
constexpr int kStartLabelRow = 94;

// A row without a text gives an empty string, so its page stays blank.
std::string Row(int row, int language) {
  const std::string* text = Language::Text(0, row, language);
  return text ? *text : std::string();
}

}  // namespace

void IntroScene::Awake() {
  if (engine::GameObject* radio = radioImg.Get()) radioAni = radio->GetComponent<engine::Animator>();
  if (engine::GameObject* broken = radioBreakImg.Get()) radioBreakAni = broken->GetComponent<engine::Animator>();
  for (auto* object : {&radioImg, &radioBreakImg, &radioShadowImg, &radioTwinkle, &textBox}) SetShown(*object, false);
  if (engine::Text* text = mentText.Get()) text->SetEnabled(false);
  for (auto* object : {&arrowLeft, &arrowRight, &touchArea_Left, &touchArea, &startButton}) SetShown(*object, false);
  Step = 0;
}

void IntroScene::Start() {
  // The resting height has to be read before the first RadioDown(true) overwrites it with 0.
  if (radioGroupTr) radioMidPosY = radioGroupTr->position().y;
  SetStringList();
  StartRoutine(RadioConnect());
}

void IntroScene::SetStringList() {
  const int language = engine::PlayerPrefs::GetInt("Language", 0);
  for (int page = 0; page < kPageCount; ++page) {
    const PageRows& rows = kPages[page];
    stringList[static_cast<size_t>(page)] =
        rows.second < 0 ? Row(rows.first, language) : Row(rows.first, language) + "\n" + Row(rows.second, language);
  }
  if (engine::Text* label = startButtonText.Get()) label->text = Row(kStartLabelRow, language);
}

// Counted from the start, the sound comes at 2.0 s, the radio at 3.8 s, the text box at 5.1 s and
// page 0 at 5.6 s. The touch areas come last, after the first page is in place.
engine::Routine IntroScene::RadioConnect() {
  co_await engine::Seconds{2.0f};
  if (engine::AudioSource* one = audioOne.Get()) one->PlayOneShot(radioConnect);
  co_await engine::Seconds{1.8f};
  SetShown(radioImg, true);
  SetShown(radioShadowImg, true);
  Shake();
  co_await engine::Seconds{1.3f};
  SetShown(textBox, true);
  if (engine::AudioSource* loop = audioLoop.Get()) loop->Play();
  co_await engine::Seconds{0.5f};
  SetShown(radioTwinkle, true);
  ShowPage(0);
  if (engine::Text* text = mentText.Get()) text->SetEnabled(true);
  SetShown(touchArea_Left, true);
  SetShown(touchArea, true);
  SetShown(arrowRight, true);
}

// The page must be 0 to 15, since the array access is unchecked; the limits on Step in TouchScreen
// and BackButton keep it there.
void IntroScene::ShowPage(int page) {
  Step = page;
  if (engine::Text* text = mentText.Get()) text->text = stringList[static_cast<size_t>(page)];
}

void IntroScene::AllImageOff() {
  for (const auto& group : imageGroupList) SetShown(group, false);
}

void IntroScene::ShowGroup(int group) {
  if (group >= 0 && group < static_cast<int>(imageGroupList.size())) SetShown(imageGroupList[static_cast<size_t>(group)], true);
}

// Sets the height outright, so repeating a call does no harm. The radio is down on pages 4 to 13
// and at its resting height on the others.
void IntroScene::RadioDown(bool down) {
  if (!radioGroupTr) return;
  engine::Vector3 at = radioGroupTr->position();
  at.y = down ? 0.0f : radioMidPosY;
  radioGroupTr->SetPosition(at);
}

void IntroScene::Click() {
  if (engine::AudioSource* one = audioOne.Get()) one->PlayOneShot(buttonDown);
}

void IntroScene::Shake() {
  if (engine::Animator* radio = radioAni.Get()) radio->SetTrigger("Shake");
}

void IntroScene::TouchScreen() {
  if (Step > 14) return;
  Click();
  // ShowPage overwrites Step, and the picture numbers below are worked out from the old page after
  // that call.
  const int from = Step;
  switch (from) {
    case 0:
    case 1:
      ShowPage(from + 1);
      SetShown(arrowLeft, true);
      break;
    case 2: ShowPage(3); break;
    case 3:
      SetShown(radioTwinkle, false);
      RadioDown(true);
      ShowPage(4);
      ShowGroup(0);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      ShowPage(from + 1);
      AllImageOff();
      // Pages 5 to 8 have groups 1 to 4: a touch on page 6 leads to page 7 and group 6 + 1 - 4 =
      // 3.
      ShowGroup(from + 1 - 4);
      break;
    case 8:
      ShowPage(9);
      AllImageOff();
      break;
    case 9:
      ShowPage(10);
      ShowGroup(5);
      break;
    // Page 11 shares group 5 with page 10, so the picture is left on.
    case 10: ShowPage(11); break;
    case 11:
    case 12:
      ShowPage(from + 1);
      AllImageOff();
      // Page 9 has no picture and pages 10 and 11 share one, so the offset is 6 here: page 12
      // shows group 6, page 13 group 7.
      ShowGroup(from + 1 - 6);
      break;
    case 13:
      RadioDown(false);
      ShowPage(14);
      AllImageOff();
      break;
    case 14:
      SetShown(touchArea, false);
      ShowPage(15);
      // Started under a name so that BackButton can stop it while it waits.
      StartRoutine("Finished", Finished());
      SetShown(arrowRight, false);
      return;  // the last step does not shake the radio
  }
  Shake();
}

void IntroScene::BackButton() {
  if (Step < 1) return;
  Click();
  const int from = Step;
  switch (from) {
    case 1:
      ShowPage(0);
      SetShown(arrowLeft, false);
      break;
    case 2:
    case 3: ShowPage(from - 1); break;
    case 4:
      RadioDown(false);
      ShowPage(3);
      AllImageOff();
      break;
    case 5:
      RadioDown(true);
      ShowPage(4);
      AllImageOff();
      ShowGroup(0);
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      ShowPage(from - 1);
      AllImageOff();
      // The picture of the page gone back to: from page 9 it is page 8 and group 9 - 1 - 4 = 4.
      ShowGroup(from - 1 - 4);
      break;
    case 10:
      ShowPage(9);
      AllImageOff();
      break;
    case 11: ShowPage(10); break;
    case 12:
      ShowPage(11);
      AllImageOff();
      ShowGroup(5);
      break;
    case 13:
      ShowPage(12);
      AllImageOff();
      ShowGroup(6);
      break;
    case 14:
      RadioDown(true);
      ShowPage(13);
      AllImageOff();
      ShowGroup(7);
      break;
    case 15:
      // Finished may still be waiting, so it is stopped first; otherwise it would break the radio
      // or bring up the start button over page 14.
      StopRoutine("Finished");
      SetShown(startButton, false);
      RadioDown(false);
      ShowPage(14);
      AllImageOff();
      SetShown(touchArea, true);
      SetShown(arrowRight, true);
      SetShown(radioImg, true);
      SetShown(radioBreakImg, false);
      if (engine::AudioSource* loop = audioLoop.Get()) loop->Play();
      break;
  }
  Shake();
}

// Page 15 can be read for 2.1 s before the dots replace it; the start button follows 3 s later.
engine::Routine IntroScene::Finished() {
  if (engine::AudioSource* one = audioOne.Get()) one->PlayOneShot(radioOff);
  co_await engine::Seconds{2.1f};
  if (engine::AudioSource* loop = audioLoop.Get()) loop->Stop();
  SetShown(radioImg, false);
  SetShown(radioBreakImg, true);
  if (engine::Animator* broken = radioBreakAni.Get()) broken->SetTrigger("Shake");
  if (engine::Text* text = mentText.Get()) text->text = "...";
  co_await engine::Seconds{3.0f};
  SetShown(startButton, true);
}

void IntroScene::StartGame() {
  engine::PlayerPrefs::SetInt("IntroScene", 1);
  for (auto* object : {&radioImg, &radioBreakImg, &radioShadowImg, &textBox, &arrowLeft, &arrowRight,
                       &touchArea_Left, &touchArea, &startButton})
    SetShown(*object, false);
  // The qualifier is needed: a plain StartGame would find this member and not the free function.
  dv::StartGame(engine::PlayerPrefs::GetInt("BGLevel", 0));
}

}  // namespace dv
