// The lobby scene (build index 1), rebuilt at every visit: the backdrop of the level
// started last, the characters, the counters and buttons, and the windows. What a
// layout editor would keep as scene data (positions, colours, prices, the bindings
// of the buttons) is written here.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiEvent.h"
#include "game/data/ActorDatabase.h"
#include "game/core/BalanceMngr.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CreatureResources.h"
#include "game/data/NaturalResources.h"
#include "game/data/ItemResources.h"
#include "game/frontend/BuyCreditWindow.h"
#include "game/frontend/ChoiceActorMngr.h"
#include "game/frontend/ChoiceLevelWindow.h"
#include "game/frontend/FreeRubyTimer.h"
#include "game/frontend/GetRubyAction.h"
#include "game/frontend/CustomModeSettingMngr.h"
#include "game/frontend/LevelSlot.h"
#include "game/frontend/LobbyBGSetting.h"
#include "game/frontend/LobbyImageCtrl.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"
#include "game/frontend/ScrollModelMngr.h"
#include "game/frontend/VendingMachine.h"
#include "game/frontend/SettingWindow.h"
#include "game/localisation/FrontTexts.h"
#include "game/localisation/Language.h"
#include "game/localisation/Translated.h"
#include "game/services/GoogleConnect.h"
#include "game/services/Leaderboard.h"
#include "game/interface/ScreenFit.h"
#include "game/scenes/LobbyWindows.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::BindMethod;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace ui;

// Scene values of the new-game window: the start items' credit prices (behind
// each flag the inventory grants a white, a yellow and a purple random box, three
// hearthstones, two missiles), with their language rows and the items whose
// pictures they show, and the best time, in minutes, that fills a level's star bar.
constexpr std::array<int, 5> kStartItemPrices = {300, 500, 800, 300, 1000};
// The five start-item arrays are read with one index in BuildNewGameWindow, so an entry moved in
// one must move in all. The three boxes share row 5 and therefore one name; on screen only their
// picture and price tell them apart.
constexpr std::array<int, 5> kStartItemRows = {5, 5, 5, 6, 7};
constexpr std::array<const char*, 5> kStartItemNames = {"Random Box", "Random Box", "Random Box", "Hearthstone x3",
                                                        "Missile x2"};
// Sprite names within the "Item_Icon" set, which BuildNewGameWindow loads after it has registered
// the item resources.
constexpr std::array<const char*, 5> kStartItemIcons = {"RandomBoxW", "RandomBoxY", "RandomBoxP", "Hearthstone",
                                                        "Nuclear"};
// Easy is level number 4 here and in the two arrays below, although its card stands first in the
// window. The sky and light arrays hold only the four landscapes, so they must not be indexed with
// Easy's number.
constexpr std::array<int, 5> kLevelMaxMinutes = {120, 150, 150, 180, 60};  // Forest, Desert, Winter, Lava, Easy
constexpr std::array<const char*, 5> kLevelNames = {"Forest", "Desert", "Winter", "Lava", "Easy"};
constexpr std::array<front::Row, 5> kLevelNameRows = {front::kForest, front::kDesert, front::kWinter, front::kLava,
                                                      front::kEasy};
// Each level's backdrop: sky and light.
constexpr std::array<Color, 4> kSky = {Color{0.55f, 0.8f, 1.0f}, Color{1.0f, 0.85f, 0.6f},
                                       Color{0.8f, 0.88f, 0.95f}, Color{0.6f, 0.25f, 0.15f}};
// Entry 0 is also the ambient light the scene starts with; all four are handed to the background
// setting, in the same level order as kSky.
constexpr std::array<Color, 4> kLight = {Color{0.75f, 0.75f, 0.75f}, Color{0.85f, 0.75f, 0.6f},
                                         Color{0.8f, 0.85f, 0.95f}, Color{0.7f, 0.45f, 0.4f}};

// The draw page's two machines stand this far either side of the collection area's
// middle; its orthographic camera shows 3 units above and below the middle, the
// canvas's 360, so on the canvas they stand kMachineX from the middle.
constexpr float kMachineWorldX = 2.5f, kScrollCameraSize = 3.0f;
// 2.5 world units times 360 canvas units over 3 world units gives 300. The draw buttons and their
// titles are placed with this value, so a change of the camera size or the machine distance moves
// them along with the machines.
constexpr float kMachineX = kMachineWorldX * 360.0f / kScrollCameraSize;

const Color kPanel{0.12f, 0.14f, 0.2f, 0.95f};
// The alpha of 0.8 leaves the card faintly visible under the veil.
const Color kLockedVeil{0.32f, 0.32f, 0.34f, 0.8f};
const Color kLockColor{0.85f, 0.7f, 0.3f};  // the lock's stand-in while its picture is missing
const Color kButton{0.25f, 0.5f, 0.85f};
const Color kOk{0.3f, 0.7f, 0.35f};
const Color kCancel{0.6f, 0.3f, 0.3f};

// A text of the front end's own rows, kept in the chosen language.
engine::Text* Front(engine::Text* text, front::Row row, std::string pattern = {}) {
  // The pattern, where one is given, holds a finished number and a "{}" for the word, as in "10
  // {}" in the credit shop. With the default empty pattern the row is used by itself.
  return Translate(text, front::kSheet, row, std::move(pattern));
}
// A button whose label is one of those rows.
engine::Button* Front(engine::Button* button, front::Row row, std::string pattern = {}) {
  // The label is the text that Press made inside the button. The button itself is handed back so
  // that a call to Press can be wrapped in this one and still be stored or have its object taken.
  Front(Label(button), row, std::move(pattern));
  return button;
}
// A button labelled with the word for agreeing.
engine::Button* PressOk(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size,
                        const Color& color, const std::string& label, std::function<void()> onClick, int fontSize = 24) {
  // The label given here is only what the button is built with; the row for agreeing is attached
  // straight after. The handler is moved on, so it must not be used again in this function.
  return Front(Press(name, parent, anchor, position, size, color, label, std::move(onClick), fontSize), front::kOk);
}
// A text of sheet 0 that the lobby's language pass does not set, kept in the chosen language.
engine::Text* General(engine::Text* text, int row) { return Translate(text, 0, row); }

// A lobby text from language sheet 0, or the English words when the table lacks it.
std::string Say(int row, const char* fallback) { return TableText(0, row, fallback); }
// Two rows joined by a line break.
std::string Say(int row, int second, const char* fallback) {
  // The language is read once, so both halves come from the same one. If either row is missing the
  // whole fallback is used, never half a message: Say(13, 14, ...) gives row 13, a line break and
  // row 14, or else the English sentence.
  const int language = Translated::ChosenLanguage();
  const std::string* a = Language::Text(0, row, language);
  const std::string* b = Language::Text(0, second, language);
  return a && b ? *a + "\n" + *b : std::string(fallback);
}

// The tag is in place before the caller adds a component, so a component that looks an object up
// by tag while it is being added can already find this one.
GameObject* Tagged(const char* name, const char* tag) {
  GameObject* go = GameObject::Create(name);
  go->SetTag(tag);
  return go;
}

// Makes one audio source on a child object of its own, so that each speaker can play and stop
// apart from the others. The loop flag is set for the background music and left off for the two
// effect speakers.
engine::Ref<engine::AudioSource> Speaker(const char* name, Transform& parent, bool loop) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->loop = loop;
  return source;
}

// The size goes into the mesh and not into the transform's scale, so children such as the parts of
// a machine keep their own measures. Each call makes a new mesh and a new material, which means
// that recolouring one shape, for instance the sky, leaves the others as they are.
GameObject* Shape(const std::string& name, engine::PrimitiveShape shape, const Vector3& at, const Vector3& size,
                  const Color& color, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  // The parent comes first because the position set next is local to it. With no parent the shape
  // stays at the root and the position counts from the world's origin.
  if (parent) go->transform().SetParent(parent, false);
  go->transform().SetLocalPosition(at);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = color;
  go->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  go->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
  return go;
}

// A centred message box with its text and up to two buttons; hidden.
GameObject* MessageBox(const char* name, Transform& canvas, const std::string& text) {
  engine::Image* box = Picture(name, canvas, kCenter, {0, 0}, {620, 300}, kPanel);
  box->raycastTarget = true;  // presses on the box do not reach what lies below
  // The child must be called "Text": FollowLanguage reaches the message of most boxes by a path
  // that ends in this name. The buttons are added by the callers, at 120 either side of the middle
  // when there are two; 200 wide, they leave a gap of 40.
  Words("Text", box->transform(), kTop, {0, -30}, {580, 150}, text, 26);
  box->gameObject().SetActive(false);
  return &box->gameObject();
}

