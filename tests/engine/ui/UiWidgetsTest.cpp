/*
 * Checks the smaller interface parts: filled images, rich text, sliders, toggles, canvas groups,
 * bound event methods and overlay labels. Image shapes and text runs are computed on bare objects
 * with no scene, while the slider and toggle get a canvas and are pressed through scripted
 * touches. Most tests walk a table of cases; the slider's table is a sequence, in which a row
 * starts from the value the one before it left. Listeners write what they hear into a local list,
 * so a missing call shows as well as a surplus one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "UiTestKit.h"

using namespace engine;
using uitest::At;
using uitest::Place;

namespace {

class UiWidgetsTest : public uitest::UiFixture {};

// Inside the fan of triangles around the polygon's first point.
bool InFan(const std::vector<Vector2>& fan, Vector2 p) {
  // Twice the signed area of the triangle a, b, c: its sign tells on which side of the line from a
  // to b the point c lies.
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  // Writing the bound as i + 1 keeps an empty polygon from wrapping the unsigned size; with fewer
  // than three points there is no triangle and nothing is inside.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const float d1 = cross(fan[0], fan[i], p), d2 = cross(fan[i], fan[i + 1], p), d3 = cross(fan[i + 1], fan[0], p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Inside, the three signs agree, whichever way the triangle winds. A zero agrees with both, so
    // a point on an edge counts as inside.
    if (!(negative && positive)) return true;
  }
  return false;
}

TEST_F(UiWidgetsTest, FilledImagesShowTheirShareFromTheirOrigin) {
  using M = Image::FillMethod;
  struct Case {
    const char* what;
    M method;
    int origin;
    bool clockwise;
    float amount;
    // Sample points as fractions of the image, with (0, 0) at the lower left. A quarter clock from
    // the bottom, clockwise, covers the lower-left quarter, so (0.25, 0.25) is shown and (0.75,
    // 0.25) is not.
    std::vector<Vector2> shown, hidden;
  };
  const Case cases[] = {
      {"bar from the left", M::Horizontal, 0, true, 0.3f, {{0.2f, 0.5f}}, {{0.4f, 0.5f}}},
      {"bar from the right", M::Horizontal, 1, true, 0.3f, {{0.8f, 0.5f}}, {{0.6f, 0.5f}}},
      {"bar from the bottom", M::Vertical, 0, true, 0.5f, {{0.5f, 0.4f}}, {{0.5f, 0.6f}}},
      {"bar from the top", M::Vertical, 1, true, 0.25f, {{0.5f, 0.9f}}, {{0.5f, 0.7f}}},
      {"clock from the bottom, clockwise", M::Radial360, 0, true, 0.25f, {{0.25f, 0.25f}},
       {{0.75f, 0.25f}, {0.25f, 0.75f}}},
      {"clock from the bottom, anticlockwise", M::Radial360, 0, false, 0.25f, {{0.75f, 0.25f}}, {{0.25f, 0.25f}}},
      {"clock from the top, half", M::Radial360, 2, true, 0.5f, {{0.75f, 0.5f}}, {{0.25f, 0.5f}}},
      {"clock three quarters", M::Radial360, 0, true, 0.75f, {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}},
       {{0.75f, 0.25f}}},
      {"quarter from the lower-left corner", M::Radial90, 0, true, 0.5f, {{0.2f, 0.8f}}, {{0.8f, 0.2f}}},
      {"half disc on the bottom edge", M::Radial180, 0, true, 0.5f, {{0.25f, 0.5f}}, {{0.75f, 0.5f}}},
      {"empty", M::Radial360, 0, true, 0.0f, {}, {{0.5f, 0.5f}, {0.25f, 0.25f}}},
      {"full", M::Radial360, 3, false, 1.0f, {{0.1f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}, {0.9f, 0.1f}}, {}},
  };
  for (const Case& c : cases) {
    Image image;
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const auto fan = image.FillPolygon();
    for (Vector2 p : c.shown) EXPECT_TRUE(InFan(fan, p)) << c.what << ": (" << p.x << ", " << p.y << ") shown";
    for (Vector2 p : c.hidden) EXPECT_FALSE(InFan(fan, p)) << c.what << ": (" << p.x << ", " << p.y << ") hidden";
  }
  // The default type takes no notice of the fill amount: at 0.1 the far corner is still covered.
  Image plain;
  plain.SetFillAmount(0.1f);
  EXPECT_TRUE(InFan(plain.FillPolygon(), {0.9f, 0.9f})) << "an image that is not filled shows whole";
  // Not-a-number fails both comparisons below, so the setter has to turn it into a real number
  // within 0 to 1 for the checks to hold.
  for (float bad : {-1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    plain.SetFillAmount(bad);
    EXPECT_GE(plain.fillAmount(), 0.0f);
    EXPECT_LE(plain.fillAmount(), 1.0f);
  }
}

TEST_F(UiWidgetsTest, ColourTagsSplitTextIntoRuns) {
  const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  // Six hex digits leave the alpha at 1; eight give it in the last pair, so 80 means 128 / 255,
  // about 0.5.
  const Color arrow(0xda / 255.0f, 0x29 / 255.0f, 0, 1), halfGreen(0, 1, 0, 0x80 / 255.0f);
  struct Case {
    std::string text;
    std::vector<TextRun> runs;
  };
  // A closing tag brings back the colour outside it, and an unclosed one colours the rest of the
  // text. Whatever is not a complete, known colour tag stays in the text as written: an unknown
  // name, five hex digits, a stray closing tag or a bold tag. Empty text gives no runs at all, not
  // one empty run.
  const Case cases[] = {
      {"plain", {{"plain", std::nullopt}}},
      {"% <color=#da2900>\xE2\x86\x91</color>", {{"% ", std::nullopt}, {"\xE2\x86\x91", arrow}}},
      {"<color=red>a<color=#00ff0080>b</color>c</color>d",
       {{"a", red}, {"b", halfGreen}, {"c", red}, {"d", std::nullopt}}},
      {"<color=Blue>unclosed", {{"unclosed", blue}}},
      {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", std::nullopt}}},
      {"<color=#12345>x", {{"<color=#12345>x", std::nullopt}}},
      {"a</color>b", {{"a</color>b", std::nullopt}}},
      {"<b>bold</b> <color=red", {{"<b>bold</b> <color=red", std::nullopt}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Text::ParseRichText(c.text), c.runs) << c.text;

  Text text;
  text.text = "Day <color=yellow>3</color>";
  EXPECT_EQ(text.plainText(), "Day 3");
  EXPECT_EQ(text.text, "Day <color=yellow>3</color>") << "the raw text stays";
  text.supportRichText = false;
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{{"Day <color=yellow>3</color>", std::nullopt}}));
}

TEST_F(UiWidgetsTest, SliderValueChangesByCodeAndByPointerRunTheCalls) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  Image* back = uitest::ImageElement("Slider", &canvas->transform(), At({100, 100}, {200, 20}));
  RectTransform* fillArea = uitest::Element("FillArea", &back->transform(), uitest::Stretch());
  RectTransform* fill = uitest::Element("Fill", fillArea, uitest::Stretch());
  auto* slider = back->gameObject().AddComponent<Slider>();
  slider->fillRect = fill;
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  struct Step {
    const char* what;
    std::function<void()> act;
    float value;
    std::vector<float> heard;
  };
  // The order of the rows matters. The press at x 250 is (250 - 100) / 200 = 0.75 of the way, so
  // 7.5, rounded to the even 8. The drag presses there again, which is silent as the value is
  // already 8, then passes x 170 for 3.5, made 4, and ends left of the slider, where the value is
  // held at 0.
  const Step steps[] = {
      {"set by code", [&] { slider->SetValue(4.5f); }, 4, {4}},  // a half goes to the even one
      {"the same value again", [&] { slider->SetValue(4); }, 4, {}},
      {"beyond the range", [&] { slider->SetValue(20); }, 10, {10}},
      {"without the calls", [&] { slider->SetValueWithoutNotify(2); }, 2, {}},
      {"pressed at three quarters", [&] { Play(InputScript().TouchDown(0, {250, 110}).TouchUp(0)); }, 8, {8}},
      // Through 3.5 (made 4) on the way to the start.
      {"dragged to the start", [&] { Play(InputScript().TouchDown(0, {250, 110}).TouchMove(0, {90, 110}, 2).TouchUp(0)); },
       0, {4, 0}},
  };
  for (const Step& s : steps) {
    // Cleared before the step acts, so that a row compares only the calls it caused itself.
    heard.clear();
    s.act();
    EXPECT_EQ(slider->value(), s.value) << s.what;
    EXPECT_EQ(heard, s.heard) << s.what;
    EXPECT_FLOAT_EQ(fill->anchorMax().x, s.value / 10) << s.what << ": the fill follows";
  }
  // The value is 0 here, so a press that got through would show as 8.
  slider->SetInteractable(false);
  Play(InputScript().TouchDown(0, {250, 110}).TouchUp(0));
  EXPECT_EQ(slider->value(), 0) << "a slider that does not answer ignores the pointer";
}

TEST_F(UiWidgetsTest, ToggleFlipsOnClickAndShowsItsMark) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  Image* box = uitest::ImageElement("Toggle", &canvas->transform(), At({100, 100}, {40, 40}));
  Image* mark = uitest::ImageElement("Mark", &box->transform(), uitest::Stretch());
  // The mark covers the whole box and lies on top of it; as a raycast target it would be hit
  // before the box.
  mark->raycastTarget = false;
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->graphic = mark;
  // Sets a known start before the listener is added; the list at the end must hold the two clicks
  // alone.
  toggle->SetIsOnWithoutNotify(false);
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  // The toggle shows its state through the tint's alpha, 0 for off and 1 for on.
  EXPECT_EQ(mark->tint.a, 0.0f);
  Play(InputScript().TouchDown(0, {120, 120}).TouchUp(0));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(mark->tint.a, 1.0f);
  Play(InputScript().TouchDown(0, {120, 120}).TouchUp(0));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(UiWidgetsTest, CanvasGroupsMultiplyDownTheBranchUntilOneIgnoresItsParents) {
  Canvas* canvas = uitest::PixelCanvas("Canvas");
  Image* outer = uitest::ImageElement("Outer", &canvas->transform(), At({0, 0}, {400, 400}));
  Image* inner = uitest::ImageElement("Inner", &outer->transform(), At({0, 0}, {200, 200}));
  Image* leaf = uitest::ImageElement("Leaf", &inner->transform(), At({0, 0}, {100, 100}));
  leaf->color = Color(1, 1, 1, 0.8f);
  auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  struct Case {
    const char* what;
    bool outerOn, outerInteractable, innerIgnores;
    float alpha;
    bool interactable;
  };
  // The leaf's own 0.8 is multiplied by 0.5 for each group that counts: two give 0.2, one gives
  // 0.4. The outer group is not interactable in any row, so the leaf answers only where that group
  // is ignored or disabled.
  const Case cases[] = {
      {"both groups", true, false, false, 0.8f * 0.5f * 0.5f, false},
      {"the inner one ignores its parents", true, false, true, 0.8f * 0.5f, true},
      {"the outer one disabled", false, false, false, 0.8f * 0.5f, true},
  };
  // All the varying settings are written again for each row, so nothing carries over from the row
  // before.
  for (const Case& c : cases) {
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    outerGroup->SetEnabled(c.outerOn);
    outerGroup->SetInteractable(c.outerInteractable);
    innerGroup->SetIgnoreParentGroups(c.innerIgnores);
    EXPECT_NEAR(leaf->EffectiveColor().a, c.alpha, 1e-6f) << c.what;
    EXPECT_EQ(CanvasGroup::InteractableAt(leaf->gameObject()), c.interactable) << c.what;
  }
}

// A target for bound calls: Add is bound with a fixed argument, Set takes the value the event
// carries.
class Counter : public Behaviour {
 public:
  int total = 0;
  void Add(int n) { total += n; }
  void Set(float v) { total = static_cast<int>(v); }
};

TEST_F(UiWidgetsTest, BoundMethodsSkipATargetThatIsGone) {
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  UiEvent<> click;
  // The 3 is stored with the binding, as this event passes no value; two calls make 6.
  click.AddListener(BindMethod(counter, &Counter::Add, 3));
  UiEvent<float> changed;
  changed.AddListener(BindMethodDynamic(counter, &Counter::Set));
  click.Invoke();
  click.Invoke();
  EXPECT_EQ(counter->total, 6);
  changed.Invoke(42.0f);
  EXPECT_EQ(counter->total, 42);
  Destroy(&counter->gameObject());
  // A frame is stepped first, so that the calls below meet a target that is already gone.
  Frames(1);
  click.Invoke();  // must not touch the destroyed behaviour
  changed.Invoke(1.0f);
  // There is no value left to compare: the test passes if both calls return without a crash.
  SUCCEED();
}

// Asks for its label anew in every Update while show is set, since a label does not outlive its
// frame.
class FrameTimeLabel : public Behaviour {
 public:
  bool show = true;
  void Update() override {
    if (show) Overlay::Label(Rect(0, 0, 400, 43), "16.7ms (60.0)", 43, Color::cyan);
  }
};

TEST_F(UiWidgetsTest, OverlayHoldsOnlyThisFramesLabels) {
  auto* label = GameObject::Create("FrameChecker")->AddComponent<FrameTimeLabel>();
  // Three frames ask for three labels in turn, yet one remains: the list is emptied between frames
  // and does not grow.
  Frames(3);
  ASSERT_EQ(Overlay::labels().size(), 1u);
  EXPECT_EQ(Overlay::labels()[0].text, "16.7ms (60.0)");
  EXPECT_EQ(Overlay::labels()[0].fontSize, 43);
  label->show = false;
  Frames(1);
  EXPECT_TRUE(Overlay::labels().empty());
}

}  // namespace
