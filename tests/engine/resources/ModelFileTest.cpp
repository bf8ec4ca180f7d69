// Model files: the format read into joints and parts, variants by "extends", and
// every broken file refused with its name, the place and the fault.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/Joint.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ModelFile.h"
#include "support/Headless.h"

namespace {

using engine::ModelFiles::Parse;

engine::ModelFiles::Reader ReaderOf(std::map<std::string, std::string> files) {
  return [files = std::move(files)](std::string_view path) -> std::optional<std::string> {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

// The tests index these parts by position, so their order matters: 0 hangs on the root joint, 1 on
// the child joint and alone has a taper, 2 names no joint. The first two take their colours from
// the palette by name, the third gives its own.
const char* kBase = R"({"palette": {"body": "#ff0000", "eye": "#000000"},
  "joints": [{"name": "Body", "position": [0, 1, 0]},
             {"name": "Head", "parent": "Body", "position": [0, 0.5, 0], "rotation": [0, 90, 0]}],
  "parts": [{"joint": "Body", "shape": "sphere", "size": [1, 1, 1], "color": "body"},
            {"joint": "Head", "shape": "cylinder", "size": [0.2, 0.4, 0.2], "taper": 0.5, "color": "eye"},
            {"shape": "box", "size": [1, 0.1, 1], "position": [0, 0.05, 0], "color": "#00ff00"}]})";

TEST(ModelFileTest, AFileReadsIntoJointsAndPartsAndAVariantChangesOnlyWhatItNames) {
  std::string error;
  // A chain of three: K/Big extends K/Blue, which extends K/Base. Each variant names a single
  // change, so whatever else is found in the result has come down the chain.
  const auto reader = ReaderOf({{"K/Base", kBase},
                                {"K/Blue", R"({"extends": "K/Base", "palette": {"body": "#0000ff"}})"},
                                {"K/Big", R"({"extends": "K/Blue", "scale": 2})"}});
  auto base = Parse("K/Base", reader, &error);
  ASSERT_NE(base, nullptr) << error;
  ASSERT_EQ(base->joints.size(), 2u);
  // Parents are held as indices into `joints`, so Head's parent "Body" is 0.
  EXPECT_EQ(base->joints[1].parent, 0);
  EXPECT_NEAR(engine::ToEulerDegrees(base->joints[1].rotation).y, 90.0f, 0.01f);
  ASSERT_EQ(base->parts.size(), 3u);
  EXPECT_EQ(base->parts[0].joint, 0);
  EXPECT_EQ(base->parts[2].joint, -1);  // on the renderer's own object
  EXPECT_EQ(base->parts[1].shape, engine::PrimitiveShape::Cylinder);
  EXPECT_FLOAT_EQ(base->parts[1].taper.y, 0.5f);
  // The name "body" is already resolved here: #ff0000 gives a red of 255 / 255 = 1.
  EXPECT_FLOAT_EQ(base->parts[0].color.r, 1.0f);

  auto big = Parse("K/Big", reader, &error);
  ASSERT_NE(big, nullptr) << error;
  EXPECT_FLOAT_EQ(big->parts[0].color.b, 1.0f);  // the blue body, from the middle file
  EXPECT_FLOAT_EQ(big->parts[1].color.r, 0.0f);  // the eye kept from the first
  // The scale is already worked into the parsed numbers: the sphere's size 1 × 2 = 2 and Body's
  // height 1 × 2 = 2. The factor stays readable in `scale`, so multiplying these by it again would
  // count it twice.
  EXPECT_FLOAT_EQ(big->parts[0].size.x, 2.0f);
  EXPECT_FLOAT_EQ(big->joints[0].position.y, 2.0f);
  EXPECT_FLOAT_EQ(big->scale, 2.0f);
}

TEST(ModelFileTest, ABrokenFileIsRefusedNamingTheFileThePlaceAndTheFault) {
  // A valid part, spliced into the cases whose fault lies elsewhere, so that the refusal can't
  // come from the part itself.
  const std::string part = R"({"shape": "sphere", "size": [1, 1, 1], "color": "#ffffff"})";
  // Each pair holds the text of the file and a piece of the message it must produce. An empty
  // "parts" list counts as having none. A parent has to be listed before its child, so joint A
  // naming B is refused even though B follows it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"parts": [)", "not JSON"},
      {R"({"parts": [)" + part + R"(], "colour": 1})", "unknown field \"colour\""},
      {R"({"parts": []})", "has no \"parts\""},
      {R"({"parts": [{"joint": "Leg", "shape": "box", "size": [1, 1, 1], "color": "#ffffff"}]})",
       "parts[0]: \"Leg\" is not a joint"},
      {R"({"parts": [{"shape": "blob", "size": [1, 1, 1], "color": "#ffffff"}]})", "\"shape\" must be"},
      {R"({"parts": [{"shape": "box", "size": [1, 1], "color": "#ffffff"}]})", "\"size\" must be a list of three"},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "color": "skin"}]})", "\"skin\" is not in the palette"},
      {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "color": "#ggg000"}]})", "is not \"#rrggbb\""},
      {R"({"parts": [{"shape": "sphere", "size": [1, 1, 1], "taper": 0.5, "color": "#ffffff"}]})",
       "\"taper\" applies to a box or a cylinder"},
      {R"({"joints": [{"name": "A", "parent": "B"}, {"name": "B"}], "parts": [)" + part + "]}",
       "joints[0] \"A\": the parent \"B\" is not a joint listed before it"},
      {R"({"joints": [{"name": "A"}, {"name": "A"}], "parts": [)" + part + "]}", "a second joint of that name"},
      {R"({"scale": 0, "parts": [)" + part + "]}", "\"scale\" must be more than 0"},
      {R"({"extends": "T/Nothing"})", "\"extends\" names \"T/Nothing\", which has no file"},
      {R"({"extends": "T/Loop"})", "a cycle"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    std::string error;
    // T/Loop extends T/Case, so only the case that extends T/Loop closes the ring T/Case, T/Loop,
    // T/Case. The other cases don't refer to it.
    const auto reader = ReaderOf({{"T/Case", cases[i].first}, {"T/Loop", R"({"extends": "T/Case"})"}});
    EXPECT_EQ(Parse("T/Case", reader, &error), nullptr);
    // The message names the file with its ".json", although Parse was given the path without it.
    EXPECT_NE(error.find("T/Case.json"), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].second), std::string::npos) << error;
  }
}

