// The scenes that only pass the player on: the splash (build index 0), the loading
// scene (2) and the intro (8). Each makes the run's holders first, so it can be
// started on its own.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Joint.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/Lighting.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/IntroScene.h"
#include "game/frontend/LoadingScene.h"
#include "game/frontend/SplashScreen.h"
#include "game/interface/LoadingBars.h"
#include "game/localisation/FrontTexts.h"
#include "game/localisation/Translated.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::BindMethod;
using engine::Color;
using engine::GameObject;
using namespace ui;

// A camera for the picture behind the interface.
void Backdrop(const Color& color) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>()->backgroundColor = color;
}

// Stretches a picture over the whole canvas. The centre placing and zero size given to Picture are
// only a start; the anchors and size delta set below decide the final shape.
engine::Image* Cover(const char* name, engine::Transform& canvas, const Color& color) {
  engine::Image* image = Picture(name, canvas, kCenter, {0, 0}, {0, 0}, color);
  image->rectTransform()->SetAnchors({0, 0}, {1, 1});
  // With the anchors at opposite corners, the size delta is what the picture adds to its parent's
  // size, so zero makes it match the canvas at any resolution.
  image->rectTransform()->SetSizeDelta({0, 0});
  return image;
}

// An animator whose clips turn and move the picture itself: the picture is its own
// joint, resting where it was laid out.
void ShakenBy(GameObject& picture, const char* controller) {
  // The rest pose is copied once, here, so the picture must already stand in its final place when
  // this is called; laying it out again afterwards would leave the joint with the old pose.
  auto* joint = picture.AddComponent<engine::Joint>();
  joint->restPosition = picture.transform().localPosition();
  joint->restRotation = picture.transform().localRotation();
  picture.AddComponent<engine::Animator>()->SetController(controller);
}

}  // namespace

void BuildSplashScene() {
  EnsureRunHolders();
  Backdrop(Color::black);
  engine::RectTransform* canvas = Canvas("SplashCanvas");
  engine::Image* background = Cover("Screen_Background", *canvas, {0.08f, 0.09f, 0.12f});
  auto* screen = background->gameObject().AddComponent<SplashScreen>();
  // The title picture carries the name; its stand-in is a warm box.
  engine::Image* logo = Named(Picture("Logo", background->transform(), kCenter, {0, 0}, {640, 200}, {0.95f, 0.7f, 0.3f}), "Logo");
  // A child of the logo, so showing, hiding or moving the logo's object takes the words along.
  Words("Title", logo->transform(), kCenter, {0, 0}, {640, 200}, "", 80);
  screen->logoImage = &logo->gameObject();

  // The splash animation; its clip's last event loads the lobby.
  GameObject* animation = &Rect("SplashAnimation", *canvas, kCenter, {0, 0}, {10, 10})->gameObject();
  animation->AddComponent<SplashScreenCtrl>();
  animation->AddComponent<engine::Animator>()->SetController("frontend/Splash");
}

void BuildLoadingScene() {
  EnsureRunHolders();
  Backdrop(Color::black);
  engine::RectTransform* canvas = Canvas("LoadingCanvas");
  Cover("Background", *canvas, {0.06f, 0.07f, 0.1f});
  auto* loading = GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
  loading->tipText = Words("TipText", *canvas, kCenter, {0, 40}, {1000, 160}, "", 30);
  // The box is 300 wide and ends 40 from the right edge, so it reaches in to 340. The spinner
  // below ends at 360, which leaves 20 clear between them.
  loading->loadingText = Translate(Words("LoadingText", *canvas, kBottomRight, {-40, 30}, {300, 50}, "Loading...", 30,
                                         engine::TextAnchor::MiddleRight),
                                   front::kSheet, front::kLoading);
  // A short spin as the loading begins.
  engine::RectTransform* spinner = Rect("SaveLoadingBar", *canvas, kBottomRight, {-360, 30}, {44, 44});
  // A flat bar, so that its turning can be seen. Its diagonal is about 37, so it stays within the
  // 44 by 44 box at any angle.
  Picture("Mark", *spinner, kCenter, {0, 0}, {36, 8}, Color::white)->raycastTarget = false;
  spinner->gameObject().AddComponent<SaveLoadingBar>();
}