// The 3D backdrop: one ground, object set and animal set per level, and the sky.
// Each level's ground has the colour of its field, its objects are a few of the
// field's own natural models and its animals the first ones its animal table keeps.
struct BackdropThing {
  // The name must not be null, because BuildBackdrop reads its first character to choose between a
  // model and a pool. The table of animal places uses the same type for position and turn alone.
  const char* model;  // under "NaturalOBJ/"; empty: a glowing lava pool
  float x, z, yaw;
};
// Every level must fill exactly this many entries: the array would silently complete a shorter
// list with zeroed ones, whose null name cannot be read.
constexpr size_t kBackdropThings = 8;
// The outer index is the level number, in the order of kLevelNames without Easy: Forest, Desert,
// Winter, Lava.
constexpr std::array<std::array<BackdropThing, kBackdropThings>, 4> kBackdropThingsOf = {{
    {{{"Tree_Big", -6.5f, 7.5f, 10}, {"Tree_Small", -3.8f, 10.0f, 70}, {"Tree_Apple", -1.2f, 12.0f, 0},
      {"Tree_Big", 2.2f, 11.0f, 140}, {"Tree_Small", 5.0f, 8.5f, 200}, {"Tree_Big", 7.5f, 6.5f, 40},
      {"BerryBush", -5.0f, 3.5f, 0}, {"FlowerY", 4.6f, 2.8f, 30}}},
    {{{"TreeDesert_Big", -6.5f, 7.5f, 10}, {"Cactus", -3.8f, 10.0f, 70}, {"TreeDesert_Small", -1.2f, 12.0f, 0},
      {"Cactus", 2.2f, 11.0f, 140}, {"TreeDesert_Big", 5.0f, 8.5f, 200}, {"Cactus_Small", 7.5f, 6.5f, 40},
      {"Rock_Sand", -5.0f, 3.5f, 0}, {"AnimalSkull", 4.6f, 2.8f, 30}}},
    {{{"TreeWinter_Big", -6.5f, 7.5f, 10}, {"TreeWinter_Small", -3.8f, 10.0f, 70}, {"TreeWinter_Big", -1.2f, 12.0f, 0},
      {"TreeWinter_Small", 2.2f, 11.0f, 140}, {"TreeWinter_Big", 5.0f, 8.5f, 200}, {"TreeWinter_Big", 7.5f, 6.5f, 40},
      {"Rock_Stone", -5.0f, 3.5f, 0}, {"Rock_Silver", 4.6f, 2.8f, 30}}},
    {{{"TreeDark_Big", -6.5f, 7.5f, 10}, {"TreeDark_Small", -3.8f, 10.0f, 70}, {"", -2.6f, 6.5f, 0},
      {"TreeDark_Big", 2.2f, 11.0f, 140}, {"TreeDark_Small", 5.0f, 8.5f, 200}, {"TreeDark_Big", 7.5f, 6.5f, 40},
      {"Rock_Coal", -5.0f, 3.5f, 0}, {"", 5.2f, 4.0f, 0}}},
}};
// Where the animals stand about, beside and behind the stage, and which way they face.
constexpr size_t kBackdropAnimals = 5;
// Places are given out in the order of the level's animal table: its first animal takes the first
// place, and so on. The model field is not read, since the animal's name comes from the creature
// table.
constexpr std::array<BackdropThing, kBackdropAnimals> kAnimalPlaces = {{{"", -1.8f, 1.6f, 150},
                                                                         {"", 1.9f, 1.4f, 210},
                                                                         {"", -4.6f, 5.4f, 200},
                                                                         {"", 3.0f, 5.6f, 160},
                                                                         {"", -1.8f, 7.2f, 90}}};
const Color kLavaGlow{1.0f, 0.45f, 0.1f};

// A model shown only for its look, placed on the backdrop.
void Stand(const engine::ModelPtr& model, const BackdropThing& at, Transform& parent) {
  // The copy is made directly under the parent, so the position and turn set below are local to
  // the level's group and vanish with it when the group is hidden.
  GameObject* go = engine::Resources::InstantiateStill(model, &parent);
  // A model that could not be made leaves its place empty, and the rest of the backdrop is still
  // built.
  if (!go) return;
  go->transform().SetLocalPosition({at.x, 0.0f, at.z});
  // The turn is about the vertical axis only, so the model stays upright on the ground.
  go->transform().SetLocalRotation(engine::AngleAxis(at.yaw, {0, 1, 0}));
}

// Builds all four landscapes at once and leaves only level 0's ground and objects showing. The
// setting receives five lists that grow by one entry per turn of the loop, so entry i of each
// belongs to level i; a level skipped in one list would shift every later one.
void BuildBackdrop(LobbyBGSetting& setting) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 2.2f, -6.5f});
  // The view direction is worked out from the camera's position, so the position has to be set
  // before this.
  camera->transform().LookAt(Vector3(0.0f, 0.9f, 0.0f));
  // The clear colour matches level 0's sky quad, so any part of the view the quad does not cover
  // has the same colour at the start.
  camera->AddComponent<engine::Camera>()->backgroundColor = kSky[0];
  GameObject* light = GameObject::Create("Directional Light");
  light->transform().SetEulerAngles({50, -30, 0});
  light->AddComponent<engine::Light>()->type = engine::Light::Type::Directional;
  // The starting light belongs to level 0, the same level whose ground and objects the loop below
  // leaves active.
  engine::RenderSettings::ambientLight = kLight[0];

  // Both registrations come before the loop, which asks for models under "NaturalOBJ/" and
  // "CreatureOBJ/".
  RegisterNaturalResources();
  RegisterCreatureResources();
  const auto& creatures = CreatureDatabase::Rows();
  GameObject* back = GameObject::Create("BackGround");
  GameObject* sky = Shape("Sky", engine::PrimitiveShape::Quad, {0, 6, 30}, {90, 40, 1}, kSky[0], &back->transform());
  // The setting keeps the renderer itself, through which the sky can be recoloured without
  // replacing the quad.
  setting.skyRenderer = sky->GetComponent<engine::MeshRenderer>();
  for (size_t level = 0; level < 4; ++level) {
    const std::string digit = std::to_string(level);
    // The box is 0.1 thick and centred at -0.05, so its top face lies at height 0, where Stand
    // puts the feet of the models.
    GameObject* terrain = Shape("Terrain_" + digit, engine::PrimitiveShape::Box, {0, -0.05f, 8}, {60, 0.1f, 40},
                                LevelGroundColor(static_cast<int>(level)), &back->transform());
    GameObject* objects = GameObject::Create("Objects_" + digit);
    objects->transform().SetParent(&back->transform(), false);
    for (const BackdropThing& thing : kBackdropThingsOf[level]) {
      if (*thing.model) {
        Stand(engine::Resources::LoadModel(std::string("NaturalOBJ/") + thing.model), thing, objects->transform());
      } else {
        // The pool is 0.04 high and centred at 0.02, so it rests on the ground at height 0 and
        // rises just enough not to flicker against it.
        Shape("LavaPool", engine::PrimitiveShape::Cylinder, {thing.x, 0.02f, thing.z}, {2.4f, 0.04f, 1.6f}, kLavaGlow,
              &objects->transform());
      }
    }
    GameObject* animals = GameObject::Create("Animals_" + digit);
    animals->transform().SetParent(&back->transform(), false);
    // Hidden until the reveal's end shows them; each stands about in its idle clip.
    animals->SetActive(false);
    const auto& kept = BalanceMngr::LevelAnimals(static_cast<int>(level));
    // Two limits apply: there are five places, and a level's table may keep fewer animals. With
    // three animals the last two places stay empty.
    for (size_t i = 0; i < kBackdropAnimals && i < kept.size(); ++i) {
      const auto row = std::find_if(creatures.begin(), creatures.end(),
                                    [&](const CreatureDatabase::Row& r) { return r.id == kept[i].creatureID; });
      // An id without a row in the creature table is passed over. Its place stays empty as well,
      // because places go by i and are not closed up.
      if (row == creatures.end()) continue;
      Stand(engine::Resources::LoadModel(std::string("CreatureOBJ/") + row->name), kAnimalPlaces[i],
            animals->transform());
    }
    // The argument true includes inactive objects. It is needed here, because the group was hidden
    // above and a search among active objects alone would find no clips to start.
    for (engine::Animation* clips : animals->GetComponentsInChildren<engine::Animation>(true)) clips->Play("Idle");
    // Only the first landscape starts visible, in keeping with the sky and light chosen before the
    // loop. The others are complete but inactive.
    terrain->SetActive(level == 0);
    objects->SetActive(level == 0);
    // The lists are filled together at the end of each turn, after every part of the level exists.
    setting.backTerrainList.push_back(terrain);
    setting.backObjectList.push_back(objects);
    setting.backAnimalList.push_back(animals);
    setting.skySpriteColorList.push_back(kSky[level]);
    setting.lightColorList.push_back(kLight[level]);
  }
}

