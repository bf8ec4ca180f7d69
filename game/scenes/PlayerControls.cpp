// The player's on-screen controls and the objects they show, as the game scene
// keeps them: the movement stick, the action button with its long-press and
// fishing bars, the add-action and door buttons, the pause button with its window,
// the target sign, the build cursor, the ghost of a structure being placed and the
// fishing float.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameMngr.h"
#include "game/interface/UIMngr.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/player/FishingFloat.h"
#include "game/player/controls/BuildCheckRange.h"
#include "game/player/controls/Btn_Action.h"
#include "game/player/controls/Btn_AddAct.h"
#include "game/player/controls/Btn_Pause.h"
#include "game/player/controls/JoyStick.h"
#include "game/scenes/PlayTexts.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector2;

// A rectangle centred on `position` from its anchor, as round controls are placed.
engine::RectTransform* Element(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                               Vector2 size) {
  engine::RectTransform* rect = ui::Rect(name, parent, anchor, position, size);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition(position);
  return rect;
}

engine::Image* Picture(engine::RectTransform& rect, Color color, bool takesPointer) {
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = takesPointer;
  return image;
}

// A round face for a round control; its colour stays the image's.
engine::Image* Disc(engine::Image* image, const char* name) {
  image->sprite = std::make_shared<const engine::Sprite>(engine::Sprite{name, Color::white, engine::PrimitiveShape::Sphere});
  return image;
}

engine::Text* Caption(engine::RectTransform& rect, const char* text, int size) {
  auto* label = rect.gameObject().AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = Color::white;
  label->raycastTarget = false;
  return label;
}

engine::GameObject* Marker(const char* name, const char* tag, engine::PrimitiveShape shape, engine::Vector3 size,
                           Color color) {
  engine::GameObject* go = engine::GameObject::Create(name);
  if (tag) go->SetTag(tag);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = color;
  go->AddComponent<engine::MeshFilter>()->mesh = mesh;
  go->AddComponent<engine::MeshRenderer>();
  return go;
}

// A way out of the game at the foot of the pause window.
void Leave(engine::Transform& window, const char* label, play::Row row, float x, void (*press)(GameMngr&)) {
  engine::RectTransform* rect = Element(std::string(label) + "Button", window, {0.5f, 0.5f}, {x, -165}, {120, 56});
  Picture(*rect, {0.25f, 0.45f, 0.3f}, true);
  rect->gameObject().AddComponent<engine::Button>()->onClick.AddListener([press] {
    if (GameMngr::instance) press(*GameMngr::instance);
  });
  play::Say(Caption(*Element("Label", *rect, {0.5f, 0.5f}, {0, 0}, {120, 56}), label, 22), row);
}

// One switch of the pause window, with its "off" mark over it.
engine::Button* Switch(engine::Transform& window, const char* label, play::Row row, float y,
                       engine::Ref<engine::GameObject>& offMark) {
  engine::RectTransform* rect = Element(std::string(label) + "Button", window, {0.5f, 0.5f}, {0, y}, {260, 56});
  Picture(*rect, {0.25f, 0.45f, 0.7f}, true);
  auto* button = rect->gameObject().AddComponent<engine::Button>();
  play::Say(Caption(*Element("Label", *rect, {0.5f, 0.5f}, {0, 0}, {260, 56}), label, 24), row);
  engine::RectTransform* mark = Element("Off", *rect, {1, 0.5f}, {-24, 0}, {36, 36});
  ui::Named(Picture(*mark, {0.85f, 0.2f, 0.2f}, false), "Mark_Off");
  offMark = &mark->gameObject();
  return button;
}

// The cursor's square as a trigger a little inside its tile, so a neighbour's
// collider does not reach it; the ground, the player, drops and the range volumes
// of towers, traps and fires never take the spot.
void BuildGridVolume(engine::GameObject& grid) {
  grid.SetLayer(kBuildGridLayer);
  for (int layer : {kFieldGroundLayer, kPlayerLayer, kDropItemLayer, kDropCoinLayer, kRangeVolumeLayer})
    engine::Physics::IgnoreLayerCollision(kBuildGridLayer, layer);
  auto* volume = grid.AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({0.8f, 1.0f, 0.8f});
  volume->SetCenter({0, 0.5f, 0});
  // A little above the ground, and darker than the field's grass, so it shows.
  if (auto* filter = grid.GetComponent<engine::MeshFilter>(); filter && filter->mesh) {
    auto lifted = std::make_shared<engine::Mesh>(*filter->mesh);
    lifted->offset = {0, 0.03f, 0};
    filter->mesh = lifted;
  }
  auto* check = grid.AddComponent<BuildCheckRange>();
  check->ableColor = {0.05f, 0.45f, 0.1f, 0.85f};
  check->unableColor = {0.9f, 0.15f, 0.1f, 0.85f};
}

}  // namespace