void BuildIntroScene() {
  EnsureRunHolders();
  Backdrop({0.05f, 0.05f, 0.07f});
  engine::RectTransform* canvas = Canvas("IntroCanvas");
  auto* intro = GameObject::Create("IntroScene")->AddComponent<IntroScene>();

  // The noise and the one-shots get a source each, so a short sound can play without replacing the
  // loop's clip or taking on its loop flag. Nothing is played here; the sources and clips are only
  // handed to IntroScene.
  GameObject* speakers = GameObject::Create("IntroSound");
  auto* loop = speakers->AddComponent<engine::AudioSource>();
  loop->loop = true;
  loop->clip = engine::Audio::LoadClip("radioNoise");
  intro->audioLoop = loop;
  GameObject* oneShots = GameObject::Create("IntroOneShot");
  oneShots->transform().SetParent(&speakers->transform(), false);
  intro->audioOne = oneShots->AddComponent<engine::AudioSource>();
  intro->radioConnect = engine::Audio::LoadClip("radioConnect");
  intro->radioOff = engine::Audio::LoadClip("radioOff");
  intro->buttonDown = engine::Audio::LoadClip("buttonDown");

  // The picture groups, behind the radio.
  const Color pictures[] = {{0.35f, 0.5f, 0.3f}, {0.5f, 0.35f, 0.25f}, {0.3f, 0.35f, 0.55f}, {0.55f, 0.3f, 0.3f},
                            {0.45f, 0.45f, 0.3f}, {0.3f, 0.45f, 0.5f}, {0.5f, 0.3f, 0.5f}, {0.25f, 0.3f, 0.25f}};
  // The limit must match the entries in `pictures`: a higher one would read past the array, a
  // lower one would drop pages. The same index names the group, picks its sprite and gives its
  // place in imageGroupList, so the order here is the page order.
  for (int i = 0; i < 8; ++i) {
    // White leaves the sprite's own colour untinted.
    engine::Image* group = Picture("ImageGroup_" + std::to_string(i), *canvas, kTop, {0, -40}, {720, 340}, Color::white);
    // Each page's picture; its colour is the stand-in's.
    group->sprite = Sprite("Intro_" + std::to_string(i), pictures[i]);
    group->gameObject().SetActive(false);
    intro->imageGroupList.push_back(&group->gameObject());
  }

  // The radio group stands mid-screen; pictures move it down to the bottom edge.
  engine::RectTransform* radio = Rect("RadioGroup", *canvas, kBottom, {0, 360}, {600, 300});
  // The position is measured to the pivot, so with the pivot on the bottom edge the 300 set next
  // replaces the 360 above and puts the group between 300 and 600. The radio, 210 up inside it,
  // then spans 510 to 660 on a canvas 720 high, where a page's picture covers 340 to 680; hence
  // the move down when pictures show.
  radio->SetPivot({0.5f, 0});
  radio->SetAnchoredPosition({0, 300});
  intro->radioGroupTr = radio;
  intro->radioShadowImg =
      &Named(Picture("RadioShadow", *radio, kBottom, {0, 200}, {300, 20}, {0, 0, 0, 0.5f}), "RadioShadow")->gameObject();
  engine::Image* set = Named(Picture("Radio", *radio, kBottom, {0, 210}, {260, 150}, {0.6f, 0.45f, 0.3f}), "Radio");
  ShakenBy(set->gameObject(), "frontend/Radio");
  intro->radioImg = &set->gameObject();
  // Same place, size and controller as the whole radio, so one can take the other's place without
  // a jump. Neither is hidden here.
  engine::Image* broken =
      Named(Picture("RadioBreak", *radio, kBottom, {0, 210}, {260, 150}, {0.35f, 0.3f, 0.28f}), "RadioBreak");
  ShakenBy(broken->gameObject(), "frontend/Radio");
  intro->radioBreakImg = &broken->gameObject();
  intro->radioTwinkle =
      &Named(Picture("RadioTwinkle", *radio, kBottom, {90, 330}, {30, 30}, {1.0f, 0.95f, 0.5f}), "RadioTwinkle")->gameObject();
  engine::Image* box = Picture("TextBox", *radio, kBottom, {0, 20}, {1000, 170}, {0.1f, 0.1f, 0.12f, 0.9f});
  intro->textBox = &box->gameObject();
  // Leaves a margin of 20 at each side of the box and 5 above and below.
  intro->mentText = Words("MentText", box->transform(), kCenter, {0, 0}, {960, 160}, "", 28);

  // Touch areas: the left third goes back, the rest forward.
  engine::Button* back = Press("TouchArea_Left", *canvas, kLeft, {0, 0}, {420, 720}, {0, 0, 0, 0}, "",
                               BindMethod(intro, &IntroScene::BackButton));
  intro->touchArea_Left = &back->gameObject();
  // Fully transparent, yet still there to be pressed. The widths 420 and 860 add up to 1280, so on
  // a canvas that wide the two areas meet without overlapping; as they hang on opposite edges,
  // changing one width means changing the other.
  engine::Button* forward = Press("TouchArea", *canvas, kRight, {0, 0}, {860, 720}, {0, 0, 0, 0}, "",
                                  BindMethod(intro, &IntroScene::TouchScreen));
  intro->touchArea = &forward->gameObject();
  intro->arrowLeft = &Words("ArrowLeft", *canvas, kLeft, {30, 0}, {60, 80}, "<", 56)->gameObject();
  intro->arrowRight = &Words("ArrowRight", *canvas, kRight, {-30, 0}, {60, 80}, ">", 56)->gameObject();
  // Lies inside the right touch area, so it has to be made after it: later elements stand in
  // front, and otherwise the area would take the press and call TouchScreen instead of StartGame.
  engine::Button* start = Press("StartButton", *canvas, kBottomRight, {-40, 40}, {260, 90}, {0.3f, 0.7f, 0.35f}, "",
                                BindMethod(intro, &IntroScene::StartGame));
  intro->startButton = &start->gameObject();
  intro->startButtonText = Words("Text", start->transform(), kCenter, {0, 0}, {260, 90}, "", 32);
}

}  // namespace dv