// One card of the new-game window, with the parts the card finds by name.
void BuildLevelCard(int level, Transform& row, float x) {
  // The name serves twice: as the object's name and as the name under which Named looks for the
  // card's picture.
  const std::string cardName = std::string("LevelCard_") + kLevelNames[level];
  // Cards are 190 wide and the caller sets them 200 apart, which leaves 10 between neighbours.
  engine::Image* card = Named(Picture(cardName, row, kLeft, {x, 0}, {190, 300}, {0.2f, 0.24f, 0.32f}), cardName);
  card->raycastTarget = true;
  Transform& t = card->transform();
  Picture("Title_Ribbon", t, kTop, {0, -8}, {176, 44}, Color::white);
  Front(Words("Name", t, kTop, {0, -8}, {176, 44}, kLevelNames[level], 24), kLevelNameRows[level]);
  // The scores sit in the card's lower half on a panel the landscape shows through.
  engine::Image* stars = Picture("Stars_Gray", t, kCenter, {0, -24}, {170, 88}, {0.22f, 0.22f, 0.27f, 0.82f});
  // The bar is a child of the grey panel, so it moves and hides with it. As a horizontally filled
  // image it can show part of its 150 units without being resized.
  engine::Image* fill = Picture("Stars_Yellow", stars->transform(), kTop, {0, -4}, {150, 24}, {1.0f, 0.85f, 0.2f});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  Words("Text_Day", stars->transform(), kCenter, {0, 0}, {160, 30}, "0", 24);
  Words("Text_Price", stars->transform(), kBottom, {0, 2}, {160, 30}, "0 : 0 : 0", 20);
  Picture("Icon_Save", stars->transform(), kTopRight, {4, 16}, {28, 28}, {0.3f, 0.8f, 1.0f});
  engine::RectTransform* icons = Rect("ResourcesIcon", t, kBottom, {0, 40}, {170, 30});
  const char* kinds[] = {"Heat", "Tree", "Stone", "Water", "Zombie"};
  const Color colors[] = {{0.95f, 0.45f, 0.2f}, {0.3f, 0.7f, 0.3f}, {0.6f, 0.6f, 0.65f}, {0.3f, 0.6f, 0.95f},
                          {0.5f, 0.75f, 0.4f}};
  // The backs are 30 wide at steps of 34, so five of them take 4 x 34 + 30 = 166 of the row's 170
  // units. The two small arrays above go by the same index.
  for (int i = 0; i < 5; ++i) {
    engine::Image* back = Picture(std::string("RIconBack_") + kinds[i], *icons, kLeft,
                                  {static_cast<float>(i) * 34.0f, 0}, {30, 30}, {0.15f, 0.15f, 0.2f});
    Named(Picture(std::string("RIcon_") + kinds[i], back->transform(), kCenter, {0, 0}, {22, 22}, colors[i]),
          std::string("RIcon_") + kinds[i]);
  }
  // A locked card lies under a grey veil with the lock on it.
  engine::Image* lock = Picture("LockGroup", t, kCenter, {0, 0}, {190, 300}, kLockedVeil);
  // The lock is a child of the veil, as is the word below it, so switching off the one group
  // clears all three from the card.
  Named(Picture("Icon_Lock", lock->transform(), kCenter, {0, 20}, {72, 72}, kLockColor), "Lock");
  Front(Words("Text", lock->transform(), kCenter, {0, -44}, {160, 40}, "LOCKED", 26), front::kLocked);
  Picture("Image_Border", t, kBottom, {0, 4}, {182, 8}, {1.0f, 0.85f, 0.2f});
  auto* slot = card->gameObject().AddComponent<LevelSlot>();
  // The number is in minutes, so Easy, at index 4, gets 60 while Lava gets 180. The level must lie
  // between 0 and 4.
  slot->maxTime = kLevelMaxMinutes[static_cast<size_t>(level)];
}

// The new-game window: the row of cards (Easy first), the start items and the start.
void BuildNewGameWindow(LobbyManager& lobby, Transform& canvas) {
  engine::Image* window = Picture("NewGameWindow", canvas, kCenter, {0, -10}, {1240, 560}, kPanel);
  window->raycastTarget = true;
  // The lobby keeps the outer panel, so showing or hiding it takes the cards, the start items and
  // the close button together.
  lobby.windowList.newGameWindow = &window->gameObject();
  Transform& w = window->transform();
  // Everything but the close button sits in this group, and the component that runs the choice is
  // placed on it too.
  GameObject* group = &Rect("LevelGroup", w, kCenter, {0, 0}, {1240, 560})->gameObject();
  Transform& g = group->transform();
  // The row's local x is its stored scroll position (200 at first), its pivot four
  // fifths along it, so the five cards stand from the window's left towards its right.
  engine::RectTransform* row = Rect("LevelSlots", g, kCenter, {200, 80}, {1000, 300});
  row->SetPivot({0.8f, 0.5f});
  // The position is that of the pivot, so it is set again once the pivot has changed. With the
  // pivot 800 units along a row 1000 wide and standing at 200, the row reaches from -600 to 400,
  // and its left end lies 20 inside the window's edge at -620.
  row->SetAnchoredPosition({200, 80});
  // The row's children in scene order: the Easy card, then the four levels.
  BuildLevelCard(4, *row, 0);
  // Level n becomes child n + 1, at x = 200(n + 1): Forest stands at 200 and Lava at 800. Child
  // order and level number therefore differ, and code that walks the row's children has to allow
  // for Easy at child 0.
  for (int level = 0; level < 4; ++level) BuildLevelCard(level, *row, 200.0f * static_cast<float>(level + 1));
  engine::RectTransform* items = Rect("AddItemSlots", g, kBottomLeft, {40, 30}, {800, 110});
  // The registration comes before the loop, which loads the item pictures.
  RegisterItemResources();
  for (int i = 0; i < 5; ++i) {
    // No handler is given yet, because the component that answers the press does not exist until
    // the slots do. The listeners are added further down.
    engine::Button* toggle = Press("AddItem_" + std::to_string(i), *items, kLeft, {static_cast<float>(i) * 150.0f, 0},
                                   {140, 100}, {0.22f, 0.28f, 0.38f}, "", nullptr);
    Transform& tt = toggle->transform();
    const size_t item = static_cast<size_t>(i);
    // Its box ends where the icon begins, so no letter's tail reaches under the icon.
    Words("Name", tt, kTop, {0, -4}, {136, 24}, Say(kStartItemRows[item], kStartItemNames[item]), 18);
    engine::Image* icon = Picture("Icon", tt, kCenter, {0, 2}, {40, 40}, Color::white);
    icon->sprite = engine::Resources::LoadSprite("Item_Icon", kStartItemIcons[item]);
    // The yellow cover is as large as the slot and mostly transparent, so name, icon and amount
    // can be read through it.
    Picture("AddItem_Yellow", tt, kCenter, {0, 0}, {140, 100}, {1.0f, 0.85f, 0.2f, 0.35f});
    Words("Text_Amount", tt, kBottom, {0, 2}, {136, 28}, "", 20);
    // The slot carries its own price, taken from the array at the same index as its name and
    // picture.
    toggle->gameObject().AddComponent<AddItemSlot>()->price = kStartItemPrices[static_cast<size_t>(i)];
  }
  engine::Text* total = Words("TempCredit", g, kBottomRight, {-240, 60}, {200, 40}, "0", 28);
  // The label is built from row 8 and then tied to the same row, because FollowLanguage does not
  // list it.
  General(Words("TotalLabel", g, kBottomRight, {-240, 100}, {200, 30}, Say(8, "Start Items"), 20), 8);

  // Added after the cards and slots, whose parents it is given next.
  auto* choice = group->AddComponent<ChoiceLevelWindow>();
  choice->levelSlotsParent = &row->gameObject();
  choice->itemSlotsParent = &items->gameObject();
  // The order is selected, ordinary, locked. The sprites are told apart by position alone, so it
  // must be kept.
  choice->titleRibbons = {Sprite("Ribbon_Selected", {1.0f, 0.75f, 0.2f}), Sprite("Ribbon", {0.45f, 0.55f, 0.75f}),
                          Sprite("Ribbon_Locked", {0.35f, 0.35f, 0.38f})};
  choice->tempCreditText = total;
  // The slots are the only children of this parent, so child i is "AddItem_i" and a press passes
  // the same index that its price and name were read with. Another child placed among them would
  // shift the numbers.
  for (size_t i = 0; i < items->children().size(); ++i)
    items->children()[i]->gameObject().GetComponent<engine::Button>()->onClick.AddListener(
        BindMethod(choice, &ChoiceLevelWindow::ChoiceItem, static_cast<int>(i)));
  // BuildLobbyScene dereferences this field when it calls BuildMessages, so this window has to be
  // built before the messages.
  lobby.choiceLevelWindow = choice;

  Press("Btn_Start", g, kBottomRight, {-30, 30}, {180, 70}, kOk, Say(4, "Start"),
        BindMethod(choice, &ChoiceLevelWindow::ConfirmGameStart), 30);
  // The same method is bound to the lobby's New Game button, so one call both opens and closes the
  // window.
  Press("Btn_Close", w, kTopRight, {-10, -10}, {60, 60}, kCancel, "X", BindMethod(&lobby, &LobbyManager::ShowNewGameWindow));
  // Hidden only when everything is in place; the objects can still be reached through the stored
  // fields and through their paths.
  window->gameObject().SetActive(false);
}

void BuildCreditShop(LobbyManager& lobby, Transform& canvas) {
  engine::Image* shop = Picture("CreditShopWindow", canvas, kCenter, {0, 0}, {900, 420}, kPanel);
  shop->raycastTarget = true;
  Words("Title", shop->transform(), kTop, {0, -20}, {800, 50}, Say(105, "Credit Shop"), 32);
  // These ruby amounts are the offers' identity: each is part of a button's name, the argument of
  // its handler and the key to its credits.
  const int offers[] = {10, 50, 100};
  for (int i = 0; i < 3; ++i) {
    // The offers stand at -280, 0 and 280. Being 240 wide, they leave gaps of 40 and stay within
    // the window's 900.
    const float x = -280.0f + 280.0f * static_cast<float>(i);
    // The rubies paid above, the credits got below.
    engine::Button* offer = Press("Offer_" + std::to_string(offers[i]), shop->transform(), kCenter, {x, -10},
                                  {240, 200}, kButton, "", BindMethod(&lobby, &LobbyManager::ConfirmBuyCredit, offers[i]));
    Front(Words("Text_Ruby", offer->transform(), kCenter, {0, 24}, {230, 44}, "", 26), front::kRubies,
          engine::FormatInt(offers[i]) + " {}");
    // The credits are asked from the lobby for the same ruby amount that the handler passes on, so
    // the label needs no second price list here.
    Front(Words("Text_Credit", offer->transform(), kCenter, {0, -24}, {230, 44}, "", 26), front::kCredits,
          engine::FormatThousands(LobbyManager::CreditOffer(offers[i])) + " {}");
  }
  Press("Btn_Close", shop->transform(), kTopRight, {-10, -10}, {60, 60}, kCancel, "X",
        BindMethod(&lobby, &LobbyManager::ShowCreditShopWindow));
  shop->gameObject().SetActive(false);
  // The field is what lets the lobby show this window again, as it is left inactive.
  lobby.windowList.creditShopWindow = &shop->gameObject();
}

