#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "UiTestKit.h"

using namespace engine;
using uitest::At;

namespace {

class UiRaycastTest : public uitest::UiFixture {
 protected:
  static std::vector<std::string> NamesAt(Vector2 point) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : EventSystem::RaycastAll(point)) names.push_back(hit.gameObject->name());
    return names;
  }
};

using Names = std::vector<std::string>;

// Two canvases: a window with nested and overlapping parts, and a popup canvas
// sorted above it although it was made first.
TEST_F(UiRaycastTest, HitsComeTopmostFirstAcrossNestingSiblingsAndCanvases) {
  Canvas* popupCanvas = uitest::PixelCanvas("PopupCanvas", 5);
  Canvas* hud = uitest::PixelCanvas("Hud", 0);
  Transform* hudRoot = &hud->transform();
  Image* window = uitest::ImageElement("Window", hudRoot, At({100, 100}, {400, 300}));
  Image* slot = uitest::ImageElement("Slot", &window->transform(), At({20, 20}, {100, 100}));
  uitest::ImageElement("Icon", &slot->transform(), At({25, 25}, {50, 50}));
  uitest::ImageElement("Tooltip", hudRoot, At({150, 150}, {200, 50}));  // a later sibling: on top
  Image* hidden = uitest::ImageElement("Hidden", hudRoot, At({100, 100}, {400, 300}));
  hidden->gameObject().SetActive(false);
  Image* off = uitest::ImageElement("Disabled", hudRoot, At({100, 100}, {400, 300}));
  off->SetEnabled(false);
  auto* label = uitest::Element("Label", &window->transform(), At({300, 250}, {100, 50}))
                    ->gameObject()
                    .AddComponent<Text>();
  label->text = "Close";
  uitest::ImageElement("Popup", &popupCanvas->transform(), At({450, 300}, {250, 200}));

  struct Case {
    Vector2 point;
    Names expected;
  };
  const Case cases[] = {
      {{50, 50}, {}},
      {{110, 110}, {"Window"}},
      {{125, 125}, {"Slot", "Window"}},
      {{150, 146}, {"Icon", "Slot", "Window"}},
      {{160, 160}, {"Tooltip", "Icon", "Slot", "Window"}},
      {{420, 370}, {"Label", "Window"}},
      {{460, 380}, {"Popup", "Label", "Window"}},
      {{699, 499}, {"Popup"}},
      {{700, 500}, {}},  // the far edges belong to the next element
  };
  for (const Case& c : cases) EXPECT_EQ(NamesAt(c.point), c.expected) << "at " << c.point.x << ", " << c.point.y;

  // The app draws in the same order the hits are ranked in.
  Names drawn;
  for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
    for (Graphic* g : c->GraphicsInDrawOrder()) drawn.push_back(g->name());
  EXPECT_EQ(drawn, (Names{"Window", "Slot", "Icon", "Label", "Tooltip", "Popup"}));
}

TEST_F(UiRaycastTest, AWorldSpaceCanvasIsDrawnButNotPressed) {
  auto* bar = GameObject::Create<RectTransform>("Canvas_HpBar");
  auto* canvas = bar->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  auto* rt = static_cast<RectTransform*>(&bar->transform());
  rt->SetSizeDelta({2, 0.3f});
  rt->SetPosition({110, 110, 0});
  uitest::ImageElement("HpGauge", rt, uitest::Stretch());
  EXPECT_TRUE(EventSystem::RaycastAll({110, 110}).empty());
  ASSERT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 1u);
  EXPECT_TRUE(uitest::Near(rt->worldRect(), {109, 109.85f, 2, 0.3f}));
}

// Interface in the world (a structure's hit-point bar, a sign over a door) is drawn
// with the world, under every screen canvas, whatever its order and however late
// it was made; the screen canvases keep their own order above it, and the world's
// canvases theirs below.
TEST_F(UiRaycastTest, WorldSpaceCanvasesAreDrawnUnderEveryScreenCanvas) {
  struct Case {
    const char* what;
    int barOrder;
    bool barFirst;  // made before the screen canvases
    Names drawn;
  };
  const Names screens{"Back", "Hud", "Cover"};
  auto then = [&](Names world) {
    world.insert(world.end(), screens.begin(), screens.end());
    return world;
  };
  for (const Case& c : {Case{"a bar made after the windows", 0, false, then({"Canvas_HpBar", "Canvas_Warning"})},
                        Case{"a bar of a high order", 200, false, then({"Canvas_Warning", "Canvas_HpBar"})},
                        Case{"a bar of a low order made first", -10, true, then({"Canvas_HpBar", "Canvas_Warning"})}}) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    auto worldCanvas = [](const char* name, int order) {
      auto* go = GameObject::Create<RectTransform>(name);
      auto* canvas = go->AddComponent<Canvas>();
      canvas->renderMode = RenderMode::WorldSpace;
      canvas->sortingOrder = order;
    };
    if (c.barFirst) worldCanvas("Canvas_HpBar", c.barOrder);
    uitest::PixelCanvas("Cover", 100);
    uitest::PixelCanvas("Hud", 0);
    uitest::PixelCanvas("Back", -5);
    if (!c.barFirst) worldCanvas("Canvas_HpBar", c.barOrder);
    worldCanvas("Canvas_Warning", 0);
    Names drawn;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) drawn.push_back(canvas->name());
    EXPECT_EQ(drawn, c.drawn);
  }
}

// What lets a press through: raycast target off, a canvas group that does not block,
// a hidden canvas. An invisible graphic that is a raycast target still takes it.
TEST_F(UiRaycastTest, CoversThatDoNotBlockLetTheButtonBelowTakeTheClick) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  Image* background = uitest::ImageElement("OkButton", &canvas->transform(), At({500, 300}, {200, 100}));
  auto* ok = background->gameObject().AddComponent<Button>();
  int clicks = 0;
  ok->onClick.AddListener([&] { ++clicks; });
  Canvas* coverCanvas = uitest::PixelCanvas("CoverCanvas", 10);
  Image* cover = uitest::ImageElement("Cover", &coverCanvas->transform(), uitest::Stretch());
  cover->color = Color::clear;
  auto* group = cover->gameObject().AddComponent<CanvasGroup>();

  struct Case {
    const char* what;
    bool raycastTarget;
    bool groupBlocks;
    bool coverCanvasShown;
    bool clicked;
  };
  const Case cases[] = {
      {"a clear cover that is a raycast target blocks", true, true, true, false},
      {"raycast target off lets the press through", false, true, true, true},
      {"a group that does not block lets it through", true, false, true, true},
      {"a hidden cover canvas lets it through", true, true, false, true},
  };
  for (const Case& c : cases) {
    cover->raycastTarget = c.raycastTarget;
    group->SetBlocksRaycasts(c.groupBlocks);
    coverCanvas->gameObject().SetActive(c.coverCanvasShown);
    clicks = 0;
    Play(InputScript().TouchDown(0, {600, 350}).TouchUp(0));
    EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.what;
  }
}

}  // namespace
