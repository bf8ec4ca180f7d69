/*
 * Builds the lobby's windows in code and wires them to the components that run them. Each window
 * builder places an opening button under `buttons` and a window under `canvas`, fills the window,
 * hands its parts to the lobby or to the window's own component, and leaves the window inactive.
 * An opening button and the X of its window are bound to the same LobbyManager method, so that one
 * method has to serve both presses. Labels either follow the language through Translate or are
 * stored in lobby.textList for the lobby to set. BuildCustomGameWindow must run before
 * BindCustomGameConfirms, which needs the manager it returns.
 */
#include "game/scenes/LobbyWindows.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/CustomModeSettingMngr.h"
#include "game/frontend/CustomSlot.h"
#include "game/frontend/CustomSlotArrow.h"
#include "game/frontend/LoadLevelSlot.h"
#include "game/frontend/LoadLevelWindow.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/SendEMail.h"
#include "game/frontend/SettingWindow.h"
#include "game/frontend/ShareAndRate.h"
#include "game/localisation/FrontTexts.h"
#include "game/localisation/Translated.h"
#include "game/scenes/SceneUi.h"

namespace dv {
namespace {

using engine::BindMethod;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace ui;

const Color kPanel{0.12f, 0.14f, 0.2f, 1.0f};
const Color kCover{0.06f, 0.07f, 0.1f};
const Color kButton{0.25f, 0.5f, 0.85f};
const Color kOk{0.3f, 0.7f, 0.35f};
const Color kCancel{0.6f, 0.3f, 0.3f};
const Color kAd{0.85f, 0.55f, 0.15f};
// The alpha of 0.7 lets the switch's own colour and label show through the darkening.
const Color kOff{0.1f, 0.1f, 0.1f, 0.7f};
const Color kBar{0.2f, 0.2f, 0.26f};
const Color kFill{0.3f, 0.8f, 0.45f};

// Level numbers index this table: 0 to 3 are the four maps and 4 is Easy. The name also becomes
// part of the slot object's name, such as LoadSlot_Forest, so changing a word here renames the
// object as well as its first label.
constexpr std::array<const char*, 5> kLevelNames = {"Forest", "Desert", "Winter", "Lava", "Easy"};
// Runs parallel to kLevelNames and must keep its order. The array's size is fixed, so an entry
// left out would still compile and read as row 0.
constexpr std::array<front::Row, 5> kLevelNameRows = {front::kForest, front::kDesert, front::kWinter, front::kLava,
                                                      front::kEasy};
// The first four level names in the same order, without Easy. kMapColors is matched to it by index
// when the custom game's map sprites are made.
constexpr std::array<const char*, 4> kMapNames = {"Forest", "Desert", "Winter", "Lava"};
const std::array<Color, 4> kMapColors = {Color{0.35f, 0.6f, 0.3f}, Color{0.85f, 0.72f, 0.45f},
                                         Color{0.9f, 0.93f, 0.97f}, Color{0.6f, 0.25f, 0.15f}};

// Moves an icon's colour into a sprite of its own and leaves the image white, so the image's
// colour is free to be used as a tint. The sprite has to be made first, because the next step
// overwrites the colour it reads.
engine::Image* TintedIcon(engine::Image* icon) {
  icon->sprite = Sprite(icon->gameObject().name(), icon->color);
  icon->color = Color::white;
  return icon;
}

// Returns the back, not the filled part, so a caller can lay more children over the bar. The fill
// is the child named "Bar"; its amount is not set here.
engine::Image* FilledBar(const std::string& name, Transform& parent, engine::Vector2 anchor, engine::Vector2 at,
                         engine::Vector2 size) {
  engine::Image* back = Picture(name, parent, anchor, at, size, kBar);
  engine::Image* fill = Picture("Bar", back->transform(), kLeft, {0, 0}, size, kFill);
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  return back;
}

// A text of the front end's own rows, kept in the chosen language.
engine::Text* Front(engine::Text* text, front::Row row, std::string pattern = {}) {
  return Translate(text, front::kSheet, row, std::move(pattern));
}
// A braced list of two or more rows picks this overload, since a single Row cannot be made from
// such a list.
engine::Text* Front(engine::Text* text, std::vector<int> rows, std::string pattern = {}) {
  return Translate(text, front::kSheet, std::move(rows), std::move(pattern));
}
// A button whose label is one of those rows.
engine::Button* Front(engine::Button* button, front::Row row, std::string pattern = {}) {
  // The button is handed back so a call can wrap Press and still keep the result, as the
  // advertisement buttons of the custom game do.
  Front(Label(button), row, std::move(pattern));
  return button;
}

// A window over the dimmer that takes the presses on it; hidden.
engine::Image* Window(const char* name, Transform& canvas, engine::Vector2 size) {
  // The window is still active when it is returned; each caller sets it inactive after adding its
  // contents.
  engine::Image* window = Picture(name, canvas, kCenter, {0, 0}, size, kPanel);
  window->raycastTarget = true;
  return window;
}

void CloseButton(Transform& window, std::function<void()> close) {
  Press("Btn_Close", window, kTopRight, {-10, -10}, {60, 60}, kCancel, "X", std::move(close));
}

// A check box: the box, its tick (returned) and its label.
GameObject* CheckBox(Transform& parent, engine::Vector2 at, std::function<void()> click, engine::Text** label) {
  // The label goes back through `label`, which is written without a test and so must not be null.
  // The tick is returned still shown, and its owner switches it. Both windows with this box use
  // the same object names, so a search by name has to start from the right window.
  engine::Button* box = Press("Check_UseCurHatPet", parent, kBottomLeft, at, {44, 44}, {0.9f, 0.9f, 0.9f}, "", std::move(click));
  engine::Image* tick = Named(Picture("CheckIcon", box->transform(), kCenter, {0, 0}, {30, 30}, kOk), "Mark_Check");
  *label = Words("Text", parent, kBottomLeft, {at.x + 54, at.y}, {320, 44}, "Use the current hat and pet", 20,
                 engine::TextAnchor::MiddleLeft);
  return &tick->gameObject();
}

}  // namespace

// The SettingWindow component already exists and is passed in; this function gives it its language
// highlights and the "off" images of its switches. The language fonts are set here too, on the
// lobby.
void BuildSettingWindow(LobbyManager& lobby, SettingWindow& settings, Transform& canvas, Transform& buttons) {
  // The first font draws English and Korean, the second every other language.
  lobby.languageFont = {engine::Font::Make("NotoSans", "latin-hangul"), engine::Font::Make("NotoSansCJK", "all")};
  Front(Press("Btn_Setting", buttons, kTopLeft, {16, -120}, {140, 50}, kButton, "Settings",
              BindMethod(&lobby, &LobbyManager::ShowSettingWindow), 22),
        front::kSettings);

  engine::Image* window = Window("SettingWindow", canvas, {940, 560});
  Transform& w = window->transform();
  Front(Words("Title", w, kTop, {0, -20}, {600, 50}, "Settings", 34), front::kSettings);
  engine::RectTransform* languages = Rect("Languages", w, kTopLeft, {40, -90}, {860, 200});
  for (int i = 0; i < SettingWindow::kLanguageCount; ++i) {
    // Six languages to a row: language 7 has column 1 and row 1, so x is 144 and y is -90. Two
    // rows take 160 of the area's 200 units, while a thirteenth language would start a third row
    // reaching down to 250.
    const float x = static_cast<float>(i % 6) * 144.0f, y = -static_cast<float>(i / 6) * 90.0f;
    // The highlight is 8 units larger than the button each way and shifted by 4, which leaves a
    // 4-unit rim around it. It is created before the button so that it lies beneath.
    engine::Image* back = Picture("LanguageBack_" + std::to_string(i), *languages, kTopLeft, {x - 4, y + 4},
                                  {140, 78}, {1.0f, 0.85f, 0.2f});
    back->SetEnabled(false);
    // The position in this list is the language number that the button passes to LanguageClick, so
    // both have to be made in the same loop order.
    settings.languageBack.push_back(back);
    // The language names are not passed to Translate, so changing the language does not rewrite
    // these labels. kLanguageNames needs an entry for each index below kLanguageCount.
    Press("Btn_Language_" + std::to_string(i), *languages, kTopLeft, {x, y}, {132, 70}, kButton,
          SettingWindow::kLanguageNames[static_cast<size_t>(i)], BindMethod(&settings, &SettingWindow::LanguageClick, i), 22);
  }
  // Describes one switch by pointers to members: the method its press calls and the SettingWindow
  // field that receives its darkening image. This lets one loop build all of them.
  struct Switch {
    const char* name;
    const char* label;
    front::Row row;
    void (SettingWindow::*click)();
    engine::Ref<engine::Image> SettingWindow::*off;
  };
  const Switch switches[] = {{"Btn_Music", "Music", front::kMusic, &SettingWindow::MusicButtonClick, &SettingWindow::offMusicImage},
                             {"Btn_FXSound", "Sound", front::kSound, &SettingWindow::FXSoundButtonClick, &SettingWindow::offFXSoundImage},
                             {"Btn_Vibrate", "Vibration", front::kVibration, &SettingWindow::VibrateButtonClick, &SettingWindow::offVibrateImage}};
  // The bound is a plain 3 and must match the number of entries in the table above. The switches
  // start at x 40, 215 and 390, with 15 units between them.
  for (int i = 0; i < 3; ++i) {
    const Switch& s = switches[i];
    engine::Button* button = Press(s.name, w, kBottomLeft, {40 + 175.0f * static_cast<float>(i), 110}, {160, 80}, kOk,
                                   s.label, BindMethod(&settings, s.click), 26);
    Front(button, s.row);
    // The switch's darkening while off.
    engine::Image* off = Picture("Off", button->transform(), kCenter, {0, 0}, {160, 80}, kOff);
    off->SetEnabled(false);
    // Writes the image into the field named by the table, for instance offMusicImage for
    // Btn_Music.
    settings.*(s.off) = off;
  }
  // These two components sit on the window object itself because the mail and share buttons below
  // call their methods.
  auto* mail = window->gameObject().AddComponent<SendEMail>();
  auto* share = window->gameObject().AddComponent<ShareAndRate>();
  Front(Press("Btn_Mail", w, kBottomRight, {-200, 110}, {150, 80}, kButton, "Mail", BindMethod(mail, &SendEMail::WriteMail), 24),
        front::kMail);
  Front(Press("Btn_Share", w, kBottomRight, {-30, 110}, {150, 80}, kButton, "Share",
              BindMethod(share, &ShareAndRate::ClickShareButton), 24),
        front::kShare);
  // Left blank here and handed to the lobby to fill. As a child of this window it can be seen only
  // while the window is open.
  lobby.noSaveFileText = Words("NoSaveFileText", w, kBottom, {0, 30}, {860, 40}, "", 20);
  CloseButton(w, BindMethod(&lobby, &LobbyManager::ShowSettingWindow));
  window->gameObject().SetActive(false);
  lobby.windowList.settingWindow = &window->gameObject();
}

void BuildInfoWindows(LobbyManager& lobby, Transform& canvas, Transform& buttons) {
  Front(Press("Btn_InfoWindow", buttons, kBottomLeft, {16, 30}, {100, 50}, kButton, "Info",
              BindMethod(&lobby, &LobbyManager::ShowInfoWindow), 22),
        front::kInfo);
  Front(Press("Btn_Manual", buttons, kBottomLeft, {126, 30}, {110, 50}, kButton, "Manual",
              BindMethod(&lobby, &LobbyManager::ShowManualWindow), 22),
        front::kManual);
  // Only the button is made here. ShowExitWindow works on a window that this function neither
  // builds nor registers in windowList.
  Front(Press("Btn_Exit", buttons, kBottomLeft, {246, 30}, {100, 50}, kCancel, "Quit",
              BindMethod(&lobby, &LobbyManager::ShowExitWindow), 22),
        front::kQuit);

  engine::Image* info = Window("InfoWindow", canvas, {700, 420});
  Transform& i = info->transform();
  Front(Words("Title", i, kTop, {0, -20}, {600, 50}, "Info", 34), front::kInfo);
  // The game's name stays as it is in every language.
  Front(Words("Text", i, kCenter, {0, 30}, {620, 160}, "", 24), {front::kInfoTagline, front::kInfoHelp},
        "Delvestead\n{}");
  Front(Press("Btn_HelpSite", i, kBottom, {0, 40}, {240, 70}, kOk, "Help Site",
              BindMethod(&lobby, &LobbyManager::ShowHelpSite), 26),
        front::kHelpSite);
  CloseButton(i, BindMethod(&lobby, &LobbyManager::ShowInfoWindow));
  info->gameObject().SetActive(false);
  lobby.windowList.infoWindow = &info->gameObject();

  engine::Image* manual = Window("ManualWindow", canvas, {900, 520});
  Transform& m = manual->transform();
  Front(Words("Title", m, kTop, {0, -20}, {600, 50}, "How to Play", 34), front::kHowToPlay);
  // The text starts blank and is filled from five rows, passed in the order in which they are
  // listed here.
  Front(Words("Text", m, kCenter, {0, -20}, {820, 380}, "", 22, engine::TextAnchor::MiddleLeft),
        {front::kManualGather, front::kManualKeepUp, front::kManualWalk, front::kManualBuild, front::kManualSave});
  CloseButton(m, BindMethod(&lobby, &LobbyManager::ShowManualWindow));
  manual->gameObject().SetActive(false);
  lobby.windowList.manualWindow = &manual->gameObject();
}

namespace {

// One slot of the continue window with the parts the slot finds by name.
void BuildLoadSlot(int level, Transform& row, float x) {
  // The slot component is told no level number; here the level shows only in this object's name,
  // its label and its place in the row. The child names below are looked up by the slot, so
  // renaming one breaks that link without a compile error.
  engine::Image* slot = Picture(std::string("LoadSlot_") + kLevelNames[static_cast<size_t>(level)], row, kLeft,
                                {x, 0}, {190, 280}, {0.2f, 0.24f, 0.32f});
  slot->raycastTarget = true;
  Transform& t = slot->transform();
  Front(Words("Name", t, kTop, {0, -6}, {180, 36}, kLevelNames[static_cast<size_t>(level)], 24),
        kLevelNameRows[static_cast<size_t>(level)]);
  // The level box, the EMPTY cover and the rejected cover share one place and size, later ones
  // lying over earlier ones. All three are left active here, so the choice of which to show
  // belongs to the slot.
  engine::Image* box = Picture("LevelBox", t, kCenter, {0, 30}, {170, 120}, {0.3f, 0.45f, 0.6f});
  Picture("ActorImage", box->transform(), kCenter, {0, 0}, {90, 90}, Color::white);
  engine::Image* empty = Picture("EmptyLevel", t, kCenter, {0, 30}, {170, 120}, {0.15f, 0.15f, 0.18f});
  Front(Words("Text", empty->transform(), kCenter, {0, 0}, {170, 40}, "EMPTY", 24), front::kEmpty);
  engine::Image* rejected = Picture("Rejected", t, kCenter, {0, 30}, {170, 120}, {0.5f, 0.15f, 0.15f, 0.85f});
  Words("Text", rejected->transform(), kCenter, {0, 0}, {170, 40}, "X", 48);
  // The time and score texts are children of the day text: their offsets are measured from it, and
  // hiding or moving the day takes them along.
  engine::Text* day = Words("Text_Day", t, kBottom, {0, 76}, {180, 30}, "", 22);
  Words("Text_Time", day->transform(), kBottom, {0, -30}, {180, 30}, "", 20);
  Words("Text_Score", day->transform(), kBottom, {0, -58}, {180, 30}, "", 20);
  // Added last, so the parts it finds by name already exist.
  slot->gameObject().AddComponent<LoadLevelSlot>();
}

}  // namespace

void BuildLoadGameWindow(LobbyManager& lobby, Transform& canvas, Transform& buttons) {
  engine::Button* open = Press("Btn_Continue", buttons, kBottomRight, {-30, 130}, {260, 80}, kButton, "Continue",
                               BindMethod(&lobby, &LobbyManager::ShowLoadGameWindow), 30);
  // continueText is filled in two builders: 0 is this button, 1 is the window's title, and 2 is
  // the custom game's continue button. None of the three goes through Translate here; their words
  // are left to the lobby.
  lobby.textList.continueText[0] = Label(open);

  engine::Image* window = Window("LoadGameWindow", canvas, {1100, 520});
  Transform& w = window->transform();
  lobby.textList.continueText[1] = Words("Title", w, kTop, {0, -20}, {600, 50}, "Continue", 34);
  GameObject* slots = GameObject::Create<engine::RectTransform>("LoadLevelSlots");
  // The tag differs from the object's name and is a plain string, so the compiler cannot catch a
  // mismatch if it is changed.
  slots->SetTag("NaturalMngr");
  // The cast is valid because the object was created with a RectTransform as its transform.
  auto* rect = static_cast<engine::RectTransform*>(&slots->transform());
  // Parent, anchors and pivot come before size and position, since the anchored position is
  // measured from them. Passing false keeps the local values instead of preserving the world
  // placement.
  rect->SetParent(&w, false);
  rect->SetAnchors(kCenter, kCenter);
  rect->SetPivot(kCenter);
  // The width is exactly five slots: four steps of 205 plus a last slot 190 wide make 1010.
  rect->SetSizeDelta({1010, 280});
  rect->SetAnchoredPosition({0, 20});
  // The Easy slot stands first, then the four levels.
  BuildLoadSlot(4, *rect, 0);
  // Forest lands at 205 and Lava at 820. The children therefore stand in the order 4, 0, 1, 2, 3,
  // so a child's position is not its level number.
  for (int level = 0; level < 4; ++level) BuildLoadSlot(level, *rect, 205.0f * static_cast<float>(level + 1));
  auto* load = slots->AddComponent<LoadLevelWindow>();
  lobby.loadLevelWindow = load;

  // The cover lies over the slots while the cool-down runs.
  engine::Image* cover = Picture("LoadCoolTimeObj", w, kCenter, {0, 20}, {1020, 290}, {0, 0, 0, 0.8f});
  // Stops presses from reaching the slots underneath. The cover shares their centre and is 10
  // units larger each way, so it overlaps them by 5 on each side.
  cover->raycastTarget = true;
  Transform& c = cover->transform();
  load->timeText = Words("Text_Time", c, kCenter, {0, 70}, {400, 70}, "", 56);
  lobby.textList.loadNow = Words("Text_LoadNow", c, kCenter, {0, 10}, {600, 40}, "Continue Now", 26);
  // This button and the ruby button are children of the cover, so they appear and vanish with it.
  Front(Press("Btn_Ad", c, kCenter, {-120, -70}, {200, 70}, kAd, "AD", BindMethod(load, &LoadLevelWindow::ShowAd_LoadLevel), 28),
        front::kAd);
  Front(Press("Btn_Ruby", c, kCenter, {120, -70}, {200, 70}, {0.9f, 0.2f, 0.35f}, "1 Ruby",
              BindMethod(load, &LoadLevelWindow::RemoveLoadCoolTimeByRuby), 28),
        front::kOneRuby);
  cover->gameObject().SetActive(false);
  load->LoadCoolTimeObj = &cover->gameObject();

  engine::Text* label = nullptr;
  load->checkIcon = CheckBox(w, {40, 24}, BindMethod(load, &LoadLevelWindow::UseCurHatPetInGame), &label);
  // Entry 0 is this window's label; BuildCustomGameWindow fills entry 1 with its own.
  lobby.textList.useCurHatPetInGame[0] = label;
  engine::Text* noAds = Words("LoadNoAdsText", w, kBottomRight, {-40, 24}, {560, 44}, "", 22,
                              engine::TextAnchor::MiddleRight);
  // The colour is copied when the window is built, so errorTextColor must be set on the lobby
  // beforehand.
  noAds->color = lobby.errorTextColor;
  // Disables only the text component and leaves its object active, so showing the message takes
  // SetEnabled(true), not SetActive(true).
  noAds->SetEnabled(false);
  lobby.textList.loadNoAdsText = noAds;
  CloseButton(w, BindMethod(&lobby, &LobbyManager::ShowLoadGameWindow));
  window->gameObject().SetActive(false);
  lobby.windowList.loadGameWindow = &window->gameObject();
}

namespace {

// The kinds the defaults and the field names fit: lengths of time, amounts, the
// white ants' amount that can be none, the zombies' pictures, the drain sliders
// and the zombies' power-up.
constexpr std::array<CustomType, CustomModeSettingMngr::kRowCount> kRowKinds = {
    CustomType::Arrow_Length, CustomType::Arrow_Length,     CustomType::Arrow_Amount, CustomType::Arrow_Amount,
    CustomType::Arrow_Amount, CustomType::Arrow_NoneAmount, CustomType::Arrow_Length, CustomType::Arrow_Length,
    CustomType::Slider,       CustomType::Slider,           CustomType::Slider,       CustomType::Arrow_Amount,
    CustomType::Select,       CustomType::BOOL,             CustomType::Arrow_Amount};
// This table, kRowKinds and kRowNameRows are read with the same index, which also ends the row
// object's name. Index 5, for example, is White Ants, Arrow_NoneAmount and kWhiteAnts. A new row
// has to go into the same place in all three; a missing name would compile as a null pointer.
constexpr std::array<const char*, CustomModeSettingMngr::kRowCount> kRowNames = {
    "Day",  "Night",  "Trees",  "Rocks", "Meteors", "White Ants", "Rain", "Rain Interval",
    "Heat", "Hunger", "Thirst", "Animals", "Zombies", "Zombie Power-up", "Cave Creatures"};
// Their rows: the front end's own, but heat and hunger are the stats panel's words of sheet 0.
struct NameRow {
  int sheet, row;
};
// The first entry spells out NameRow so that the braces of the following entries are read as
// single elements and not as the array's inner list.
constexpr std::array<NameRow, CustomModeSettingMngr::kRowCount> kRowNameRows = {
    NameRow{front::kSheet, front::kDay},       {front::kSheet, front::kNight},         {front::kSheet, front::kTrees},
    {front::kSheet, front::kRocks},            {front::kSheet, front::kMeteors},       {front::kSheet, front::kWhiteAnts},
    {front::kSheet, front::kRain},             {front::kSheet, front::kRainInterval},  {0, 237},
    {0, 238},                                  {front::kSheet, front::kThirst},        {front::kSheet, front::kAnimals},
    {front::kSheet, front::kZombies},          {front::kSheet, front::kZombiePowerUp}, {front::kSheet, front::kCaveCreatures}};
// The drain sliders run from no drain to twice the default.
constexpr float kSliderMax = 1.0f;

// This is an image with a CustomSlotArrow, not a Button, and no click is bound here. `right` sets
// both the sign shown and the component's direction, so the two cannot disagree.
void Arrow(const char* name, Transform& row, float x, bool right) {
  engine::Image* arrow = Picture(name, row, kLeft, {x, 0}, {34, 30}, kButton);
  arrow->raycastTarget = true;
  Words("Text", arrow->transform(), kCenter, {0, 0}, {34, 30}, right ? ">" : "<", 22);
  arrow->gameObject().AddComponent<CustomSlotArrow>()->right = right;
}

void BuildCustomRow(int index, Transform& parent) {
  // Rows 0 to 7 fill the left column and 8 to 14 the right. Index 7 lies at x 0, y -266, index 8
  // at x 450, y 0, and index 14 at x 450, y -228.
  const float x = index < 8 ? 0.0f : 450.0f, y = -static_cast<float>(index % 8) * 38.0f;
  engine::RectTransform* row = Rect("CustomSlot_" + std::to_string(index), parent, kTopLeft, {x, y}, {420, 34});
  const NameRow name = kRowNameRows[static_cast<size_t>(index)];
  Translate(Words("Name", *row, kLeft, {0, 0}, {140, 34}, kRowNames[static_cast<size_t>(index)], 18,
                  engine::TextAnchor::MiddleLeft),
            name.sheet, name.row);
  const CustomType kind = kRowKinds[static_cast<size_t>(index)];
  auto* slot = row->gameObject().AddComponent<CustomSlot>();
  // The slot gets the same kind that chooses its parts below, so what it is set to handle matches
  // what the row contains.
  slot->customType = kind;
  // A slider row has no arrows and no bar with a value on it; it returns early once its number
  // text is made.
  if (kind == CustomType::Slider) {
    engine::Image* track = Picture("Slider", *row, kLeft, {178, 0}, {200, 20}, kBar);
    track->raycastTarget = true;
    engine::Image* fill = Picture("Fill", track->transform(), kLeft, {0, 0}, {200, 20}, kFill);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    engine::Image* handle = Picture("Handle", track->transform(), kCenter, {0, 0}, {14, 8}, Color::white);
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    // The range is set before the listener is added, so this set-up step cannot call SliderChange.
    slider->SetMaxValue(kSliderMax);
    slider->onValueChanged.AddListener(engine::BindMethodDynamic(slot, &CustomSlot::SliderChange));
    Words("Text_Number", *row, kLeft, {382, 0}, {50, 34}, "", 20);
    return;
  }
  Arrow("Btn_Left", *row, 140, false);
  // From left to right the arrow covers 140 to 174, the bar 178 to 378 and the other arrow 382 to
  // 416, within the row's 420. The value is a child of the bar's back made after the fill, so it
  // lies on top.
  engine::Image* back = FilledBar("BarBack", *row, kLeft, {178, 0}, {200, 28});
  // Only the Select row shows a picture as its value; the other arrow rows show words.
  if (kind == CustomType::Select) {
    Picture("Icon_Value", back->transform(), kCenter, {0, 0}, {26, 26}, Color::white);
  } else {
    Words("String_Value", back->transform(), kCenter, {0, 0}, {200, 28}, "", 18);
  }
  Arrow("Btn_Right", *row, 382, true);
}

}  // namespace

// The manager component sits on the inner CustomMode panel, not on the window registered with the
// lobby. It is returned so that the overwrite warning's buttons can be bound to it later.
CustomModeSettingMngr* BuildCustomGameWindow(LobbyManager& lobby, Transform& canvas, Transform& buttons) {
  engine::Button* open = Press("Btn_CustomGame", buttons, kBottomRight, {-30, 220}, {260, 80}, kButton, "Custom Game",
                               BindMethod(&lobby, &LobbyManager::ShowCustomGameWindow), 28);
  Translate(Label(open), 0, 218);

  // The window opens without the lobby's dimmer, so it covers the whole lobby with
  // an opaque back of its own, its panel on that.
  engine::Image* window = Picture("CustomGameWindow", canvas, kCenter, {0, 0}, {0, 0}, kCover);
  // Anchors at opposite corners with a size delta of zero make the window as large as its parent,
  // whatever the canvas measures. Setting the anchors alone would not fix the size, as the delta
  // is added to the stretched area.
  window->rectTransform()->SetAnchors({0, 0}, {1, 1});
  window->rectTransform()->SetSizeDelta({0, 0});
  window->raycastTarget = true;
  Transform& w = window->transform();
  GameObject* holder = &Picture("CustomMode", w, kCenter, {0, 0}, {1240, 640}, kPanel)->gameObject();
  holder->SetTag("DropItemMngr");
  Transform& h = holder->transform();
  auto* custom = holder->AddComponent<CustomModeSettingMngr>();
  lobby.textList.customModeText = Words("Title", h, kTop, {0, -16}, {600, 46}, "Custom Game", 32);

  // The map block.
  for (size_t m = 0; m < kMapNames.size(); ++m)
    custom->mapBlockSpriteList.push_back(Sprite(std::string("Map_") + kMapNames[m], kMapColors[m]));
  engine::Image* map = Picture("MapBlock", h, kTopLeft, {70, -80}, {200, 150}, Color::white);
  map->gameObject().AddComponent<engine::Animator>()->SetController("ui/CounterBoing");
  custom->mapBlockImage = map;
  // The shade is made before the LOCKED text so that the text lies over it. Both are children of
  // the map block and move with it, and both are left active for the manager to switch.
  custom->LockArea = &Picture("LockArea", map->transform(), kCenter, {0, 0}, {200, 150}, {0, 0, 0, 0.6f})->gameObject();
  custom->LockMapIcon =
      &Front(Words("LockMapIcon", map->transform(), kCenter, {0, 0}, {200, 40}, "LOCKED", 26), front::kLocked)->gameObject();
  // The bound flag is the direction: false for left and true for right, as in CustomSlotArrow.
  Press("Btn_MapLeft", h, kTopLeft, {20, -130}, {44, 60}, kButton, "<",
        BindMethod(custom, &CustomModeSettingMngr::ArrowClickMapBlock, false), 28);
  Press("Btn_MapRight", h, kTopLeft, {276, -130}, {44, 60}, kButton, ">",
        BindMethod(custom, &CustomModeSettingMngr::ArrowClickMapBlock, true), 28);

  // The fifteen rows.
  engine::RectTransform* rows = Rect("CustomSlots", h, kTopLeft, {340, -80}, {880, 310});
  for (int i = 0; i < CustomModeSettingMngr::kRowCount; ++i) BuildCustomRow(i, *rows);
  // The rows are added in index order, so the children of this object stand in the order of the
  // tables above.
  custom->SlotsParentObj = &rows->gameObject();
  // Five sprites turning from green to red: step 0 has red 0.4 and green 0.7, step 4 has red 1.0
  // and green 0.22. A sixth step would push red past 1.
  for (int step = 0; step < 5; ++step)
    custom->zombieSpriteList.push_back(Sprite("Zombie_" + std::to_string(step), {0.4f + 0.15f * step, 0.7f - 0.12f * step, 0.3f}));
  engine::Text* warning = Words("WarningText", h, kTopLeft, {340, -400}, {900, 30}, "", 20, engine::TextAnchor::MiddleLeft);
  // Taken from the component just created, so this is the value warningColor holds at
  // construction.
  warning->color = custom->warningColor;
  warning->SetEnabled(false);
  custom->warningText = warning;

  engine::Button* reset = Press("Btn_Reset", h, kTopLeft, {20, -250}, {145, 50}, kButton, "Reset",
                                BindMethod(custom, &CustomModeSettingMngr::ButtonClick_Reset), 20);
  lobby.textList.resetText = Label(reset);
  engine::Button* last = Press("Btn_LastSetting", h, kTopLeft, {175, -250}, {145, 50}, kButton, "Last Setting",
                               BindMethod(custom, &CustomModeSettingMngr::ButtonClick_LastSetting), 20);
  lobby.textList.lastSettingText = Label(last);

  // A new custom game: for credits or by advertisement.
  engine::Button* start = Press("Btn_NewCredit", h, kBottomRight, {-250, 90}, {200, 70}, kOk, "New Game",
                                BindMethod(custom, &CustomModeSettingMngr::Confirm_CustomNewGame), 24);
  custom->startBtnImage = Coloured(start, "Btn_NewCredit", kOk);
  // This label follows the language by itself, while the label of Btn_LoadCredit is left to the
  // lobby through continueText.
  custom->startBtnText = Translate(Label(start), 0, 2);
  // Lifted by 12 units to leave the foot of the button to the credit icon and its amount.
  custom->startBtnText->rectTransform()->SetAnchoredPosition({0, 12});
  custom->startBtnCreditIcon = TintedIcon(Picture("CreditIcon", start->transform(), kBottom, {-40, 6}, {22, 22}, {1.0f, 0.8f, 0.25f}));
  // The amount is turned into text once, at build time; a later change of newCreditAmount does not
  // reach the label by itself.
  custom->startBtnCreditText = Words("CreditText", start->transform(), kBottom, {20, 4}, {100, 26},
                                     std::to_string(custom->newCreditAmount), 20);
  // The press goes to ConfirmAd_CustomNew, while ShowAd_CustomNew is bound to the warning's own
  // button in BindCustomGameConfirms. Btn_NewCredit is split in the same way between
  // Confirm_CustomNewGame and CustomNewGame.
  engine::Button* startAd = Front(Press("Btn_NewAd", h, kBottomRight, {-30, 90}, {200, 70}, kAd, "AD",
                                        BindMethod(custom, &CustomModeSettingMngr::ConfirmAd_CustomNew), 24),
                                  front::kAd);
  custom->startAdBtnImage = Coloured(startAd, "Btn_NewAd", kAd);
  custom->startAdBtnIcon = TintedIcon(Picture("AdIcon", startAd->transform(), kLeft, {10, 0}, {26, 26}, {1.0f, 0.9f, 0.3f}));

  // The custom save and its continue.
  engine::Image* info = Picture("ContinueInfoGroup", h, kBottomLeft, {20, 90}, {540, 150}, {0.18f, 0.2f, 0.28f});
  Transform& it = info->transform();
  custom->saveImage_Map = Picture("SaveImage_Map", it, kLeft, {10, 0}, {160, 120}, Color::white);
  custom->saveImage_Actor = Picture("SaveImage_Actor", it, kLeft, {180, 0}, {100, 100}, Color::white);
  custom->saveText_day = Words("SaveText_Day", it, kLeft, {290, 40}, {260, 30}, "", 22, engine::TextAnchor::MiddleLeft);
  custom->saveText_Time = Words("SaveText_Time", it, kLeft, {290, 0}, {260, 30}, "", 22, engine::TextAnchor::MiddleLeft);
  custom->saveText_Coin = Words("SaveText_Coin", it, kLeft, {290, -40}, {260, 30}, "", 22, engine::TextAnchor::MiddleLeft);
  // The map, the actor and the three save texts are children of this group, so switching it shows
  // or hides them together.
  custom->continueInfoGroup = &info->gameObject();
  engine::Button* load = Press("Btn_LoadCredit", h, kBottomLeft, {580, 170}, {200, 70}, kOk, "Continue",
                               BindMethod(custom, &CustomModeSettingMngr::Confirm_CustomLoad), 24);
  custom->loadBtnImage = Coloured(load, "Btn_LoadCredit", kOk);
  custom->loadBtnText = Label(load);
  custom->loadBtnText->rectTransform()->SetAnchoredPosition({0, 12});
  // The manager and the lobby hold the same text object, so a change made through one is seen by
  // the other.
  lobby.textList.continueText[2] = custom->loadBtnText;
  custom->loadBtnCreditIcon = TintedIcon(Picture("CreditIcon", load->transform(), kBottom, {-40, 6}, {22, 22}, {1.0f, 0.8f, 0.25f}));
  custom->loadBtnCreditText = Words("CreditText", load->transform(), kBottom, {20, 4}, {100, 26},
                                    std::to_string(custom->loadCreditAmount), 20);
  engine::Button* loadAd = Front(Press("Btn_LoadAd", h, kBottomLeft, {580, 90}, {200, 70}, kAd, "AD",
                                       BindMethod(custom, &CustomModeSettingMngr::ShowAd_CustomLoad), 24),
                                 front::kAd);
  custom->loadAdBtnImage = Coloured(loadAd, "Btn_LoadAd", kAd);
  custom->loadAdBtnIcon = TintedIcon(Picture("AdIcon", loadAd->transform(), kLeft, {10, 0}, {26, 26}, {1.0f, 0.9f, 0.3f}));

  engine::Text* label = nullptr;
  custom->checkIcon = CheckBox(h, {20, 24}, BindMethod(custom, &CustomModeSettingMngr::UseCurHatPetInGame), &label);
  lobby.textList.useCurHatPetInGame[1] = label;
  engine::Text* failAd = Words("FailAdText", h, kBottomRight, {-30, 24}, {560, 44}, "", 22, engine::TextAnchor::MiddleRight);
  failAd->color = lobby.errorTextColor;
  failAd->SetEnabled(false);
  custom->failAdText = failAd;
  // One message with two holders: the lobby can set its words while the manager decides when it is
  // shown.
  lobby.textList.shortNoAdText = failAd;
  CloseButton(h, BindMethod(&lobby, &LobbyManager::ShowCustomGameWindow));

  // The window's own dimmer, over everything of it while an advertisement is asked for.
  engine::Image* dimmer = Picture("BlackScreen", h, kCenter, {0, 0}, {1240, 640}, {0, 0, 0, 0.6f});
  // Takes the presses for the whole panel, the X included. It must stay the last child of the
  // panel, since anything added after it would lie above it.
  dimmer->raycastTarget = true;
  dimmer->gameObject().SetActive(false);
  custom->blackScreen = &dimmer->gameObject();

  window->gameObject().SetActive(false);
  lobby.windowList.customGameWindow = &window->gameObject();
  return custom;
}

// The two buttons must already be set on the lobby when this runs; here they are only given a
// face, a click and a label. Call it once, because a second call would add the components and the
// label again.
void BindCustomGameConfirms(LobbyManager& lobby, CustomModeSettingMngr& customMngr) {
  CustomModeSettingMngr* custom = &customMngr;
  // The save-overwrite warning's confirms of a new custom game.
  struct Confirm {
    // Names the lobby's field, not an object, so the button is looked up when the loop runs.
    engine::Ref<GameObject> LobbyManager::*button;
    void (CustomModeSettingMngr::*action)();
    Color color;
  };
  for (const Confirm& c : {Confirm{&LobbyManager::OKBTN_CustomGame, &CustomModeSettingMngr::CustomNewGame, kOk},
                           Confirm{&LobbyManager::OKBTN_CustomGameAd, &CustomModeSettingMngr::ShowAd_CustomNew, kAd}}) {
    GameObject* target = (lobby.*(c.button)).Get();
    // A button the lobby does not have is skipped silently, leaving that confirm without an
    // action.
    if (!target) continue;
    auto* face = target->AddComponent<engine::Image>();
    face->color = c.color;
    // Gives the button a surface that presses can hit.
    face->raycastTarget = true;
    target->AddComponent<engine::Button>()->onClick.AddListener(BindMethod(custom, c.action));
    Front(Words("Text", target->transform(), kCenter, {0, 0}, {200, 70}, "OK", 24), front::kOk);
    // Starts hidden, so whatever opens the overwrite warning has to show the confirm that fits the
    // player's choice.
    target->SetActive(false);
  }
}

}  // namespace dv