// Every box made here starts hidden and is stored in the lobby's window list. The bound objects
// must outlive the buttons, which holds because they are components of this same scene.
void BuildMessages(LobbyManager& lobby, ChoiceActorMngr& actors, ChoiceLevelWindow& choice, Transform& canvas) {
  auto& w = lobby.windowList;
  GameObject* sellRuby = MessageBox("SellRubyMessage", canvas, Say(13, 14, "Not enough rubies."));
  // Opening and closing share one method with a flag; the button passes false to close.
  PressOk("Btn_OK", sellRuby->transform(), kBottom, {0, 30}, {200, 70}, kOk, "OK",
          BindMethod(&lobby, &LobbyManager::ShowSellRubyMessage, false));
  w.sellRubyMessage = sellRuby;

  GameObject* sellCredit = MessageBox("SellCreditMessage", canvas, Say(106, 107, "Not enough credits."));
  PressOk("Btn_OK", sellCredit->transform(), kBottom, {0, 30}, {200, 70}, kOk, "OK",
          BindMethod(&lobby, &LobbyManager::ShowSellCreditMessage, false));
  w.sellCreditMessage = sellCredit;

  GameObject* buyCredit = MessageBox("BuyCreditMessage", canvas, Say(107, "Exchange rubies for credits?"));
  // The two amounts of the exchange are empty at first and belong to this component. They stand
  // either side of the middle, rubies on the left and credits on the right.
  auto* exchange = buyCredit->AddComponent<BuyCreditWindow>();
  exchange->rubyText = Words("RubyText", buyCredit->transform(), kCenter, {-120, -10}, {220, 40}, "", 28);
  exchange->creditText = Words("CreditText", buyCredit->transform(), kCenter, {120, -10}, {220, 40}, "", 28);
  PressOk("Btn_OK", buyCredit->transform(), kBottom, {-120, 30}, {200, 70}, kOk, "OK", BindMethod(&lobby, &LobbyManager::BuyCredit));
  Press("Btn_Cancel", buyCredit->transform(), kBottom, {120, 30}, {200, 70}, kCancel, "X",
        BindMethod(&lobby, &LobbyManager::ShowBuyCreditMessage, false));
  w.buyCreditMessage = buyCredit;

  // One box serves three ways of starting a game. The three confirms lie on the same spot, so only
  // the one that fits the game asked for should be active at a time.
  GameObject* saveRemove = MessageBox("SaveRemoveMessage", canvas, Say(15, 16, "A saved game will be lost."));
  // This confirm goes straight to GameStart, whereas the window's own start button goes to
  // ConfirmGameStart. Binding it to the latter would ask the question again.
  lobby.OKBTN_DefaultGame = &PressOk("OKBTN_DefaultGame", saveRemove->transform(), kBottom, {-120, 30}, {200, 70}, kOk,
                                     "OK", BindMethod(&choice, &ChoiceLevelWindow::GameStart))
                                   ->gameObject();
  // The custom game's two confirms come with the custom-game window.
  lobby.OKBTN_CustomGame = &Rect("OKBTN_CustomGame", saveRemove->transform(), kBottom, {-120, 30}, {200, 70})->gameObject();
  // For now both custom confirms are bare rectangles of the button's size. BuildLobbyScene calls
  // BindCustomGameConfirms after this function has returned, when the two fields are already set.
  lobby.OKBTN_CustomGameAd = &Rect("OKBTN_CustomGameAd", saveRemove->transform(), kBottom, {-120, 30}, {200, 70})->gameObject();
  Press("Btn_Cancel", saveRemove->transform(), kBottom, {120, 30}, {200, 70}, kCancel, "X",
        BindMethod(&lobby, &LobbyManager::OffSaveRemoveMessage));
  w.saveRemoveMessage = saveRemove;

  // The price shown is the lobby's value at the moment of building; a later change of
  // lockActorPrice would not reach this text or the one on the lock panel.
  GameObject* buyActor = MessageBox("BuyActorWindow", canvas, Say(11, "Unlock this character?"));
  Front(Words("Price", buyActor->transform(), kCenter, {0, -10}, {300, 40}, "", 28), front::kRubies,
        engine::FormatInt(lobby.lockActorPrice) + " {}");
  PressOk("Btn_OK", buyActor->transform(), kBottom, {-120, 30}, {200, 70}, kOk, "OK", BindMethod(&actors, &ChoiceActorMngr::BuyActor));
  Press("Btn_Cancel", buyActor->transform(), kBottom, {120, 30}, {200, 70}, kCancel, "X",
        BindMethod(&lobby, &LobbyManager::ShowBuyActorWindow, false));
  w.buyActorWindow = buyActor;

  // The message is left empty because the picture and the amount take its place. The box serves
  // rubies and credits alike.
  GameObject* getRuby = MessageBox("GetRubyWindow", canvas, "");
  Transform& gr = getRuby->transform();
  auto* action = getRuby->AddComponent<GetRubyAction>();
  action->effectObj = &Picture("Effect", gr, kCenter, {0, 50}, {300, 180}, {1.0f, 0.95f, 0.6f, 0.35f})->gameObject();
  // The stars sparkle above the reward's picture and amount, clear of both.
  action->starEffectObj = &Words("StarEffect", gr, kCenter, {0, 100}, {320, 50}, "*   *   *", 40)->gameObject();
  // The ruby and credit pictures lie on exactly the same spot, so they would cover each other if
  // both were active.
  action->rubyIconObj = &Named(Picture("RubyIcon", gr, kCenter, {-60, 20}, {80, 80}, {0.9f, 0.2f, 0.35f}), "Icon_Ruby")->gameObject();
  action->creditIconObj =
      &Named(Picture("CreditIcon", gr, kCenter, {-60, 20}, {80, 80}, {1.0f, 0.8f, 0.25f}), "Icon_Credit")->gameObject();
  engine::Text* amount = Words("RubyAmount", gr, kCenter, {50, 20}, {160, 80}, "", 44);
  // The amount is kept twice, as an object that can be switched and as a text that can be written.
  action->rubyAmountObj = &amount->gameObject();
  action->rubyAmountText = amount;
  lobby.getRubyAction = action;
  PressOk("Btn_OK", gr, kBottom, {0, 30}, {200, 70}, kOk, "OK", BindMethod(&lobby, &LobbyManager::CloseGetRubyWindow));
  w.getRubyWindow = getRuby;

  GameObject* exitWindow = MessageBox("ExitWindow", canvas, Say(17, "Quit the game?"));
  PressOk("Btn_Yes", exitWindow->transform(), kBottom, {-120, 30}, {200, 70}, kOk, "OK", BindMethod(&lobby, &LobbyManager::ExitGame));
  // The no button calls the same method that opens the window, as the other windows' close buttons
  // do.
  Press("Btn_No", exitWindow->transform(), kBottom, {120, 30}, {200, 70}, kCancel, "X",
        BindMethod(&lobby, &LobbyManager::ShowExitWindow));
  w.exitWindow = exitWindow;
}