class ModelFileBuildTest : public dvtest::Headless {};

// The joints become objects of their names with their rest pose, and each part is
// drawn on its joint: moving a joint moves its parts and no other.
TEST_F(ModelFileBuildTest, JointsAreObjectsAndPartsFollowTheirJoints) {
  std::string error;
  auto model = Parse("K/Base", ReaderOf({{"K/Base", kBase}}), &error);
  ASSERT_NE(model, nullptr) << error;
  engine::GameObject* shown = engine::GameObject::Create("Mesh3D");
  auto* filter = shown->AddComponent<engine::MeshFilter>();
  filter->mesh = engine::ModelFiles::MakeMesh(*model, "Base", {1, 2, 1});
  auto* renderer = shown->AddComponent<engine::MeshRenderer>();
  // The bones come back in the order of the model's joints, Body at 0 and Head at 1, the same
  // numbering that a part's `joint` uses.
  renderer->bones = engine::ModelFiles::BuildJoints(*model, shown->transform(), {0, -1, 0});
  ASSERT_EQ(renderer->bones.size(), 2u);
  engine::Transform* head = shown->transform().Find("Body/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head, renderer->bones[1].Get());
  EXPECT_FLOAT_EQ(renderer->bones[0]->localPosition().y, 0.0f);  // 1, moved by the offset
  ASSERT_NE(head->gameObject().GetComponent<engine::Joint>(), nullptr);

  std::vector<glm::mat4> before, after;
  // One matrix per part, in the model's order: 0 is the sphere on Body, 1 the cylinder on Head, 2
  // the box without a joint.
  engine::PartMatrices(*renderer, *filter->mesh, before);
  // Head is Body's child, so the move must not reach back up to Body's part. Body isn't rotated,
  // and Head's own 90 degrees don't turn its local position, so a step of 1 along x stays a step
  // of 1 along x.
  head->SetLocalPosition(head->localPosition() + engine::Vector3(1, 0, 0));
  engine::PartMatrices(*renderer, *filter->mesh, after);
  EXPECT_EQ(before[0], after[0]);
  // glm stores matrices by column, so [3] is the translation.
  EXPECT_NEAR(after[1][3].x - before[1][3].x, 1.0f, 1e-5f);
  EXPECT_EQ(before[2], after[2]);
}

// A material's colour multiplies the part's: 1 × 0.5 = 0.5 for the tinted red. A flash of 0.5 goes
// half the way to white, so green rises from 0 to 0.5 while red, already 1, stays. A null material
// leaves the part's colour as it is.
TEST(ModelFileTest, TheDrawnColourIsThePartsUnderTheMaterialAndAFlashMixesTowardWhite) {
  engine::Material plain, tinted, flash;
  tinted.color = {0.5f, 0.5f, 0.5f, 1.0f};
  flash.flash = 0.5f;
  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_FLOAT_EQ(engine::DrawnColor(red, &plain).g, 0.0f);
  EXPECT_FLOAT_EQ(engine::DrawnColor(red, &tinted).r, 0.5f);
  EXPECT_FLOAT_EQ(engine::DrawnColor(red, &flash).r, 1.0f);
  EXPECT_FLOAT_EQ(engine::DrawnColor(red, &flash).g, 0.5f);
  EXPECT_FLOAT_EQ(engine::DrawnColor(red, nullptr).r, 1.0f);
}

}  // namespace
