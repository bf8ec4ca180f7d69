/*
 * Builds interface objects in code by layering small helpers. Canvas makes a scaled root, Rect
 * places a rectangle under a parent, and Picture, Words and Fill start from Rect; Press then joins
 * a picture, a button and an optional text. The objects belong to the scene's hierarchy, and the
 * returned pointers serve for further set-up.
 */
#include "game/scenes/SceneUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/interface/FadeInOut.h"

namespace dv::ui {

engine::RectTransform* Canvas(const char* name, int order) {
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
  go->AddComponent<engine::Canvas>()->sortingOrder = order;
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // A match of 1 scales by height alone: a 2400 x 1080 screen gets scale 1.5 and a canvas 1600
  // units wide, so only the 720 height is fixed.
  scaler->matchWidthOrHeight = 1;
  return static_cast<engine::RectTransform*>(&go->transform());
}

engine::RectTransform* Rect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name);
  auto* rect = static_cast<engine::RectTransform*>(&go->transform());
  rect->SetParent(&parent, false);
  rect->SetAnchors(anchor, anchor);
  // With pivot and anchor equal, the position runs between matching points: kTopRight with {-20,
  // -150} puts the rectangle's top right corner 20 left of and 150 below the parent's.
  rect->SetPivot(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

engine::RectTransform* Fill(const std::string& name, engine::Transform& parent) {
  engine::RectTransform* rect = Rect(name, parent, kCenter, {0, 0}, {0, 0});
  rect->SetAnchors({0, 0}, {1, 1});
  // With stretched anchors the size delta is added to the parent's size, so zero keeps the two
  // equal.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return rect;
}

engine::Image* Picture(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const engine::Color& color) {
  auto* image = Rect(name, parent, anchor, position, size)->gameObject().AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

engine::Text* Words(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, std::string text, int fontSize,
                    engine::TextAnchor alignment) {
  auto* words = Rect(name, parent, anchor, position, size)->gameObject().AddComponent<engine::Text>();
  words->text = std::move(text);
  words->fontSize = fontSize;
  words->alignment = alignment;
  words->color = engine::Color::white;
  words->raycastTarget = false;
  return words;
}

engine::Button* Press(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, const engine::Color& color,
                      const std::string& label, std::function<void()> onClick, int fontSize) {
  engine::Image* face = Picture(name, parent, anchor, position, size, color);
  // Picture turns presses off, so a button has to turn them back on.
  face->raycastTarget = true;
  auto* button = face->gameObject().AddComponent<engine::Button>();
  // An empty function is not added, since calling one would throw.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // Label finds this child by the name "Text"; a button with an empty label has none, and Label
  // returns null for it.
  if (!label.empty()) Words("Text", face->transform(), kCenter, {0, 0}, size, label, fontSize);
  return button;
}

engine::SpritePtr Sprite(const std::string& name, const engine::Color& color) {
  return std::make_shared<const engine::Sprite>(engine::Sprite{name, color});
}

engine::Image* Named(engine::Image* image, const std::string& sprite) {
  // The sprite must take the colour before the image turns white, or the colour would be lost.
  image->sprite = Sprite(sprite, image->color);
  image->color = engine::Color::white;
  return image;
}

engine::Image* Coloured(engine::Button* button, const std::string& sprite, const engine::Color& color) {
  // The button needs an Image on its own object, as those from Press have.
  auto* face = button->GetComponent<engine::Image>();
  face->sprite = Sprite(sprite, color);
  face->color = engine::Color::white;
  return face;
}

engine::Text* Label(engine::Button* button) {
  engine::Transform* t = button->transform().Find("Text");
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

FadeInOut* FadeCover(engine::Transform* parent) {
  engine::RectTransform* canvas = Canvas("FadeCanvas", kCoveringOrder);
  if (parent) canvas->SetParent(parent, false);
  engine::RectTransform* cover = Fill("FadeInOut", *canvas);
  // The black picture sits on a child and takes presses, so it blocks the canvases below while it
  // is active.
  auto* black = Fill("Cover", *cover)->gameObject().AddComponent<engine::Image>();
  black->color = engine::Color::black;
  black->raycastTarget = true;
  return cover->gameObject().AddComponent<FadeInOut>();
}

}  // namespace dv::ui
