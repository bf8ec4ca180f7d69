/*
 * Plays scripted touches and mouse moves over small UI layouts and checks which element receives
 * which pointer event, and in what order. Recorder components write each event as "name:event"
 * into a shared list, which a test compares with the full expected sequence; button tests count
 * clicks instead. Play runs a script to its end, and a finger left down stays down for the next
 * script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "UiTestKit.h"

using namespace engine;
using uitest::At;

namespace {
std::vector<std::string> events;
std::string lastDrop;

// Only adjacent repeats are folded. A drag entry after an exit or enter is written again, so the
// list still shows where the drag stood relative to the other events.
void Record(const std::string& entry) {
  // Consecutive drag movements count as one entry; how many there are is not the point.
  if (!events.empty() && events.back() == entry && entry.ends_with(":drag")) return;
  events.push_back(entry);
}

// Takes every pointer event and writes it down.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IDropHandler,
                 public IEndDragHandler {
 public:
  void OnPointerEnter(const PointerEventData&) override { Record(name() + ":enter"); }
  void OnPointerExit(const PointerEventData&) override { Record(name() + ":exit"); }
  void OnPointerDown(const PointerEventData&) override { Record(name() + ":down"); }
  void OnPointerUp(const PointerEventData&) override { Record(name() + ":up"); }
  void OnPointerClick(const PointerEventData&) override { Record(name() + ":click"); }
  void OnBeginDrag(const PointerEventData&) override { Record(name() + ":beginDrag"); }
  void OnDrag(const PointerEventData&) override { Record(name() + ":drag"); }
  // The drop text is put together during the event, while pointerDrag still names the dragged
  // element: the drop arrives before endDrag. The position is cut to whole pixels to keep the
  // expected text simple.
  void OnDrop(const PointerEventData& e) override {
    Record(name() + ":drop");
    lastDrop = "pointer " + std::to_string(e.pointerId) + " dragging " +
               (e.pointerDrag ? e.pointerDrag->name() : std::string("nothing")) + " at " +
               std::to_string(static_cast<int>(e.position.x));
  }
  void OnEndDrag(const PointerEventData&) override { Record(name() + ":endDrag"); }
};

class UiPointerEventsTest : public uitest::UiFixture {
 protected:
  // Both records are at namespace scope and are cleared for each test. The canvas must exist
  // before Slot is called, since it is the default parent.
  void SetUp() override {
    UiFixture::SetUp();
    events.clear();
    lastDrop.clear();
    canvas = uitest::PixelCanvas("Canvas");
  }
  // The position is the lower-left corner, so a slot at {100, 100} covers 100 to 200 on both axes.
  // The Recorder sits on the same object as the image, which makes the image's name the prefix of
  // its entries.
  Recorder* Slot(const std::string& name, Vector2 at, Transform* parent = nullptr) {
    Image* image = uitest::ImageElement(name, parent ? parent : &canvas->transform(), At(at, {100, 100}));
    return image->gameObject().AddComponent<Recorder>();
  }
  Canvas* canvas = nullptr;
};

using Events = std::vector<std::string>;

// A covers x from 100 to 200 and B from 300 to 400. Four even steps from 130 land on 185, 240, 295
// and 350: the first begins the drag, the second leaves A, the third is still in the gap and the
// last enters B. Drag events keep going to A throughout, and A gets no click because the release
// is over B.
TEST_F(UiPointerEventsTest, DragFromOneSlotAndDropOnAnotherInOrder) {
  Slot("A", {100, 100});
  Slot("B", {300, 100});
  struct Case {
    const char* pointer;
    InputScript script;
    Events expected;
    std::string drop;
  };
  const Case cases[] = {
      {"finger",
       InputScript().TouchDown(0, {130, 150}).TouchMove(0, {350, 150}, 4).TouchUp(0),
       {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:exit", "A:drag", "B:enter", "A:drag", "A:up", "B:drop",
        "A:endDrag", "B:exit"},
       "pointer 0 dragging A at 350"},
      // The mouse hovers before and after the press, so it enters without a press and
      // stays over B after the release.
      {"mouse",
       InputScript().MouseMove({130, 150}).MouseDown().MouseMove({350, 150}, 4).MouseUp(),
       {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:exit", "A:drag", "B:enter", "A:drag", "A:up", "B:drop",
        "A:endDrag"},
       "pointer -1 dragging A at 350"},
  };
  for (const Case& c : cases) {
    // The cases share the two slots, so the list has to be emptied before each script.
    events.clear();
    Play(c.script);
    EXPECT_EQ(events, c.expected) << c.pointer;
    EXPECT_EQ(lastDrop, c.drop) << c.pointer;
  }
}

// The threshold itself already counts as a drag: 9.9 pixels is a plain click, 10 begins one. The
// move to x = 140 stays inside A, so the release gives A a click and no drop.
TEST_F(UiPointerEventsTest, AMoveBelowTheDragThresholdStaysAClick) {
  Slot("A", {100, 100});
  struct Case {
    float moved;
    Events expected;
  };
  const Case cases[] = {
      {5, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {9.9f, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      // Released over itself, an element that takes clicks takes this one too.
      {10, {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:up", "A:click", "A:endDrag", "A:exit"}},
  };
  // The distances in the table mean something only at this threshold, so the test stops here if
  // the default differs.
  ASSERT_EQ(EventSystem::current().pixelDragThreshold, 10);
  for (const Case& c : cases) {
    events.clear();
    Play(InputScript().TouchDown(0, {130, 150}).TouchMove(0, {130 + c.moved, 150}).TouchUp(0));
    EXPECT_EQ(events, c.expected) << "moved " << c.moved;
  }
}

// Presses go to the nearest element above the hit that takes them; hovering from
// a parent into its child does not leave the parent.
TEST_F(UiPointerEventsTest, EventsGoToTheNearestHandlerAbove) {
  // The icon covers 125 to 175 and has no handler. The press at 150 therefore hits the icon and
  // climbs to the slot, and moving from 110 to 150 adds neither an exit nor a second enter.
  Recorder* slot = Slot("Slot", {100, 100});
  uitest::ImageElement("Icon", &slot->transform(), At({25, 25}, {50, 50}));
  Play(InputScript().MouseMove({110, 110}).MouseMove({150, 150}).MouseDown().MouseUp().MouseMove({50, 50}));
  EXPECT_EQ(events, (Events{"Slot:enter", "Slot:down", "Slot:up", "Slot:click", "Slot:exit"}));
}

TEST_F(UiPointerEventsTest, AButtonThatDoesNotAnswerTakesThePressAndDoesNothing) {
  Image* below = uitest::ImageElement("Below", &canvas->transform(), At({100, 100}, {300, 300}));
  auto* belowButton = below->gameObject().AddComponent<Button>();
  Image* panel = uitest::ImageElement("Panel", &canvas->transform(), At({150, 150}, {200, 200}));
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  // Placed relative to the panel, the button covers 200 to 300 on both axes. The touch at 250 is
  // thus over the button, the panel and the element below all at once.
  Image* face = uitest::ImageElement("Button", &panel->transform(), At({50, 50}, {100, 100}));
  auto* button = face->gameObject().AddComponent<Button>();
  int clicks = 0, belowClicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  belowButton->onClick.AddListener([&] { ++belowClicks; });

  struct Case {
    const char* what;
    bool interactable;
    bool groupInteractable;
    bool enabled;
    int clicks;
  };
  const Case cases[] = {
      {"answering", true, true, true, 1},
      {"not interactable", false, true, true, 0},
      {"in a group that does not answer", true, false, true, 0},
      {"its component disabled", true, true, false, 0},
  };
  // Each case sets all three switches, so nothing carries over from the one before.
  for (const Case& c : cases) {
    button->SetInteractable(c.interactable);
    group->SetInteractable(c.groupInteractable);
    button->SetEnabled(c.enabled);
    clicks = belowClicks = 0;
    Play(InputScript().TouchDown(0, {250, 250}).TouchUp(0));
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(belowClicks, 0) << c.what << ": the press never falls through to the element below";
    // The enabled flag is left out on purpose of the tint: a disabled component ignores the click
    // but its face keeps the normal colour.
    const bool answers = c.interactable && c.groupInteractable;
    EXPECT_EQ(face->tint, answers ? button->colors.normalColor : button->colors.disabledColor) << c.what;
  }
}

// The stick under one finger keeps its drag while a second finger taps a button.
TEST_F(UiPointerEventsTest, TwoFingersWorkTwoElementsAtOnce) {
  Slot("Stick", {100, 100});
  Image* face = uitest::ImageElement("Action", &canvas->transform(), At({800, 100}, {100, 100}));
  int clicks = 0;
  auto* button = face->gameObject().AddComponent<Button>();
  button->onClick.AddListener([&] { ++clicks; });
  InputScript script;
  // The 20 pixel move passes the drag threshold, and with no TouchUp the finger is still dragging
  // when the second script begins.
  script.TouchDown(0, {150, 150}).TouchMove(0, {170, 150});
  Play(script);
  InputScript both;
  // Finger 0 moves both during and after the tap, so a drag broken by finger 1 would show as an
  // early up or endDrag. It is released at x = 190, still over the stick, which is why the stick
  // gets a click too.
  both.TouchDown(1, {850, 150}).TouchMove(0, {180, 150}).TouchUp(1).TouchMove(0, {190, 150}).TouchUp(0);
  Play(both);
  EXPECT_EQ(clicks, 1);
  // The moves to 170, 180 and 190 fold into one drag entry because nothing else is recorded
  // between them; the button has no Recorder.
  EXPECT_EQ(events, (Events{"Stick:enter", "Stick:down", "Stick:beginDrag", "Stick:drag", "Stick:up",
                            "Stick:click", "Stick:endDrag", "Stick:exit"}));
}

}  // namespace