// The character choice's interface: arrows, the lock panel and the stats panel.
GameObject* BuildActorUi(LobbyManager& lobby, ChoiceActorMngr& actors, Transform& canvas) {
  // The group fills the canvas and is returned to the caller, which passes it to the collection
  // and to the entrance so that all parts below can be switched as one.
  engine::RectTransform* group = Fill("ActorUIGroup", canvas);
  Press("Btn_Left", *group, kCenter, {-260, 0}, {80, 120}, kButton, "<", BindMethod(&actors, &ChoiceActorMngr::LeftArrowClick), 40);
  Press("Btn_Right", *group, kCenter, {260, 0}, {80, 120}, kButton, ">", BindMethod(&actors, &ChoiceActorMngr::RightArrowClick), 40);
  // The name is empty until a character is chosen; it lies outside the lock panel and so does not
  // disappear with it.
  actors.actorInfo.name = Words("ActorName", *group, kCenter, {0, -210}, {400, 40}, "", 30);

  engine::Image* lock = Picture("LockedPanel", *group, kCenter, {0, -120}, {320, 110}, {0.1f, 0.1f, 0.12f, 0.85f});
  // The lock hangs from the panel's top edge but 150 above it, so it appears over the character
  // while still hiding with the panel.
  Named(Picture("Icon_Lock", lock->transform(), kTop, {0, 150}, {72, 72}, kLockColor), "Lock");
  actors.levelText = Words("Text_Level", lock->transform(), kTop, {0, -6}, {300, 36}, "", 26);
  actors.rubyAmountText = Words("Text_Ruby", lock->transform(), kLeft, {20, -20}, {140, 36},
                                engine::FormatInt(lobby.lockActorPrice), 26);
  // Press returns the button, Label takes its text and General ties that text to row 12, so the
  // button needs no entry in FollowLanguage.
  General(Label(Press("Btn_Unlock", lock->transform(), kRight, {-14, -20}, {140, 50}, kOk, Say(12, "Unlock"),
                      BindMethod(&actors, &ChoiceActorMngr::ConfirmBuyActor))),
          12);
  actors.lockedObj = &lock->gameObject();

  // The stats panel hangs under its toggle and ends above the lobby's bottom row.
  // Each number has its name before it; the passive and the start item, shown only
  // for the characters that have one, carry their names with them.
  Press("Btn_Info", *group, kLeft, {20, 120}, {70, 70}, kButton, "i", BindMethod(&actors, &ChoiceActorMngr::ShowActorInfo), 34);
  // The panel is 350 high and centred at -90, so its top is at 85. The toggle is 70 high and
  // centred at 120, so its lower edge is at 85 as well, and the two meet.
  engine::Image* info = Picture("InfoUIGroup", *group, kLeft, {20, -90}, {300, 350}, {0.1f, 0.1f, 0.14f, 0.85f});
  Transform& it = info->transform();
  // Each label is also recorded with its row in statLabels, so the names can be set again when the
  // language changes. The lambda holds the manager by reference and is used only within this
  // function.
  auto label = [&actors](const std::string& name, Transform& parent, Vector2 anchor, Vector2 at, Vector2 size,
                         int row, int fontSize) {
    engine::Text* text = Words(name, parent, anchor, at, size, Say(row, ""), fontSize, engine::TextAnchor::MiddleLeft);
    text->color = {0.75f, 0.8f, 0.9f};
    actors.statLabels.push_back({text, row});
  };
  // A pointer to a member lets one loop fill seven separate fields of actorInfo. A new stat needs
  // its field there and one line in the table.
  struct StatRow {
    const char* name;
    engine::Ref<engine::Text> ChoiceActorMngr::ActorInfo::*text;
    int row;
  };
  const StatRow rows[] = {{"HP", &ChoiceActorMngr::ActorInfo::hp, 236},         {"Heat", &ChoiceActorMngr::ActorInfo::heat, 237},
                          {"Hunger", &ChoiceActorMngr::ActorInfo::hunger, 238}, {"Water", &ChoiceActorMngr::ActorInfo::water, 239},
                          {"Poo", &ChoiceActorMngr::ActorInfo::poo, 240},       {"Power", &ChoiceActorMngr::ActorInfo::power, 241},
                          {"Speed", &ChoiceActorMngr::ActorInfo::speed, 242}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    // The rows step down by 30: HP starts at -6 and Speed, the seventh, at -186. With a height of
    // 28 the last ends at -214, just above the passive's label.
    const float y = -6.0f - 30.0f * static_cast<float>(i);
    label(std::string("Label_") + rows[i].name, it, kTopLeft, {14, y}, {100, 28}, rows[i].row, 18);
    actors.actorInfo.*(rows[i].text) = Words(rows[i].name, it, kTopLeft, {116, y}, {176, 28}, "", 18, engine::TextAnchor::MiddleLeft);
  }
  engine::Text* passive = Words("Passive", it, kTopLeft, {14, -242}, {276, 40}, "", 16, engine::TextAnchor::UpperLeft);
  actors.actorInfo.passive = passive;
  // The label is the passive's child and sits 22 above it, so its top is at -242 + 22 = -220.
  // Hiding the passive hides its name too.
  label("Label", passive->transform(), kTopLeft, {0, 22}, {276, 20}, 243, 16);
  engine::Image* box = Picture("AddItemBox", it, kBottomLeft, {14, 10}, {50, 50}, {0.2f, 0.2f, 0.25f});
  actors.actorInfo.addItemBox = &box->gameObject();
  actors.actorInfo.addItemIcon = Picture("AddItemIcon", box->transform(), kCenter, {0, 0}, {44, 44}, Color::white);
  // Likewise a child of the box: it starts at x = 60, past the box's width of 50, and goes when
  // the box is switched off.
  label("Label", box->transform(), kLeft, {60, 12}, {212, 22}, 244, 16);
  actors.addItemName = Words("Name", box->transform(), kLeft, {60, -11}, {212, 24}, "", 18, engine::TextAnchor::MiddleLeft);
  actors.infoUIGroup = &info->gameObject();
  return &group->gameObject();
}

// The free-ruby button: its available and unavailable faces, the advertisement
// mark and the countdown.
void BuildFreeRubyButton(LobbyManager& lobby, Transform& buttons) {
  // The button takes presses whichever face is showing, so the decision whether a ruby can be had
  // is left to ShowAd_GetRuby.
  engine::Button* button = Press("Btn_FreeRuby", buttons, kBottomRight, {-300, 30}, {200, 90}, {0.75f, 0.25f, 0.4f}, "",
                                 BindMethod(&lobby, &LobbyManager::ShowAd_GetRuby));
  Transform& b = button->transform();
  // Both faces have the button's full size and lie on top of each other. This one's text is found
  // by FollowLanguage through the path "Btn_FreeRuby/OnBox/Text", so these names must stay.
  engine::Image* on = Picture("OnBox", b, kCenter, {0, 0}, {200, 90}, {0.85f, 0.3f, 0.45f});
  Words("Text", on->transform(), kCenter, {14, 0}, {160, 80}, Say(10, "Free Ruby"), 24);
  engine::Image* off = Picture("OffBox", b, kCenter, {0, 0}, {200, 90}, {0.35f, 0.3f, 0.32f});
  // The unavailable face's text is not among those paths, so it is tied to the same row here. It
  // sits at the top to leave room for the countdown below.
  General(Words("Text", off->transform(), kTop, {14, -6}, {160, 40}, Say(10, "Free Ruby"), 20), 10);
  auto* timer = button->gameObject().AddComponent<FreeRubyTimer>();
  timer->onBox = &on->gameObject();
  timer->offBox = &off->gameObject();
  // The mark is a child of the button and not of a face, so it has to be switched by itself.
  timer->adIcon = Named(Picture("AdIcon", b, kLeft, {8, 0}, {30, 30}, {1.0f, 0.9f, 0.3f}), "Icon_Ad");
  timer->timeText = Words("TimeText", b, kBottom, {14, 6}, {160, 36}, "", 24);
  // Only the text component is switched off, while its object stays active.
  timer->timeText->SetEnabled(false);
  lobby.freeRubyTimer = timer;
}

// The games service: the cloud save and load, the achievement and leaderboard
// screens, the sign-in hint and the cover of an asked-for save or load.
GoogleConnect* BuildServiceButtons(LobbyManager& lobby, Transform& buttons) {
  // The service lives on an object of its own at the root, so hiding the lobby's buttons does not
  // deactivate it.
  GameObject* service = GameObject::Create("GoogleConnect");
  auto* connect = service->AddComponent<GoogleConnect>();
  service->AddComponent<Leaderboard>();
  const Color kService{0.3f, 0.45f, 0.55f};
  // The labels, rows and actions go by one index; an entry moved in one of the three arrays has to
  // move in the others.
  const char* labels[] = {"Cloud Save", "Cloud Load", "Achievements", "Leaderboards"};
  const front::Row rows[] = {front::kCloudSave, front::kCloudLoad, front::kAchievements, front::kLeaderboards};
  const std::function<void()> actions[] = {
      BindMethod(&lobby, &LobbyManager::CallSaveToCloud), BindMethod(&lobby, &LobbyManager::CallLoadFromCloud),
      BindMethod(connect, &GoogleConnect::ShowGoogleAchievement), BindMethod(connect, &GoogleConnect::ShowGoogleScore)};
  // Steps of 52 with a height of 44 leave 8 between the buttons. The fourth runs from -240 to
  // -284, and the sign-in hint follows 8 lower at -292.
  for (int i = 0; i < 4; ++i)
    Front(Press(std::string("Btn_") + labels[i], buttons, kTopRight, {-16, -84 - 52.0f * static_cast<float>(i)},
                {200, 44}, kService, labels[i], actions[i], 20),
          rows[i]);
  connect->textLogin = &Front(Words("TextLogin", buttons, kTopRight, {-16, -292}, {300, 30}, "Not signed in", 18,
                                    engine::TextAnchor::MiddleRight),
                              front::kNotSignedIn)
                            ->gameObject();
  // The hint is hidden at first and reachable through the service's field.
  connect->textLogin->SetActive(false);
  // The service is returned because its cover is still to come: BuildCloudCover fills the
  // remaining fields once the windows exist, so that the cover lies above them.
  return connect;
}

void BuildCloudCover(GoogleConnect* connect, Transform& canvas) {
  engine::Image* cover = Picture("CloudBlackScreen", canvas, kCenter, {0, 0}, {0, 0}, {0, 0, 0, 0.75f});
  // With the anchors in opposite corners and no size added, the picture follows the canvas at any
  // screen size. The zero size it is created with matters only together with these anchors.
  cover->rectTransform()->SetAnchors({0, 0}, {1, 1});
  cover->rectTransform()->SetSizeDelta({0, 0});
  // While it is active the cover catches the presses, so nothing below can be used during a save
  // or load.
  cover->raycastTarget = true;
  connect->messageText = Words("Message", cover->transform(), kCenter, {0, 30}, {600, 60}, "", 36);
  connect->loadingBar = &Picture("LoadingBar", cover->transform(), kCenter, {0, -30}, {300, 16}, {0.3f, 0.85f, 0.4f})
                             ->gameObject();
  connect->blackScreen = &cover->gameObject();
  cover->gameObject().SetActive(false);
}

// A capsule machine of the draw page: a body with its handle, the capsule that
// drops from it and the point before the camera it flies to.
GameObject* BuildMachine(const char* name, const Color& color, ScrollModelMngr& collection, Transform& area) {
  // The machine is built in the middle of the area, unlike the two plain boxes of the draw page,
  // which stand to either side.
  GameObject* machine = GameObject::Create(name);
  machine->transform().SetParent(&area, false);
  machine->transform().SetLocalPosition({0, -0.6f, 10});
  Shape("Body", engine::PrimitiveShape::Box, {0, 0, 0}, {2.2f, 3.0f, 1.6f}, color, &machine->transform());
  Shape("Dome", engine::PrimitiveShape::Sphere, {0, 2.0f, 0}, {1.8f, 1.6f, 1.6f}, {0.85f, 0.95f, 1.0f, 0.6f},
        &machine->transform());
  // The capsule is a child of the machine, in front of the body on the camera's side, so it moves
  // and hides with the machine until something else moves it.
  GameObject* capsule = Shape("Capsule", engine::PrimitiveShape::Sphere, {0, -0.9f, -0.9f}, {0.5f, 0.5f, 0.5f},
                              {1.0f, 0.85f, 0.3f}, &machine->transform());
  GameObject* centre = GameObject::Create("CenterPos");
  // The target belongs to the area and not to the machine, so movement of the machine does not
  // carry it along. At depth 5 it lies halfway between the camera at 0 and the machine at 10.
  centre->transform().SetParent(&area, false);
  centre->transform().SetLocalPosition({0, 0.2f, 5});
  auto* vending = machine->AddComponent<VendingMachine>();
  vending->scrollModelMngr = &collection;
  vending->capsuleTr = &capsule->transform();
  vending->centerTr = &centre->transform();
  // The controller is given after the vending component has its references, so what the animation
  // sets off finds them filled.
  machine->AddComponent<engine::Animator>()->SetController("frontend/VendingMachine");
  machine->SetActive(false);
  return machine;
}

