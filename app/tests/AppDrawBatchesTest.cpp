/*
 * Checks the decisions taken before shapes are drawn: which are outside the view, which can lose
 * their back faces, which form suits their size on the screen, and how they are grouped into draw
 * calls. ViewFrustum and ScreenScale are built from a view-projection matrix and then asked about
 * one model matrix at a time. OpaqueOrder gives indices into a list of kinds, and RunsOf joins
 * equal neighbours in the list put in that order. The geometry of MakeShape is tested here as
 * well, since culling depends on its winding. The tests need only matrices and lists, and open no
 * GL context.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/core/DrawBatches.h"
#include "app/core/ShapeGeometry.h"

namespace {

using dvapp::ShapeRun;
using dvapp::ViewFrustum;
using engine::PrimitiveShape;

// The scale applies first, in the shape's own axes, so the size does not move the centre.
glm::mat4 Placed(glm::vec3 at, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1), at), size); }

// A camera 10 above the origin looking straight down, 60 degrees high, 16:9, 0.3 to 100.
glm::mat4 DownView() {
  // The up vector is z because the camera looks along y: an up vector parallel to the view gives
  // lookAt a zero cross product and a broken matrix.
  return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) *
         glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, 1));
}

// The reach is 10 * tan(30°) = 5.77 on z, times 16/9 = 10.26 on x. A box of size 1 at x = 13
// starts at 12.5, so it is out; the one of size 4 at z = 7 starts at 5, so it is partly in. The
// far plane lies 100 below the eye, at y = -90.
TEST(AppDrawBatches, OnlyShapesWhollyOutsideTheViewAreLeftOut) {
  const ViewFrustum view(DownView());
  // At 10 down the view reaches about 5.8 either way on z and 10.3 on x.
  const struct {
    glm::vec3 at, size;
    // The two mistakes do not cost the same: a hidden shape reported as shown wastes some drawing,
    // but a visible one left out is missing from the picture.
    bool shown;
    const char* what;
  } cases[] = {
      {{0, 0, 0}, {1, 1, 1}, true, "in the middle"},
      {{10, 0, 0}, {1, 1, 1}, true, "half over a side edge"},
      {{13, 0, 0}, {1, 1, 1}, false, "beyond that edge"},
      {{0, 0, -9}, {1, 1, 1}, false, "beyond the lower edge"},
      {{0, 20, 0}, {1, 1, 1}, false, "behind the camera"},
      {{0, -95, 0}, {1, 1, 1}, false, "beyond the far plane"},
      {{0, 10.2f, 0}, {1, 1, 1}, true, "round the eye, across the near plane"},
      {{300, 0, 300}, {1200, 0.0001f, 1200}, true, "a ground plane far off centre that covers the view"},
      {{60, 0, 0}, {1, 1, 60}, false, "long but wholly to the side"},
      {{0, 0, 7}, {4, 1, 4}, true, "its corner inside though its centre is not"},
  };
  for (const auto& c : cases) EXPECT_EQ(view.MayShow(Placed(c.at, c.size)), c.shown) << c.what;
}

TEST(AppDrawBatches, AnOrthographicViewAndBrokenMatricesLeaveOutNothingThatMayShow) {
  const ViewFrustum ortho(glm::ortho(-5.0f, 5.0f, -3.0f, 3.0f, 0.1f, 50.0f) *
                          glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, 1)));
  // The view ends at x = 5: this box spans 4.7 to 5.7 and crosses the edge, while the next spans
  // 6.5 to 7.5.
  EXPECT_TRUE(ortho.MayShow(Placed({5.2f, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(ortho.MayShow(Placed({7, 0, 0}, {1, 1, 1})));

  // Comparisons with NaN are false, so a shape may be left out only on a comparison that holds,
  // never for want of one. An all-zero projection gives no usable sides and must leave out nothing
  // either.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(ViewFrustum(DownView()).MayShow(Placed({nan, 0, 0}, {1, 1, 1}))) << "a matrix that is not finite";
  EXPECT_TRUE(ViewFrustum(glm::mat4(0)).MayShow(Placed({1e6f, 0, 0}, {1, 1, 1}))) << "a projection that is no view";
}

TEST(AppDrawBatches, BackFacesAreCulledOnlyWhereNothingIsSeenFromInside) {
  const ViewFrustum view(DownView());  // the near side 0.3 below the eye, at a height of 9.7
  // Culling is refused wherever a back face could be seen. At height 9 a unit box ends at 9.5,
  // short of the near side at 9.7, but a sphere around it has a radius of about 0.87 and reaches
  // 9.87. A negative scale on one axis reverses the winding, and a zero scale leaves the shape no
  // volume to have an inside.
  const struct {
    glm::mat4 model;
    bool culled;
    const char* what;
  } cases[] = {
      {Placed({0, 0, 0}, {1, 1, 1}), true, "well ahead of the eye"},
      {Placed({0, 9, 0}, {1, 1, 1}), false, "its bound reaches through the near side"},
      {Placed({0, 10, 0}, {1, 1, 1}), false, "round the eye"},
      {Placed({0, 0, 0}, {-1, 1, 1}), false, "mirrored: its faces turn inside out"},
      {Placed({0, 0, 0}, {1, 0, 1}), false, "flat to nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(view.SeenFromOutside(c.model), c.culled) << c.what;
  EXPECT_FALSE(ViewFrustum(glm::mat4(0)).SeenFromOutside(Placed({0, 0, 0}, {1, 1, 1}))) << "no view";
}

TEST(AppDrawBatches, EveryFaceOfAShapeWindsTowardsItsNormals) {
  // The culling keeps the faces that wind counter-clockwise towards the eye: a face wound
  // the other way would vanish from the outside of its shape.
  for (int n = 0; n < dvapp::kDetails * (static_cast<int>(PrimitiveShape::Quad) + 1); ++n) {
    // n counts through every pair of shape and detail: with three details, n = 7 is shape 2 in
    // detail 1. The loop ends at Quad, so a shape listed after it would not be tested.
    const int k = n / dvapp::kDetails;
    const auto shape = static_cast<PrimitiveShape>(k);
    const dvapp::ShapeGeometry g = dvapp::MakeShape(shape, static_cast<dvapp::Detail>(n % dvapp::kDetails));
    auto at = [&](uint32_t i, int offset) {
      // A vertex is six floats: its position at offset 0 and its normal at offset 3.
      const float* v = &g.vertices[i * 6 + static_cast<uint32_t>(offset)];
      return glm::vec3(v[0], v[1], v[2]);
    };
    int wrong = 0, faces = 0;
    for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
      const uint32_t a = g.indices[t], b = g.indices[t + 1], c = g.indices[t + 2];
      // The cross product of two edges points to the side from which the corners run
      // counter-clockwise.
      const glm::vec3 facing = glm::cross(at(b, 0) - at(a, 0), at(c, 0) - at(a, 0));
      // Where corners coincide the triangle has no area and its cross product no direction to
      // compare.
      if (glm::length(facing) < 1e-7f) continue;  // the points of a pole
      ++faces;
      // The three normals are summed because on a rounded shape they differ from corner to corner;
      // the sum stands for the face as a whole.
      if (glm::dot(facing, at(a, 3) + at(b, 3) + at(c, 3)) <= 0) ++wrong;
    }
    // Without this, a shape whose triangles were all skipped would pass.
    EXPECT_GT(faces, 0) << "shape " << k;
    EXPECT_EQ(wrong, 0) << "shape " << k << " has faces wound away from their normals";
  }
  // A plane or quad has no inside, so its back can come into view and must not be culled as a
  // closed shape's is.
  EXPECT_FALSE(dvapp::IsClosed(PrimitiveShape::Plane));
  EXPECT_FALSE(dvapp::IsClosed(PrimitiveShape::Quad));
  EXPECT_TRUE(dvapp::IsClosed(PrimitiveShape::Capsule));
}

TEST(AppDrawBatches, TheLesserFormsHaveFewerTrianglesInsideTheSameOutline) {
  using dvapp::Detail;
  for (const PrimitiveShape shape :
       {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder, PrimitiveShape::Cone}) {
    const dvapp::ShapeGeometry fine = dvapp::MakeShape(shape), coarse = dvapp::MakeShape(shape, Detail::Coarse),
                               tiny = dvapp::MakeShape(shape, Detail::Tiny);
    // Cross-multiplied to stay in whole numbers: coarse has less than two thirds of the fine
    // indices, and tiny less than three quarters of the coarse ones.
    EXPECT_LT(coarse.indices.size() * 3, fine.indices.size() * 2) << "shape " << static_cast<int>(shape);
    EXPECT_LT(tiny.indices.size() * 4, coarse.indices.size() * 3) << "shape " << static_cast<int>(shape);
    // The same widest ring (the outline seen from above) and the same poles.
    auto extent = [](const dvapp::ShapeGeometry& g) {
      // Holds the widest distance from the y axis, the greatest height and the greatest depth
      // below zero. A vertex at (0.3, -0.5, 0.4) offers (0.5, -0.5, 0.5).
      glm::vec3 most(0);
      for (size_t v = 0; v < g.vertices.size(); v += 6)
        most = glm::max(most, glm::vec3(std::hypot(g.vertices[v], g.vertices[v + 2]), g.vertices[v + 1],
                                        -g.vertices[v + 1]));
      return most;
    };
    const glm::vec3 a = extent(fine);
    for (const dvapp::ShapeGeometry* lesser : {&coarse, &tiny})
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], extent(*lesser)[i], 1e-6f) << "shape " << static_cast<int>(shape);
  }
  for (const PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Plane, PrimitiveShape::Quad}) {
    EXPECT_FALSE(dvapp::HasCoarseForm(shape));
    // Asking for a lesser form of these is allowed and gives the same triangles.
    for (const Detail detail : {Detail::Coarse, Detail::Tiny})
      EXPECT_EQ(dvapp::MakeShape(shape, detail).indices, dvapp::MakeShape(shape).indices) << "one form only";
  }
}

TEST(AppDrawBatches, OnlySmallRoundedShapesOnTheScreenAreDrawnInALesserForm) {
  // 720 pixels high: at 10 ahead of the eye a length of 1 spans about 62 pixels.
  const dvapp::ScreenScale screen(DownView(), 720.0f);
  using S = PrimitiveShape;
  using D = dvapp::Detail;
  // The scale is 360 / tan(30°), about 624 pixels at distance 1: 62 at distance 10 and 12.5 at 50,
  // where a ball of radius 0.5 is 6.2 pixels round. The balls bracket the limits: 5.6 is Tiny and
  // 6.2 Coarse, 12 is Coarse and 31 Fine. Width alone does not decide for a ball: one 0.1 wide but
  // 0.4 tall stays Coarse, while a cylinder 0.1 wide and 0.3 tall is Tiny.
  const struct {
    S shape;
    glm::vec3 at, size;
    D detail;
    const char* what;
  } cases[] = {
      {S::Sphere, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, D::Coarse, "a small ball, 12 pixels round"},
      {S::Sphere, {0, 0, 0}, {1, 1, 1}, D::Fine, "a ball 31 pixels round"},
      {S::Sphere, {0, -40, 0}, {1, 1, 1}, D::Coarse, "that ball far off, 6.2 pixels round"},
      {S::Sphere, {0, -60, 0}, {1, 1, 1}, D::Tiny, "that ball farther off, 4.4 pixels round"},
      {S::Sphere, {0, 0, 0}, {0.18f, 0.18f, 0.18f}, D::Tiny, "a ball 5.6 pixels round"},
      {S::Sphere, {0, 0, 0}, {0.4f, 1, 0.4f}, D::Fine, "a small ball drawn out tall: its poles' arc is large"},
      {S::Sphere, {0, 0, 0}, {0.1f, 0.4f, 0.1f}, D::Coarse, "a tiny ball drawn out tall"},
      {S::Capsule, {0, 0, 0}, {0.4f, 0.8f, 0.4f}, D::Coarse, "a small capsule"},
      {S::Capsule, {0, 0, 0}, {0.4f, 2, 0.4f}, D::Fine, "a thin capsule with long ends"},
      {S::Capsule, {0, 0, 0}, {1, 0.8f, 0.2f}, D::Fine, "a capsule wide on one side"},
      {S::Sphere, {0, 20, 0}, {0.1f, 0.1f, 0.1f}, D::Fine, "behind the eye"},
      {S::Box, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, D::Fine, "a box has one form"},
      {S::Cylinder, {0, 0, 0}, {0.1f, 0.3f, 0.1f}, D::Tiny, "a thin limb"},
      {S::Cylinder, {0, 0, 0}, {0.3f, 0.3f, 0.3f}, D::Coarse, "a stout limb"},
      {S::Cone, {0, 0, 0}, {1, 0.2f, 1}, D::Fine, "a wide cone"},
  };
  for (const auto& c : cases) EXPECT_EQ(screen.DetailOf(c.shape, Placed(c.at, c.size)), c.detail) << c.what;
  // The radius grows with the picture's height: 12.5 * 2000 / 720 is about 35 pixels, more than
  // the 31 that is Fine above.
  EXPECT_EQ(dvapp::ScreenScale(DownView(), 2000.0f).DetailOf(S::Sphere, Placed({0, 0, 0}, {0.4f, 0.4f, 0.4f})), D::Fine)
      << "the same ball in a taller picture";
}

TEST(AppDrawBatches, OpaqueShapesGoFlatKindsFirstAndTheRunsFollowTheKinds) {
  using S = PrimitiveShape;
  using K = dvapp::DrawKind;
  const std::vector<K> kinds = {{S::Box, true}, {S::Cone, true}, {S::Plane}, {S::Box, true},
                                {S::Capsule, true}, {S::Quad}, {S::Plane}, {S::Cone, true}};
  std::vector<size_t> order;
  dvapp::OpaqueOrder(kinds, order);
  // These are indices into kinds: planes 2 and 6, quad 5, boxes 0 and 3, capsule 4, cones 1 and 7.
  EXPECT_EQ(order, (std::vector<size_t>{2, 6, 5, 0, 3, 4, 1, 7})) << "each kind keeps the order given";

  // RunsOf joins only neighbours, so the kinds have to be laid out in the new order first.
  std::vector<K> ordered;
  for (size_t i : order) ordered.push_back(kinds[i]);
  std::vector<ShapeRun> runs;
  dvapp::RunsOf(ordered, runs);
  ASSERT_EQ(runs.size(), 5u) << "one run, one draw call, per kind";
  EXPECT_EQ(runs[2].kind, (K{S::Box, true}));
  // Counted in the ordered list, not in kinds: two planes and a quad come before the boxes.
  EXPECT_EQ(runs[2].first, 3u);
  EXPECT_EQ(runs[2].count, 2u);

  // See-through shapes keep their back-to-front order: a kind that comes back is a new
  // run, and so is one whose back faces are kept.
  dvapp::RunsOf({{S::Box}, {S::Box}, {S::Sphere}, {S::Box}, {S::Box, true}}, runs);
  // The runs start at 0, 2, 3 and 4; the last two are both boxes but differ in their second field,
  // so they are not joined.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].count, 2u);
  EXPECT_EQ(runs[2].first, 3u);
  EXPECT_EQ(runs[3].first, 4u);
  dvapp::RunsOf({}, runs);
  EXPECT_TRUE(runs.empty()) << "the runs of the last frame are not kept";

  // A long stretch is cut into runs of at most the longest given, which cover it in order.
  const std::vector<K> walls(7, K{S::Box, true});
  dvapp::RunsOf(walls, runs, 3);
  ASSERT_EQ(runs.size(), 3u);
  for (size_t r = 0; r < runs.size(); ++r) {
    // Seven walls give runs starting at 0, 3 and 6, the last holding the one left over.
    EXPECT_EQ(runs[r].first, 3 * r);
    EXPECT_EQ(runs[r].count, r < 2 ? 3u : 1u);
  }
  dvapp::RunsOf({{S::Box}, {S::Box}, {S::Sphere}, {S::Sphere}}, runs, 2);
  EXPECT_EQ(runs.size(), 2u) << "a run as long as the longest is not cut";

  // A kind's coarse shapes follow its fine ones, and its tiny ones its coarse ones,
  // each in a run of their own.
  using D = dvapp::Detail;
  const std::vector<K> rounded = {{S::Sphere, true, D::Coarse}, {S::Sphere, true, D::Tiny}, {S::Sphere, true},
                                  {S::Box, true},  {S::Sphere, true, D::Coarse}, {S::Sphere, true}};
  dvapp::OpaqueOrder(rounded, order);
  // Detail sorts within a shape: the box 3, then the fine spheres 2 and 5, the coarse 0 and 4, and
  // the tiny 1.
  EXPECT_EQ(order, (std::vector<size_t>{3, 2, 5, 0, 4, 1}));
  ordered.clear();
  for (size_t i : order) ordered.push_back(rounded[i]);
  dvapp::RunsOf(ordered, runs);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[2].kind, (K{S::Sphere, true, D::Coarse}));
  EXPECT_EQ(runs[2].count, 2u);
  EXPECT_EQ(runs[3].kind, (K{S::Sphere, true, D::Tiny}));
}

}  // namespace