void BuildPlayerControls(engine::GameObject& ui, engine::Transform& canvas, engine::Transform& halting,
                         UIMngr& uiMngr) {
  const Vector2 bottomLeft{0, 0}, bottomRight{1, 0}, topRight{1, 1}, middle{0.5f, 0.5f};

  // The stick: the knob leaves its rest by at most half the base's height less 10.
  engine::RectTransform* stickBase = Element("JoyStick", canvas, bottomLeft, {180, 180}, {240, 240});
  stickBase->gameObject().SetTag("JoyStick");
  Disc(Picture(*stickBase, {1, 1, 1, 0.25f}, true), "Stick_Base");
  engine::RectTransform* knob = Element("Knob", *stickBase, middle, {0, 0}, {96, 96});
  Disc(Picture(*knob, {1, 1, 1, 0.6f}, false), "Stick_Knob");
  auto* stick = stickBase->gameObject().AddComponent<JoyStick>();
  stick->point = knob;
  stick->oriColor = {1, 1, 1, 0.25f};
  stick->draggingColor = {1, 1, 1, 0.45f};

  // The action button, its icon as its first child, and its two bars beside it.
  engine::RectTransform* actionRect = Element("Btn_Action", canvas, bottomRight, {-180, 180}, {170, 170});
  Disc(Picture(*actionRect, {0.9f, 0.55f, 0.2f, 0.85f}, true), "Btn_ActionFace");
  Picture(*Element("Icon", *actionRect, middle, {0, 0}, {100, 100}), {1, 1, 1, 0.9f}, false);
  auto* action = actionRect->gameObject().AddComponent<Btn_Action>();
  action->BasicImg = std::make_shared<engine::Sprite>(engine::Sprite{"BareHands", {0.95f, 0.85f, 0.7f}});
  engine::RectTransform* loading = Element("LoadingBar", canvas, bottomRight, {-180, 320}, {110, 110});
  Disc(Picture(*loading, {0, 0, 0, 0.35f}, false), "Loading_Back");
  engine::Image* fill =
      Disc(Picture(*Element("Fill", *loading, middle, {0, 0}, {100, 100}), {0.4f, 0.9f, 0.4f}, false), "Loading_Fill");
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  action->loadingParentObj = &loading->gameObject();
  engine::RectTransform* fishingBar = Element("FishingBar", canvas, bottomRight, {-180, 320}, {120, 120});
  Picture(*fishingBar, {0.2f, 0.5f, 0.9f, 0.5f}, false);
  engine::RectTransform* needle = Element("Bar", *fishingBar, middle, {0, 0}, {8, 56});
  needle->SetPivot({0.5f, 0});
  Picture(*needle, Color::white, false);
  action->fishingParentObj = &fishingBar->gameObject();

  // The add-action button and the door button beside it, both hidden until a structure is faced.
  engine::RectTransform* addRect = Element("Btn_AddAct", canvas, bottomRight, {-360, 120}, {110, 110});
  Picture(*addRect, {0.35f, 0.75f, 0.45f, 0.9f}, true);
  engine::Image* structIcon = Picture(*Element("Icon", *addRect, middle, {0, 0}, {70, 70}), Color::white, false);
  // A plus in its corner: this button adds the faced structure's action.
  ui::Named(Picture(*Element("Plus", *addRect, topRight, {-16, -16}, {32, 32}), {0.95f, 0.95f, 0.95f}, false),
            "Btn_AddAct");
  auto* addAct = addRect->gameObject().AddComponent<Btn_AddAct>();
  addAct->nearStructImg = structIcon;
  engine::RectTransform* doorRect = Element("Btn_Door", canvas, bottomRight, {-360, 250}, {90, 90});
  Picture(*doorRect, {0.6f, 0.45f, 0.3f, 0.9f}, true);
  play::Say(Caption(*Element("Label", *doorRect, middle, {0, 0}, {90, 90}), "Door", 20), play::kDoor);
  doorRect->gameObject().AddComponent<engine::Button>()->onClick.AddListener([addAct] { addAct->OnSubPointerDown(); });
  uiMngr.addActButton = &addRect->gameObject();
  uiMngr.subAddActButton = &doorRect->gameObject();
  uiMngr.btn_AddAct = addAct;
  addRect->gameObject().SetActive(false);
  doorRect->gameObject().SetActive(false);

  // The pause button; the black cover and the window lie over everything else but it.
  engine::RectTransform* pauseRect = Element("Btn_Pause", halting, topRight, {-330, -45}, {64, 64});
  ui::Named(Picture(*pauseRect, {1, 1, 1, 0.7f}, true), "Btn_Pause");
  auto* pause = pauseRect->gameObject().AddComponent<Btn_Pause>();
  engine::RectTransform* cover = Element("BlackScreen", halting, middle, {0, 0}, {4000, 4000});
  Picture(*cover, {0, 0, 0, 0.6f}, true);
  cover->gameObject().SetActive(false);
  uiMngr.blackScreen = &cover->gameObject();
  engine::RectTransform* window = Element("PauseWindow", halting, middle, {0, 0}, {420, 420});
  Picture(*window, {0.15f, 0.15f, 0.2f, 1.0f}, true);
  play::Say(Caption(*Element("Title", *window, middle, {0, 125}, {400, 50}), "Pause", 30), play::kPause);
  Switch(*window, "Music", play::kMusic, 50, pause->offMusicImage)->onClick.AddListener([pause] { pause->MusicButtonClick(); });
  Switch(*window, "Sound", play::kSound, -20, pause->offFXSoundImage)->onClick.AddListener([pause] { pause->FXSoundButtonClick(); });
  Switch(*window, "Vibrate", play::kVibrate, -90, pause->offVibrateImage)->onClick.AddListener([pause] { pause->VibrateButtonClick(); });
  // The ways out of a game in play keep it: the lobby and quitting save first.
  Leave(*window, "Lobby", play::kLobby, -130, [](GameMngr& game) { game.GoMainLobby(true); });
  Leave(*window, "Replay", play::kReplay, 0, [](GameMngr& game) { game.RePlay(); });
  Leave(*window, "Quit", play::kQuit, 130, [](GameMngr& game) { game.GameExit(true); });
  pause->pauseWindowObj = &window->gameObject();
  window->gameObject().SetActive(false);
  // The pause button lies over the cover: by a touch alone a paused game resumes.
  pauseRect->SetAsLastSibling();

  // In the world: the sign over the target, the build cursor, the ghost and the float.
  // A flat ring on the ground around the target's foot.
  Marker("GuideTarget", "GuideTarget", engine::PrimitiveShape::Cylinder, {1.4f, 0.04f, 1.4f}, {1, 0.9f, 0.2f, 0.55f});
  // The sign and the build cursor are found by their tags, so they start shown; the
  // target search and the player hide them when the scene starts.
  engine::GameObject* grid =
      Marker("BuildGrid", "BuildGridObj", engine::PrimitiveShape::Plane, {1, 0.02f, 1}, {0.3f, 0.9f, 0.4f, 0.5f});
  BuildGridVolume(*grid);
  engine::GameObject* ghost = Marker("TempBuildObj", nullptr, engine::PrimitiveShape::Box, {1, 1, 1}, {1, 1, 1, 0.5f});
  ghost->SetActive(false);
  action->tempBuildObj = ghost;
  // The float bobs its body by its clips.
  engine::GameObject* fishingFloat = engine::GameObject::Create("FishingFloat");
  engine::GameObject* floatBody =
      Marker("Body", nullptr, engine::PrimitiveShape::Sphere, {0.2f, 0.2f, 0.2f}, {0.95f, 0.2f, 0.2f});
  floatBody->transform().SetParent(&fishingFloat->transform(), false);
  auto* floatClips = fishingFloat->AddComponent<engine::Animation>();
  floatClips->playAutomatically = false;
  floatClips->AddClips("ui/FishingFloat");
  fishingFloat->AddComponent<FishingFloat>();
  fishingFloat->transform().SetParent(&ui.transform(), false);
  fishingFloat->SetActive(false);
}

}  // namespace dv
