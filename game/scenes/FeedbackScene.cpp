// The game scene's feedback: the effect pools, the sound player with its sources
// and clips, the boss flag, and on the interface the five gauges, the message
// lines, the speech bubble, the camera-angle button, the screen cover and the
// pause button's set-up. Every object here is rebuilt with each game.
#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DVSystem.h"
#include "game/interface/CameraShake.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/FadeInOut.h"
#include "game/interface/FadeInOutSelf.h"
#include "game/scenes/SceneUi.h"
#include "game/interface/GaugeBar.h"
#include "game/interface/InterfaceSprites.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/MessageTextScript.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/UIMngr.h"
#include "game/interface/StatebarGauge.h"
#include "game/scenes/Scenes.h"
#include "game/world/BossSystem.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kSfxSpeakers = 6;

struct Box {
  Vector2 anchorMin, anchorMax, pivot, position, size;
};
Box Fixed(Vector2 anchor, Vector2 position, Vector2 size) { return {anchor, anchor, anchor, position, size}; }
Box Stretched(Vector2 size = {0, 0}) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, size}; }

engine::RectTransform* Rect(const std::string& name, engine::Transform& parent, const Box& box) {
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
  auto* rect = static_cast<engine::RectTransform*>(&go->transform());
  rect->SetParent(&parent, false);
  rect->SetAnchors(box.anchorMin, box.anchorMax);
  rect->SetPivot(box.pivot);
  rect->SetSizeDelta(box.size);
  rect->SetAnchoredPosition(box.position);
  return rect;
}

engine::Image* Picture(const std::string& name, engine::Transform& parent, const Box& box, const Color& color,
                       bool takesPresses = false) {
  auto* image = Rect(name, parent, box)->gameObject().AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = takesPresses;
  return image;
}

engine::Text* Words(const std::string& name, engine::Transform& parent, const Box& box, int size,
                    engine::TextAnchor alignment, const Color& color = Color::white) {
  auto* text = Rect(name, parent, box)->gameObject().AddComponent<engine::Text>();
  text->fontSize = size;
  text->alignment = alignment;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

engine::AudioSource* Speaker(const char* name, engine::Transform& parent, bool loop) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->loop = loop;
  return source;
}

void BuildSound() {
  engine::GameObject* holder = engine::GameObject::Create("SoundManager");
  holder->SetTag("SoundManager");
  auto* sound = holder->AddComponent<SoundMngr>();
  engine::Transform& at = holder->transform();
  SoundMngr::AudioSpeakers& s = sound->speakers;
  s.BGM = Speaker("BGM", at, true);
  s.BGM->volume = SoundMngr::maxBGVolum;
  s.Weather = Speaker("Weather", at, true);
  s.Loop = Speaker("Loop", at, true);
  s.UI = Speaker("UI", at, false);
  s.popUp = Speaker("popUp", at, false);
  s.gameEvent = Speaker("gameEvent", at, false);
  s.action = Speaker("action", at, false);
  s.playerA = Speaker("playerA", at, false);
  s.playerB = Speaker("playerB", at, false);
  for (int i = 0; i < kSfxSpeakers; ++i)
    sound->sfxSpeakers.push_back(Speaker(("SFX_" + std::to_string(i)).c_str(), at, false));
  for (const auto& [name, field] : SoundMngr::ClipFields()) sound->*field = SceneClip(name);
}

// The gauges' column is narrow enough that a structure's window fits between its
// danger marks and the bag at 1280 x 720.
constexpr float kGaugeWidth = 130;

// A gauge: its frame and bar, the picture of what it measures over the bar's left
// end, its numbers and its danger icon, at row `row`.
GaugeBar* BuildGauge(const char* name, engine::Transform& column, int row, const Color& color, const char* icon) {
  engine::RectTransform* gauge =
      Rect(name, column, Fixed({0, 1}, {0, -34.0f * static_cast<float>(row)}, {kGaugeWidth, 28}));
  engine::Image* frame = Picture("BackFrame", *gauge, Stretched(), {0.1f, 0.1f, 0.12f, 0.75f});
  frame->gameObject().AddComponent<engine::Animator>()->SetController("ui/GaugeBar");
  engine::Image* bar = Picture("Bar", frame->transform(), Stretched({-6, -6}), color);
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  ui::Named(Picture("Icon", *gauge, Fixed({0, 0.5f}, {-6, 0}, {30, 30}), color), icon);
  Words("GaugeText", *gauge, Stretched(), 18, engine::TextAnchor::MiddleCenter);
  ui::Named(Picture("DangerIcon", *gauge, Fixed({1, 0.5f}, {26, 0}, {22, 22}), {0.95f, 0.25f, 0.2f}), "Gauge_Danger");
  return gauge->gameObject().AddComponent<GaugeBar>();
}