// The hat and pet collection: its own camera and 3D area far below the lobby,
// the page buttons, the hat and pet pages with their rows, the draw page with its
// machines, and the result panel.
ScrollModelMngr* BuildCollection(LobbyManager& lobby, GameObject& manager, Transform& canvas, GameObject& back,
                                 GameObject& actor, GameObject& buttons, GameObject& money) {
  // The component is placed on the lobby's manager object and not in the 3D area or the window,
  // because both of those are inactive while the collection is closed.
  auto* c = manager.AddComponent<ScrollModelMngr>();
  c->choiceActorMngr = lobby.choiceActorMngr;
  // These are parts of the main lobby and not of the collection; with them the collection can
  // clear the screen for itself and bring the lobby back.
  c->lobbyUI_back = &back;
  c->lobbyUI_actor = &actor;
  c->lobbyUI_btn = &buttons;
  c->moneyBox = &money;
  // The two faces of a page button: the ordinary one and the one for the page now open.
  c->btnSpriteB = Sprite("Btn_Page", {0.25f, 0.35f, 0.6f});
  c->btnSpriteY = Sprite("Btn_PageCurrent", {1.0f, 0.8f, 0.25f});
  c->blackMaterial = std::make_shared<engine::Material>(engine::Material{"Black", {0.05f, 0.05f, 0.06f}});
  c->infoIcon = {Sprite("Info_Heat", {0.95f, 0.45f, 0.2f}),  Sprite("Info_Hunger", {0.9f, 0.7f, 0.3f}),
                 Sprite("Info_Water", {0.3f, 0.6f, 0.95f}),  Sprite("Info_ElecPower", {1.0f, 0.95f, 0.3f}),
                 Sprite("Info_Light", {1.0f, 1.0f, 0.7f}),   Sprite("Info_Power", {0.9f, 0.3f, 0.3f}),
                 Sprite("Info_DropItem", {0.6f, 0.8f, 0.4f}), Sprite("Info_Repair", {0.6f, 0.6f, 0.7f})};
  // The temporary string lasts until the end of the whole statement, so the pointer from c_str()
  // is still good inside Sprite. Red rises from 0.5 to 0.8 and blue falls from 0.6 to 0.3, which
  // gives four distinct colours.
  for (int i = 0; i < 4; ++i)
    c->bossEggSprites.push_back(Sprite(("BossEgg_" + std::to_string(i)).c_str(), {0.5f + 0.1f * i, 0.3f, 0.6f - 0.1f * i}));

  // The 3D area, turned half round so that a row's local x runs against the world
  // x the pointer is measured in: a row then follows the pointer. Its parents'
  // world x and local x agree in size. The camera is orthographic, so the row
  // moves with the pointer one to one at any depth.
  GameObject* area = GameObject::Create("ScrollArea");
  // Sixty units below the lobby, the area stays out of the main camera's view and its own camera
  // does not see the lobby.
  area->transform().SetPosition({0, -60, 0});
  area->transform().SetEulerAngles({0, 180, 0});
  GameObject* cam = GameObject::Create("ScrollCamera");
  // The camera takes over the area's half turn and looks along the area's local z, which is why
  // everything to be seen has a positive local z.
  cam->transform().SetParent(&area->transform(), false);
  cam->transform().SetLocalPosition({0, 0.4f, 0});
  auto* camera = cam->AddComponent<engine::Camera>();
  // A depth above the main camera's default makes this camera draw after it, so the collection's
  // picture covers the lobby's.
  camera->depth = 1;
  camera->orthographic = true;
  // This is half the visible height in world units. kMachineX is derived from the same constant,
  // so changing the value here alone would pull the machines and their buttons apart.
  camera->orthographicSize = kScrollCameraSize;
  c->scrollCamera = camera;
  Shape("Backdrop", engine::PrimitiveShape::Quad, {0, 0, 30}, {80, 40, 1}, {0.1f, 0.12f, 0.2f}, &area->transform());
  GameObject* hats = GameObject::Create("HatObjParent");
  hats->transform().SetParent(&area->transform(), false);
  GameObject* pets = GameObject::Create("PetObjParent");
  pets->transform().SetParent(&area->transform(), false);
  c->hatObjParent = hats;
  c->petObjParent = pets;
  GameObject* dice = GameObject::Create("DiceObjParent");
  dice->transform().SetParent(&area->transform(), false);
  // Area and camera are turned together, so negative local x is still left on the screen: the hat
  // machine appears above the hat button at -kMachineX and the pet machine above the pet button.
  Shape("HatMachine", engine::PrimitiveShape::Box, {-kMachineWorldX, -0.6f, 10}, {2.0f, 2.8f, 1.5f}, {0.25f, 0.45f, 0.95f},
        &dice->transform());
  Shape("PetMachine", engine::PrimitiveShape::Box, {kMachineWorldX, -0.6f, 10}, {2.0f, 2.8f, 1.5f}, {0.9f, 0.3f, 0.3f},
        &dice->transform());
  dice->SetActive(false);
  c->diceObjParent = dice;
  c->machineBlue = BuildMachine("MachineBlue", {0.25f, 0.45f, 0.95f}, *c, area->transform());
  c->machineRed = BuildMachine("MachineRed", {0.9f, 0.3f, 0.3f}, *c, area->transform());
  GameObject* resultObj = GameObject::Create("ResultObjParent");
  resultObj->transform().SetParent(&area->transform(), false);
  // At depth 8 the result stands nearer the camera than the machines at 10 and is not hidden
  // behind them.
  resultObj->transform().SetLocalPosition({0, -1.2f, 8});
  c->resultObjParent = resultObj;
  c->scrollArea = area;
  // Deactivating the area also stops its camera, so nothing of the collection is drawn until the
  // area is shown.
  area->SetActive(false);

  // The window's interface.
  engine::RectTransform* window = Fill("ScrollModelWindow", canvas);
  Transform& w = *window;
  c->UIGroupParent = &window->gameObject();
  // The panel is fully transparent but still takes the pointer, so a swipe over the models has
  // something to land on. It is made first, so the buttons that follow lie above it.
  engine::Image* swipe = Picture("SwipePanel", w, kCenter, {0, 30}, {1280, 330}, {0, 0, 0, 0});
  swipe->gameObject().SetTag("SwipePanel");
  swipe->raycastTarget = true;
  const char* pages[] = {"Hat", "Pet", "Dice"};
  const front::Row pageRows[] = {front::kHatPage, front::kPetPage, front::kDrawPage};
  // The page number is i + 1: hats 1, pets 2, drawing 3. The lobby's own two buttons pass 1 and 3
  // to the same method, so the numbering has to stay the same in both places.
  for (int i = 0; i < 3; ++i) {
    // The tint is white so that the sprite alone gives the colour; with another tint the swapped
    // page sprites would be discoloured.
    engine::Button* page = Press(std::string("Btn_") + pages[i], w, kTopLeft, {16 + 170.0f * i, -16}, {160, 60},
                                 Color::white, pages[i],
                                 BindMethod(&lobby, &LobbyManager::ShowScrollModelWindow, i + 1), 24);
    Front(page, pageRows[i]);
    auto* face = page->GetComponent<engine::Image>();
    face->sprite = c->btnSpriteB;
    (i == 0 ? c->hatBtnImage : i == 1 ? c->petBtnImage : c->diceBtnImage) = face;
  }
  c->backBtn = &Press("Btn_Back", w, kTopRight, {-16, -84}, {120, 60}, kCancel, "X",
                      BindMethod(&lobby, &LobbyManager::CloseScrollModelWindow), 30)
                    ->gameObject();

  engine::RectTransform* hp = Fill("HatPetUI", w);
  c->hatPetUIParent = &hp->gameObject();
  c->haveAmountText = Words("HaveAmount", *hp, kTop, {0, -90}, {300, 40}, "", 28);
  c->modelNameText = Words("ModelName", *hp, kBottom, {0, 150}, {500, 44}, "", 32);
  // FollowLanguage finds this label by its path, while the manager also holds it as selectText.
  engine::Button* select = Press("Btn_Select", *hp, kBottom, {0, 40}, {240, 80}, kOk, Say(97, "Select"),
                                 BindMethod(c, &ScrollModelMngr::ClickToSelectModel), 28);
  c->selectBtn = Coloured(select, "Btn_Select", kOk);
  c->selectText = Label(select);
  c->selectedIcon =
      &Named(Picture("SelectedIcon", select->transform(), kRight, {-8, 0}, {36, 36}, {1.0f, 0.85f, 0.2f}), "Mark_Selected")
           ->gameObject();
  // The hat box and the pet box below have the same place and size, so only one of them can be
  // shown at a time.
  engine::Image* hatInfo = Picture("HatInfoBox", *hp, kBottomLeft, {30, 40}, {260, 110}, kPanel);
  c->hatInfoBox = &hatInfo->gameObject();
  c->hatInfo_HpText = Words("HpText", hatInfo->transform(), kTop, {0, -8}, {240, 40}, "", 24);
  c->hatInfo_Icon = Picture("Icon", hatInfo->transform(), kBottomLeft, {12, 12}, {40, 40}, Color::white);
  c->hatInfo_Text = Words("Text", hatInfo->transform(), kBottomRight, {-12, 12}, {180, 40}, "", 24);
  engine::Image* petInfo = Picture("PetInfoBox", *hp, kBottomLeft, {30, 40}, {260, 110}, kPanel);
  c->petInfoBox = &petInfo->gameObject();
  c->petInfo_Icon = Picture("Icon", petInfo->transform(), kLeft, {12, 0}, {40, 40}, Color::white);
  c->petInfo_Text = Words("Text", petInfo->transform(), kRight, {-12, 0}, {180, 40}, "", 24);
  engine::Image* boss = Picture("BossPetGroup", *hp, kBottomRight, {-30, 40}, {200, 110}, kPanel);
  c->bossEggImage = Picture("BossEgg", boss->transform(), kCenter, {0, 0}, {80, 80}, Color::white);
  c->bossPetGroup = &boss->gameObject();
  // Each page's group is hidden on its own, apart from the window, so opening the window alone
  // shows no page.
  hp->gameObject().SetActive(false);

  engine::RectTransform* diceUi = Fill("DiceUI", w);
  c->diceUIParent = &diceUi->gameObject();
  // The draw buttons and their titles stand centred under their machines, which the
  // collection's camera shows 300 units either side of the middle at any screen size.
  engine::Button* buyHat = Press("Btn_BuyHat", *diceUi, kBottom, {-kMachineX, 40}, {300, 90}, kButton,
                                 engine::FormatThousands(c->drawingHatPrice), BindMethod(c, &ScrollModelMngr::ReadyBuyHat), 30);
  c->hatBtn = Coloured(buyHat, "Btn_BuyHat", kButton);
  c->hatBtnText = Label(buyHat);
  c->hatBtnIcon = Picture("Icon_Credit", buyHat->transform(), kLeft, {14, 0}, {40, 40}, Color::white);
  c->hatBtnIcon->sprite = Sprite("Icon_Credit", {1.0f, 0.8f, 0.25f});
  engine::Button* buyPet = Press("Btn_BuyPet", *diceUi, kBottom, {kMachineX, 40}, {300, 90}, kButton,
                                 engine::FormatInt(c->drawingPetPrice), BindMethod(c, &ScrollModelMngr::ReadyBuyPet), 30);
  c->petBtn = Coloured(buyPet, "Btn_BuyPet", kButton);
  c->petBtnText = Label(buyPet);
  c->petBtnIcon = Picture("Icon_Ruby", buyPet->transform(), kLeft, {14, 0}, {40, 40}, Color::white);
  c->petBtnIcon->sprite = Sprite("Icon_Ruby", {0.9f, 0.2f, 0.35f});
  // The titles start at 140 and the buttons end at 40 + 90 = 130, which leaves 10 between them.
  Words("HatDrawText", *diceUi, kBottom, {-kMachineX, 140}, {300, 40}, Say(108, "Get a hat"), 26);
  Words("PetDrawText", *diceUi, kBottom, {kMachineX, 140}, {300, 40}, Say(109, "Get a pet"), 26);
  diceUi->gameObject().SetActive(false);

  engine::RectTransform* result = Fill("ResultUI", w);
  c->resultUIParent = &result->gameObject();
  c->resultNameText = Words("ResultName", *result, kTop, {0, -110}, {600, 50}, "", 36);
  c->resultNewText = &Words("ResultNew", *result, kTop, {0, -170}, {300, 50}, Say(110, "NEW!"), 36)->gameObject();
  // The line for a model already owned is switched as a whole object. It is tied to its row here,
  // because FollowLanguage covers only the "new" text of this page.
  c->resultOverText =
      &Front(Words("ResultOver", *result, kBottom, {0, 190}, {600, 40}, "You have it already", 26), front::kHaveItAlready)
           ->gameObject();
  c->resultCreditText = Words("ResultCredit", *result, kBottom, {0, 140}, {300, 50}, "", 34);
  c->fireWorkEffect = &Words("FireWork", *result, kTop, {0, -40}, {800, 60}, "*  .  *  .  *  .  *", 40)->gameObject();
  // The effect is placed with the result page's layout and then moved to the window with its
  // position on screen kept. From then on, hiding the result page does not hide the effect.
  c->fireWorkEffect->transform().SetParent(&w, true);
  PressOk("Btn_OK", *result, kBottom, {0, 40}, {240, 80}, kOk, "OK", BindMethod(c, &ScrollModelMngr::CloseResult), 30);
  result->gameObject().SetActive(false);
  window->gameObject().SetActive(false);
  lobby.scrollModelMngr = c;
  return c;
}

