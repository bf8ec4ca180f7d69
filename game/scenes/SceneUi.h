#pragma once
// Building blocks of the scenes' interfaces, as a layout editor would leave them:
// a screen canvas scaled to 1280 x 720, rectangles anchored to their parent,
// pictures, texts and buttons.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dv {
class FadeInOut;
}

namespace dv::ui {

// A screen-space canvas drawn in `order` among the others.
engine::RectTransform* Canvas(const char* name, int order = 0);
// A rectangle anchored (and pivoted) at `anchor` of its parent, `position` from it.
engine::RectTransform* Rect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// A rectangle covering its whole parent.
engine::RectTransform* Fill(const std::string& name, engine::Transform& parent);
engine::Image* Picture(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, const engine::Color& color);
engine::Text* Words(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, std::string text, int fontSize = 24,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button with a centred label (the label takes no presses).
engine::Button* Press(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, const engine::Color& color,
                      const std::string& label, std::function<void()> onClick, int fontSize = 24);
// A plain picture of one colour, by name.
engine::SpritePtr Sprite(const std::string& name, const engine::Color& color);
// Gives `image` the picture named `sprite`: the image's colour becomes the
// sprite's (what shows while the picture is missing) and the image turns white, so
// the code's later tints of the image tint the picture.
engine::Image* Named(engine::Image* image, const std::string& sprite);
// A button whose colour is its sprite's, so that the code's tints (white when it
// can act, translucent when not) keep it.
engine::Image* Coloured(engine::Button* button, const std::string& sprite, const engine::Color& color);
// A button's label.
engine::Text* Label(engine::Button* button);
// The scene's full-screen fader, on a canvas over every other one (under `parent`
// when given).
FadeInOut* FadeCover(engine::Transform* parent = nullptr);

// The screen canvases' draw orders: the play interface lowest; over it the screen
// cover while it uncovers the start of a game; over that the windows that stop the
// game (pause and game over), which must show clearly over a cover the pause
// stands still; and the cover while it covers the screen for a scene change.
inline constexpr int kPlayOrder = 0;
inline constexpr int kUncoveringOrder = 50;
inline constexpr int kHaltingWindowsOrder = 60;
inline constexpr int kCoveringOrder = 100;

inline constexpr engine::Vector2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f},
    kRight{1, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

}  // namespace dv::ui