void BuildGauges(engine::Transform& canvas) {
  engine::RectTransform* column = Rect("StatebarGauge", canvas, Fixed({0, 1}, {20, -120}, {kGaugeWidth, 164}));
  column->gameObject().SetTag("StatebarGauge");
  // The whole column is the button that shows or hides the numbers.
  Picture("Touch", *column, Stretched(), {0, 0, 0, 0}, true);
  auto* gauges = column->gameObject().AddComponent<StatebarGauge>();
  struct Row {
    const char* name;
    Color color;
    const char* icon;
  };
  const std::array<Row, 5> rows{{{"HpGauge", {0.9f, 0.25f, 0.25f}, "Gauge_Hp"},
                                 {"HeatGauge", {1.0f, 0.6f, 0.2f}, "Gauge_Heat"},
                                 {"HungerGauge", {0.85f, 0.7f, 0.3f}, "Gauge_Hunger"},
                                 {"WaterGauge", {0.3f, 0.6f, 1.0f}, "Gauge_Water"},
                                 {"PooGauge", {0.6f, 0.45f, 0.3f}, "Gauge_Poo"}}};
  for (size_t i = 0; i < rows.size(); ++i)
    gauges->GaugeBarList[i] =
        BuildGauge(rows[i].name, *column, static_cast<int>(i), rows[i].color, rows[i].icon);
  column->gameObject().AddComponent<engine::Button>()->onClick.AddListener([gauges] { gauges->ShowGaugeText(); });
}

void BuildMessages(engine::Transform& canvas) {
  // Low in the middle of the screen, under the player: the newest line lowest.
  engine::RectTransform* box = Rect("MessageBox", canvas, Fixed({0.5f, 0}, {0, 150}, {0, 0}));
  for (int i = 0; i < 5; ++i) {
    engine::RectTransform* line = Rect("MessageLine_" + std::to_string(i), *box, Fixed({0.5f, 0.5f}, {0, -52}, {320, 44}));
    line->SetPivot({0.5f, 0.5f});
    engine::Image* frame = Picture("FrameImage", *line, Stretched(), {0.08f, 0.08f, 0.1f, 1.0f});
    Picture("StateIcon", frame->transform(), Fixed({0, 0.5f}, {8, 0}, {30, 30}), Color::white);
    Words("Text", frame->transform(), Stretched({-56, 0}), 20, engine::TextAnchor::MiddleCenter);
    line->gameObject().AddComponent<MessageTextScript>();
  }
  engine::GameObject* holder = engine::GameObject::Create("MessageMngr");
  holder->AddComponent<MessageMngr>()->messageBox = box;
}

void BuildSpeech(engine::GameObject& ui, engine::Transform& canvas) {
  // Over the player, whom the camera keeps in the middle of the screen.
  engine::RectTransform* bubble = Rect("SpeechBubble", canvas, Fixed({0.5f, 0.5f}, {0, 110}, {40, 56}));
  bubble->SetPivot({0.5f, 0.5f});
  engine::Image* box = Picture("SpeechBox", *bubble, Stretched(), {1, 1, 1, 0.95f});
  engine::Text* text = Words("Text", box->transform(), Stretched({-16, 0}), 20, engine::TextAnchor::MiddleCenter,
                             {0.1f, 0.1f, 0.1f});
  bubble->gameObject().SetActive(false);
  auto* speech = ui.AddComponent<SpeechBubble>();
  speech->speechBubble = &bubble->gameObject();
  speech->speechText = text;
}

void BuildCameraButton(engine::GameObject& ui, engine::Transform& canvas, DVSystem& dv) {
  engine::Image* button = Picture("Btn_Camera", canvas, Fixed({1, 1}, {-20, -160}, {56, 56}), {0.85f, 0.85f, 0.9f}, true);
  button->sprite = engine::Resources::LoadSprite("Item_Icon", "Btn_Camera");
  DVSystem* registry = &dv;
  button->gameObject().AddComponent<engine::Button>()->onClick.AddListener([registry] {
    if (registry->cameraShake) registry->cameraShake->CallChangeCameraAngle();
  });
  // The side zones hide it while the camera keeps its front angle there.
  if (UIMngr* mngr = ui.GetComponent<UIMngr>()) mngr->cameraAngleButton = &button->gameObject();
}

// The notice that the zombies have grown stronger: a warm red line high in the
// middle of the screen, hidden until a power-up morning shows it; it fades in,
// holds and fades out by itself.
void BuildZombiePowerUpNotice(engine::GameObject& ui, engine::Transform& canvas) {
  engine::Text* notice = Words("ZombiePowerUp", canvas, Fixed({0.5f, 1}, {0, -150}, {760, 64}), 40,
                               engine::TextAnchor::MiddleCenter, {1.0f, 0.32f, 0.22f});
  notice->gameObject().AddComponent<FadeInOutSelf>();
  notice->gameObject().SetActive(false);
  if (UIMngr* mngr = ui.GetComponent<UIMngr>()) mngr->textList.zombiePowerUp = notice;
}

}  // namespace

void BuildEffects() { engine::GameObject::Create("EffectMngr")->AddComponent<EffectMngr>(); }

void BuildFeedback(engine::GameObject& ui, engine::Transform& canvas, DVSystem& dv) {
  RegisterInterfaceSprites();
  BuildSound();
  engine::GameObject::Create("BossSystem")->AddComponent<BossSystem>();
  BuildGauges(canvas);
  BuildMessages(canvas);
  BuildSpeech(ui, canvas);
  BuildCameraButton(ui, canvas, dv);
  BuildZombiePowerUpNotice(ui, canvas);
  dv.fadeInOut = ui::FadeCover(&ui.transform());
  dv.fadeInOut->uncoverSortingOrder = ui::kUncoveringOrder;
  // The pause button, which hands the stored switches to the sound player at its
  // start, is one of the player's controls, made after this.
}

}  // namespace dv