// The texts built above that the language pass sets.
void FollowLanguage(LobbyManager& lobby, Transform& canvas) {
  auto text = [&canvas](const char* path) -> engine::Ref<engine::Text> {
    Transform* t = canvas.Find(path);
    // A path that leads nowhere gives an empty reference and no message, so that field simply
    // stays unset. A found object without a text gives an empty one as well.
    return t ? engine::Ref<engine::Text>(t->gameObject().GetComponent<engine::Text>()) : engine::Ref<engine::Text>();
  };
  LobbyManager::TextGroup& t = lobby.textList;
  t.tapText = text("TapImage/TapAccent/Text");
  // Only entry 0 of this array is set here.
  t.newGameText[0] = text("BtnGroup/Btn_NewGame/Text");
  t.startText = text("NewGameWindow/LevelGroup/Btn_Start/Text");
  // The number of turns comes from the array in the lobby's text list, and entry i belongs to slot
  // "AddItem_i". The string built for each path lives until the call is over.
  for (size_t i = 0; i < t.addItemTexts.size(); ++i)
    t.addItemTexts[i] = text(("NewGameWindow/LevelGroup/AddItemSlots/AddItem_" + std::to_string(i) + "/Name").c_str());
  t.creditShopText = text("CreditShopWindow/Title");
  t.sellMent = text("SellRubyMessage/Text");
  t.sellCreditMent = text("SellCreditMessage/Text");
  t.confirmCreditMent = text("BuyCreditMessage/Text");
  t.saveRemoveMent = text("SaveRemoveMessage/Text");
  t.buyActorMent = text("BuyActorWindow/Text");
  t.quitMent = text("ExitWindow/Text");
  t.freeRubyText = text("BtnGroup/Btn_FreeRuby/OnBox/Text");
  t.select = text("ScrollModelWindow/HatPetUI/Btn_Select/Text");
  t.getHatText = text("ScrollModelWindow/DiceUI/HatDrawText");
  t.getPetText = text("ScrollModelWindow/DiceUI/PetDrawText");
  t.newText = text("ScrollModelWindow/ResultUI/ResultNew");
}

// The ruby and credit counters each get an animator of their own, so one can bounce without the
// other.
engine::Ref<engine::Animator> Bouncer(GameObject& group) {
  auto* animator = group.AddComponent<engine::Animator>();
  animator->SetController("ui/CounterBoing");
  return animator;
}

}  // namespace

