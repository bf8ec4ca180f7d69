// A small bag window played the way a player would: a close button and two item
// slots whose items are dragged between them, all driven by scripted input.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "UiTestKit.h"

using namespace engine;
using uitest::At;
using uitest::Place;

namespace {

class BagWindow;

// One slot: a press selects it, a drag carries its item, a drop takes the carried item.
class ItemSlot : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IDropHandler,
                 public IEndDragHandler {
 public:
  BagWindow* window = nullptr;
  int index = 0;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnDrop(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
};

class BagWindow : public Behaviour {
 public:
  std::array<std::string, 2> items{"Wood", ""};
  int selected = -1;
  std::string inHand;
  int handFrom = -1;
  bool moved = false;
  Image* dragIcon = nullptr;
  std::array<Text*, 2> labels{};

  void Awake() override {
    for (int i = 0; i < 2; ++i) {
      Transform* slot = transform().Find("Slots/Slot" + std::to_string(i));
      auto* script = slot->gameObject().AddComponent<ItemSlot>();
      script->window = this;
      script->index = i;
      labels[static_cast<size_t>(i)] = slot->Find("Label")->gameObject().GetComponent<Text>();
    }
    dragIcon = transform().Find("DragIcon")->gameObject().GetComponent<Image>();
    dragIcon->raycastTarget = false;  // it is under the finger all the time
    dragIcon->gameObject().SetActive(false);
    Redraw();
  }
  void SetOpen(bool open) { gameObject().SetActive(open); }
  void Redraw() {
    for (size_t i = 0; i < 2; ++i) labels[i]->text = items[i].empty() ? "" : "<color=yellow>" + items[i] + "</color>";
  }
  void Take(int slot) {
    inHand = items[static_cast<size_t>(slot)];
    items[static_cast<size_t>(slot)].clear();
    handFrom = slot;
    moved = false;
    dragIcon->gameObject().SetActive(true);
    Redraw();
  }
  void Follow(Vector2 screen) { dragIcon->transform().SetPosition(Vector3(screen.x, screen.y, 0)); }
  void Drop(int slot) {
    std::swap(items[static_cast<size_t>(slot)], inHand);
    items[static_cast<size_t>(handFrom)] = inHand;
    inHand.clear();
    moved = true;
    selected = slot;
    dragIcon->gameObject().SetActive(false);
    Redraw();
  }
  void EndDrag() {
    if (!moved && !inHand.empty()) items[static_cast<size_t>(handFrom)] = inHand;
    inHand.clear();
    dragIcon->gameObject().SetActive(false);
    Redraw();
  }
};

void ItemSlot::OnPointerDown(const PointerEventData&) { window->selected = index; }
void ItemSlot::OnDrag(const PointerEventData&) {
  if (window->inHand.empty() && !window->items[static_cast<size_t>(index)].empty()) window->Take(index);
  // The icon follows the first finger, as the bag's drag does.
  const Touch t = Input::GetTouch(0);
  window->Follow(t.position);
}
void ItemSlot::OnDrop(const PointerEventData&) {
  if (!window->inHand.empty()) window->Drop(index);
}
void ItemSlot::OnEndDrag(const PointerEventData&) { window->EndDrag(); }

class UiWindowTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Screen::SetSize(1920, 1080);
    ConstructionBatch batch;  // as a scene builder does: every field set before Awake
    auto* root = GameObject::Create<RectTransform>("UICanvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    Image* panel = uitest::ImageElement("Bag", &root->transform(), Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    panel->gameObject().AddComponent<CanvasGroup>();
    Transform* slots = uitest::Element("Slots", &panel->transform(), uitest::Stretch());
    for (int i = 0; i < 2; ++i) {
      Image* slot = uitest::ImageElement("Slot" + std::to_string(i), slots, At({40.0f + 200.0f * i, 100}, {100, 100}));
      auto* label = uitest::Element("Label", &slot->transform(), uitest::Stretch())->gameObject().AddComponent<Text>();
      label->raycastTarget = false;
      label->alignment = TextAnchor::MiddleCenter;
    }
    Image* close = uitest::ImageElement("Close", &panel->transform(), Place{{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}});
    auto* closeButton = close->gameObject().AddComponent<Button>();
    uitest::ImageElement("DragIcon", &panel->transform(), Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
    window = panel->gameObject().AddComponent<BagWindow>();
    closeButton->onClick.AddListener(BindMethod(window, &BagWindow::SetOpen, false));
  }
  static Vector2 CentreOf(const std::string& path) {
    return engine::Find(path)->GetComponent<Image>()->rectTransform()->worldRect().center();
  }
  BagWindow* window = nullptr;
};

TEST_F(UiWindowTest, TheBagWindowIsPlayedThroughScriptedInput) {
  const Vector2 slot0 = CentreOf("UICanvas/Bag/Slots/Slot0");
  const Vector2 slot1 = CentreOf("UICanvas/Bag/Slots/Slot1");
  // The layout is in canvas units; the screen is 1.5 times larger.
  EXPECT_NEAR(slot1.x - slot0.x, 300.0f, 0.01f);
  EXPECT_EQ(window->labels[0]->plainText(), "Wood");

  // Carry the wood halfway: it has left its slot and the icon is under the finger.
  const Vector2 halfway = (slot0 + slot1) * 0.5f;
  Play(InputScript().TouchDown(0, slot0).TouchMove(0, halfway, 5));
  EXPECT_EQ(window->selected, 0);
  EXPECT_EQ(window->inHand, "Wood");
  EXPECT_EQ(window->items[0], "");
  EXPECT_TRUE(window->dragIcon->gameObject().activeInHierarchy());
  EXPECT_EQ(Vector2(window->dragIcon->transform().position()), halfway);

  // Drop it on the other slot.
  Play(InputScript().TouchMove(0, slot1, 5).TouchUp(0));
  EXPECT_EQ(window->items[0], "");
  EXPECT_EQ(window->items[1], "Wood");
  EXPECT_EQ(window->selected, 1);
  EXPECT_FALSE(window->dragIcon->gameObject().activeInHierarchy());
  EXPECT_EQ(window->labels[1]->runs().size(), 1u);
  EXPECT_EQ(window->labels[1]->runs()[0].color, Color(1, 1, 0, 1));

  // Dropped outside every slot, it goes back where it came from.
  Play(InputScript().TouchDown(0, slot1).TouchMove(0, {10, 10}, 4).TouchUp(0));
  EXPECT_EQ(window->items[1], "Wood");
  EXPECT_EQ(window->inHand, "");

  // The close button, clicked with the mouse, calls SetOpen(false) as it was bound.
  Play(InputScript().Click(CentreOf("UICanvas/Bag/Close")));
  EXPECT_FALSE(window->gameObject().activeInHierarchy());
  EXPECT_TRUE(EventSystem::RaycastAll(slot0).empty()) << "a closed window takes no presses";
  Play(InputScript().TouchDown(0, slot0).TouchMove(0, slot1, 5).TouchUp(0));
  EXPECT_EQ(window->items[1], "Wood");
}

}  // namespace