void BuildLobbyScene() {
  EnsureRunHolders();

  // The sound object is complete before the windows and the managers that run them are made.
  GameObject* sound = Tagged("LobbySoundManager", "SoundManager");
  auto* soundMngr = sound->AddComponent<LobbySoundMngr>();
  soundMngr->speakerBGM = Speaker("SpeakerBGM", sound->transform(), true);
  // Two effect speakers beside the music let one effect sound while another is still playing.
  soundMngr->speakerA = Speaker("SpeakerA", sound->transform(), false);
  soundMngr->speakerB = Speaker("SpeakerB", sound->transform(), false);
  using engine::Audio::LoadClip;
  soundMngr->lobbyBGM = LoadClip("lobbyBGM");
  soundMngr->buttonDown = LoadClip("buttonDown");
  soundMngr->errorSound = LoadClip("errorSound");
  soundMngr->flickSound = LoadClip("flickSound");
  soundMngr->upgradeSound = LoadClip("upgradeSound");
  soundMngr->coinSound = LoadClip("coinSound");
  soundMngr->snapSound = LoadClip("snapSound");
  soundMngr->startMachineSound = LoadClip("startMachineSound");
  soundMngr->turnHandleSound = LoadClip("turnHandleSound");
  soundMngr->dropCapsuleSound = LoadClip("dropCapsuleSound");

  // The settings component is made here, but its window is built much later by BuildSettingWindow,
  // which receives this pointer.
  auto* settings = Tagged("SettingWindow", "Button_Action")->AddComponent<SettingWindow>();

  // One object carries the background setting, the lobby, the character choice and the collection,
  // so any of them can be reached from another as a component of the same object.
  GameObject* manager = Tagged("LobbyManager", "GameManager");
  auto* background = manager->AddComponent<LobbyBGSetting>();
  // Registers the natural and creature models too, and leaves level 0's landscape showing.
  BuildBackdrop(*background);

  // The characters stand before the camera, the pet beside them.
  GameObject* actorParent = GameObject::Create("ActorParent");
  actorParent->transform().SetPosition({0, 0.8f, 0});
  // The first character's model is part of the scene; the choice makes the others.
  RegisterActorResources();
  // The actor table must have at least one row, because front() on an empty table is undefined.
  const std::string firstModel = std::string("Actor_Lobby/Lobby_") + ActorDatabase::Rows().front().fileName;
  // If the model cannot be made, the stand stays empty and the rest of the lobby is still built.
  if (GameObject* first = engine::Resources::Instantiate(engine::Resources::LoadModel(firstModel)))
    first->transform().SetParent(&actorParent->transform(), false);
  GameObject* petParent = GameObject::Create("PetParent");
  petParent->transform().SetPosition({1.1f, 0.25f, -0.3f});
  // The character with its pet, hidden together while the collection is open.
  GameObject* lobbyActors = GameObject::Create("LobbyActors");
  // The argument true keeps the world position, so the places set above remain valid under the new
  // parent.
  actorParent->transform().SetParent(&lobbyActors->transform(), true);
  petParent->transform().SetParent(&lobbyActors->transform(), true);

  engine::RectTransform* canvas = Canvas("LobbyCanvas");
  // Set later than the lobby's other parts read them, so the lobby is made first.
  auto* lobby = manager->AddComponent<LobbyManager>();
  auto* actors = manager->AddComponent<ChoiceActorMngr>();
  actors->actorParent = actorParent;
  actors->petParent = petParent;
  lobby->lobbyBGSetting = background;

  // The counters.
  engine::RectTransform* money = Fill("RubbyGroup", *canvas);
  engine::Image* rubyGroup = Picture("RubyGroup", *money, kTopRight, {-250, -16}, {200, 50}, {0.1f, 0.1f, 0.15f, 0.8f});
  Named(Picture("Icon_Ruby", rubyGroup->transform(), kLeft, {6, 0}, {36, 36}, {0.9f, 0.2f, 0.35f}), "Icon_Ruby");
  lobby->rubyAmountText = Words("Text_Ruby", rubyGroup->transform(), kRight, {-10, 0}, {140, 44}, "", 26,
                                engine::TextAnchor::MiddleRight);
  // The animator sits on the counter's panel, so picture and number bounce together.
  lobby->rubyGroupAni = Bouncer(rubyGroup->gameObject());
  engine::Image* creditGroup = Picture("CreditGroup", *money, kTopRight, {-16, -16}, {220, 50}, {0.1f, 0.1f, 0.15f, 0.8f});
  Named(Picture("Icon_Credit", creditGroup->transform(), kLeft, {6, 0}, {36, 36}, {1.0f, 0.8f, 0.25f}), "Icon_Credit");
  // The number ends 50 from the panel's right edge. The shop button beside it is 40 wide and
  // stands 6 from the edge, so it takes up to 46 and leaves the number clear.
  lobby->creditAmountText = Words("Text_Credit", creditGroup->transform(), kRight, {-50, 0}, {130, 44}, "", 26,
                                  engine::TextAnchor::MiddleRight);
  Press("Btn_CreditShop", creditGroup->transform(), kRight, {-6, 0}, {40, 40}, kOk, "+",
        BindMethod(lobby, &LobbyManager::ShowCreditShopWindow), 30);
  lobby->creditGroupAni = Bouncer(creditGroup->gameObject());

  // The buttons and the player level.
  engine::RectTransform* buttons = Fill("BtnGroup", *canvas);
  buttons->gameObject().AddComponent<CanvasRatio>();
  // The bottom row is laid out from the right with gaps of 10: this button covers 30 to 290, the
  // free ruby 300 to 500, the collection 510 to 710 and the capsule 720 to 920. A wider button
  // means moving those to its left.
  engine::Button* newGame = Press("Btn_NewGame", *buttons, kBottomRight, {-30, 30}, {260, 90}, kButton,
                                  Say(2, "New Game"), BindMethod(lobby, &LobbyManager::ShowNewGameWindow), 32);
  // The choice tints the button (white when it can act), so its colour is the sprite's.
  auto* newGameFace = newGame->GetComponent<engine::Image>();
  newGameFace->sprite = Sprite("Btn_NewGame", kButton);
  newGameFace->color = Color::white;
  actors->newGameBtn = newGameFace;
  // The lookup is not checked, so it depends on Press giving the button a child called "Text".
  // FollowLanguage uses the same name in its path.
  actors->newGameText = newGame->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
  BuildFreeRubyButton(*lobby, *buttons);
  // The returned service is kept for BuildCloudCover further down.
  GoogleConnect* connect = BuildServiceButtons(*lobby, *buttons);
  Front(Press("Btn_Collection", *buttons, kBottomRight, {-510, 30}, {200, 90}, {0.55f, 0.4f, 0.8f}, "Collection",
              BindMethod(lobby, &LobbyManager::ShowScrollModelWindow, 1), 22),
        front::kCollection);
  // Opens the collection at page 3, the draw page, where the button before it opens page 1 with
  // the hats.
  Front(Press("Btn_Capsule", *buttons, kBottomRight, {-720, 30}, {200, 90}, {0.3f, 0.6f, 0.6f}, "Capsule",
              BindMethod(lobby, &LobbyManager::ShowScrollModelWindow, 3), 24),
        front::kCapsule);
  engine::Image* level = Picture("LevelGroup_Player", *buttons, kTopLeft, {16, -16}, {300, 60}, {0.1f, 0.1f, 0.15f, 0.8f});
  lobby->levelText = Words("Text_Level", level->transform(), kTopLeft, {10, -2}, {280, 30}, "", 22,
                           engine::TextAnchor::MiddleLeft);
  engine::Image* bar = Picture("ExpBar", level->transform(), kBottomLeft, {10, 8}, {280, 14}, {0.3f, 0.85f, 0.4f});
  // The fill runs from the left, so the bar can show a share of the level without changing its
  // width.
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  lobby->expBar = bar;
  // The coin counts, shown with the character's stats, on the panel beside the level:
  // white on the bright sky they could not be read.
  lobby->expText = Words("Text_Exp", level->transform(), kTopRight, {-10, -2}, {180, 30}, "", 20,
                         engine::TextAnchor::MiddleRight);

  GameObject* actorUi = BuildActorUi(*lobby, *actors, *canvas);

  // The logo and the tap-to-start target over everything of the main lobby.
  engine::Image* logo = Picture("DV_Logo", *canvas, kCenter, {0, 120}, {640, 200}, Color::white);
  Words("Title", logo->transform(), kCenter, {0, 0}, {640, 200}, "", 72);
  // The target is invisible but takes presses over the whole screen. It has no handler yet,
  // because the entrance that answers it is made at the end of this function.
  engine::Button* tap = Press("TapImage", *canvas, kCenter, {0, 0}, {1280, 720}, {0, 0, 0, 0}, "", nullptr);
  Fill("Fill", tap->transform());
  // The anchors and the zero size that follows replace the 1280 x 720 given above, so the target
  // also covers screens of another shape.
  tap->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  tap->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
  engine::Image* accent = Picture("TapAccent", tap->transform(), kBottom, {0, 120}, {500, 60}, {0, 0, 0, 0.4f});
  Words("Text", accent->transform(), kCenter, {0, 0}, {500, 60}, Say(1, "Touch to Start"), 32);

  // The dimmer and the windows above it.
  engine::Image* dimmer = Picture("BlackScreen", *canvas, kCenter, {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
  dimmer->rectTransform()->SetAnchors({0, 0}, {1, 1});
  dimmer->rectTransform()->SetSizeDelta({0, 0});
  // The dimmer catches presses, so the lobby below cannot be used while a window is open. The
  // windows are made after it and so lie above it.
  dimmer->raycastTarget = true;
  dimmer->gameObject().SetActive(false);
  lobby->blackScreen = &dimmer->gameObject();
  // Comes before BuildMessages, which needs the choiceLevelWindow that this call stores in the
  // lobby.
  BuildNewGameWindow(*lobby, *canvas);
  BuildSettingWindow(*lobby, *settings, *canvas, *buttons);
  BuildInfoWindows(*lobby, *canvas, *buttons);
  BuildLoadGameWindow(*lobby, *canvas, *buttons);
  // The returned manager is held until the save-loss box exists, since the custom confirms belong
  // to that box.
  CustomModeSettingMngr* custom = BuildCustomGameWindow(*lobby, *canvas, *buttons);
  BuildCreditShop(*lobby, *canvas);
  engine::Text* noAds = Words("NoAdsText", *canvas, kBottom, {0, 140}, {600, 40}, Say(65, "No advertisement now."), 24);
  // The object stays active and only the text is switched off.
  noAds->SetEnabled(false);
  lobby->textList.noAdsText = noAds;
  BuildMessages(*lobby, *actors, *lobby->choiceLevelWindow, *canvas);
  // Receives the actors, their interface, the buttons and the counters, which must therefore all
  // exist by now.
  BuildCollection(*lobby, *manager, *canvas, *lobbyActors, *actorUi, buttons->gameObject(), money->gameObject());
  // Follows the windows, so that the cover of a running save or load lies over whichever of them
  // is open.
  BuildCloudCover(connect, *canvas);
  // Needs two earlier results: the custom-game manager and the confirm rectangles that
  // BuildMessages stored in the lobby.
  BindCustomGameConfirms(*lobby, *custom);
  FollowLanguage(*lobby, *canvas);
  lobby->fadeInOut = FadeCover();

  // Made after the groups it controls, since it is given the logo, the tap target, the counters,
  // the buttons and the character interface.
  auto* entrance = GameObject::Create("LobbyImageCtrl")->AddComponent<LobbyImageCtrl>();
  entrance->dvLogeObj = &logo->gameObject();
  entrance->dvLogoimage = logo;
  // One logo for each language; both are loaded here, so switching needs nothing more from this
  // function.
  entrance->dvLogoEnglish = Sprite("Logo_English", {0.95f, 0.75f, 0.3f});
  entrance->dvLogoKorean = Sprite("Logo_Korean", {0.95f, 0.6f, 0.3f});
  entrance->tapImage = &tap->gameObject();
  entrance->tapAccent = accent;
  entrance->rubbyGroup = &money->gameObject();
  entrance->btnGroup = &buttons->gameObject();
  entrance->actorUIGroup = actorUi;
  // This is the handler left out when the tap target was made. Until it is added, a tap on the
  // screen does nothing.
  tap->onClick.AddListener(BindMethod(entrance, &LobbyImageCtrl::TapClick));
}

}  // namespace dv
