// Our navigation and physics queries side by side with two widely used
// libraries on the same field and the same obstacles, in one run:
// - grid paths against Detour on a tiled navigation mesh baked by Recast from
//   the same ground and structures, and adding a structure and re-planning
//   against rebuilding the one tile it stands on and re-planning;
// - ray casts and sphere overlaps against Bullet's collision world holding the
//   same shapes.
// Every benchmark times both sides on the same queries and reports each one's
// time per query and the ratio ours / theirs (below 1: ours is faster).
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <btBulletCollisionCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "NavField.h"
#include "engine/core/World.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Every iteration runs our side, then theirs, over the same `queries`, then
// `between` untimed; reports the time per query of each and the ratio.
template <class Ours, class Theirs, class Between>
void SideBySide(benchmark::State& state, size_t queries, const char* theirName, Ours ours, Theirs theirs,
                Between between) {
  // The benchmark's own time column lumps both sides together, so each side's share is summed here
  // from clock reads taken directly round its call.
  double oursSeconds = 0, theirSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours();
    const auto t1 = Clock::now();
    theirs();
    const auto t2 = Clock::now();
    oursSeconds += Seconds(t1 - t0);
    theirSeconds += Seconds(t2 - t1);
    // The clean-up stays out of both measures: the last clock read comes before it, and the
    // benchmark's own timer is stopped while it runs.
    state.PauseTiming();
    between();
    state.ResumeTiming();
  }
  // One iteration runs the whole set of queries, so 10 iterations over 200 pairs divide each sum
  // by 2,000. A caller that does one query per iteration passes 1.
  const double total = static_cast<double>(state.iterations()) * static_cast<double>(queries);
  state.counters["ours_us"] = oursSeconds / total * 1e6;
  state.counters[std::string(theirName) + "_us"] = theirSeconds / total * 1e6;
  state.counters["ratio"] = theirSeconds > 0 ? oursSeconds / theirSeconds : 0.0;
}
// The `between` step for benchmarks whose queries leave both fields as they were.
void Nothing() {}

constexpr float kEdge = dvbench::kFieldHalf + 0.5f;  // the field's edge from its centre

// ---- Detour ----

// The field's navigation mesh: tiles of 32 x 32 cells of half a unit, the ground
// rasterised and every structure's footprint marked unwalkable, no erosion (our
// grid keeps no margin round a structure either).
class DetourField {
 public:
  // A tile is 32 x 0.5 = 16 units wide, and a one-unit structure covers 2 x 2 cells. The three
  // border cells are extra margin built round a tile, so that its outline takes account of what
  // lies just past its edge.
  static constexpr float kCell = 0.5f, kHeight = 0.2f;
  static constexpr int kTile = 32, kBorder = 3;

  explicit DetourField(std::vector<std::pair<int, int>> structures) : structures_(std::move(structures)) {
    // For the field of 253 units this is 253 / 16 = 15.8, rounded up to 16 tiles a side; the last
    // row and column reach past the ground and have no polygons there.
    tiles_ = static_cast<int>(std::ceil(2 * kEdge / (kTile * kCell)));
    dtNavMeshParams params{};
    // Tile (0, 0) starts at this corner. RebuildTileAt and the bounds in BuildTile count from the
    // same corner, so the three must change together.
    params.orig[0] = -kEdge;
    params.orig[1] = -1.0f;
    params.orig[2] = -kEdge;
    params.tileWidth = params.tileHeight = kTile * kCell;
    int tileBits = 0;
    while ((1 << tileBits) < tiles_ * tiles_) ++tileBits;
    // A 32-bit polygon reference is shared between tile index, polygon index and a salt for which
    // Detour wants at least 10 bits, which leaves 22 for the first two. With 16 x 16 = 256 tiles,
    // 8 bits go to the tile and 14 to the polygon, up to 16,384 a tile.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh_.reset(dtAllocNavMesh());
    mesh_->init(&params);
    for (int tz = 0; tz < tiles_; ++tz)
      for (int tx = 0; tx < tiles_; ++tx) BuildTile(tx, tz);
    query_.reset(dtAllocNavMeshQuery());
    // The largest node pool Detour accepts with its usual 16-bit node index. A smaller one could
    // cut long searches short and return partial paths.
    query_->init(mesh_.get(), 65535);
  }

  // Tile edges fall on half units, as structure edges do, so a structure at whole coordinates lies
  // entirely within one tile, and that tile is the one rebuilt.
  void AddStructure(int x, int z) {
    structures_.emplace_back(x, z);
    RebuildTileAt(x, z);
  }
  void RemoveLastStructure() {
    // Undoes the latest AddStructure and needs a non-empty list. The pair is copied, not
    // referenced, because pop_back would leave a reference dangling before the rebuild uses it.
    const auto [x, z] = structures_.back();
    structures_.pop_back();
    RebuildTileAt(x, z);
  }

  // A path and its corners; false when none was found.
  bool Path(const Vector3& from, const Vector3& to, int& corners) {
    // `reach` holds half extents. A random point may lie under a structure, where there is no
    // polygon; two units to each side is enough to snap it to the ground beside a lone one.
    const float start[3] = {from.x, 0.0f, from.z}, end[3] = {to.x, 0.0f, to.z}, reach[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float startAt[3], endAt[3];
    query_->findNearestPoly(start, reach, &filter_, &startRef, startAt);
    query_->findNearestPoly(end, reach, &filter_, &endRef, endAt);
    // A zero reference means that no polygon lies within reach. `corners` is not written on this
    // path, so callers set it to 0 beforehand.
    if (!startRef || !endRef) return false;
    int polys = 0;
    // When the goal cannot be reached, Detour gives the polygons leading to the nearest one it
    // found, so a true result also covers partial paths.
    query_->findPath(startRef, endRef, startAt, endAt, &filter_, path_.data(), &polys, static_cast<int>(path_.size()));
    if (polys == 0) return false;
    // Pulls the chain of polygons into a string of corner points. The buffer holds three floats a
    // point, which caps the count at 512.
    query_->findStraightPath(startAt, endAt, path_.data(), polys, straight_.data(), nullptr, nullptr, &corners,
                             static_cast<int>(straight_.size() / 3));
    return true;
  }

  int polygons() const {
    int total = 0;
    // The const pointer selects the public const overload of getTile; the non-const one is private
    // to Detour.
    const dtNavMesh* mesh = mesh_.get();
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
      if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) total += tile->header->polyCount;
    return total;
  }

 private:
  struct MeshDeleter {
    // Detour's own allocator made these objects, so they must go back through its matching free
    // functions and not through delete.
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };

  void RebuildTileAt(int x, int z) {
    // The cast rounds down because positions inside the field give non-negative values. With an
    // edge of 126.5, x = 0 gives 126.5 / 16 = 7.9, tile 7, and x = 2 gives 8.03, tile 8.
    const int tx = static_cast<int>((static_cast<float>(x) + kEdge) / (kTile * kCell));
    const int tz = static_cast<int>((static_cast<float>(z) + kEdge) / (kTile * kCell));
    // Detour refuses to add a tile where one already stands, so the old one goes first. Its data
    // is freed with it, since it was added with DT_TILE_FREE_DATA.
    mesh_->removeTile(mesh_->getTileRefAt(tx, tz, 0), nullptr, nullptr);
    BuildTile(tx, tz);
  }

  // Turns the ground into cells, cuts the structures out of them, groups what is left into
  // regions, traces these into polygons and hands the result to the mesh. Each Recast stage reads
  // the one before, so the order is fixed. The place (tx, tz) must be empty.
  void BuildTile(int tx, int tz) {
    rcConfig cfg{};
    cfg.cs = kCell;
    cfg.ch = kHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Recast takes these limits in cells, not units: 2.0 of headroom is 10 cells of 0.2, and a
    // climb of 0.4 is 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(2.0f / kHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(0.4f / kHeight));
    cfg.walkableRadius = 0;
    cfg.maxEdgeLen = static_cast<int>(12.0f / kCell);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = kTile;
    cfg.borderSize = kBorder;
    cfg.width = cfg.height = kTile + 2 * kBorder;
    cfg.detailSampleDist = 6.0f * kCell;
    cfg.detailSampleMaxError = kHeight;
    const float tileSide = kTile * kCell;
    // The bounds take in the border on both sides. For tile 0 and an edge of 126.5 they run from
    // -126.5 - 1.5 = -128 to -109, which is 19 units or the 38 cells of cfg.width.
    cfg.bmin[0] = -kEdge + static_cast<float>(tx) * tileSide - kBorder * kCell;
    cfg.bmin[1] = -1.0f;
    cfg.bmin[2] = -kEdge + static_cast<float>(tz) * tileSide - kBorder * kCell;
    cfg.bmax[0] = cfg.bmin[0] + tileSide + 2 * kBorder * kCell;
    cfg.bmax[1] = 3.0f;
    cfg.bmax[2] = cfg.bmin[2] + tileSide + 2 * kBorder * kCell;

    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    // Two triangles span the whole field for every tile; rasterising clips them to the tile's
    // bounds, so cells past the field's edge get no ground.
    const float ground[12] = {-kEdge, 0, -kEdge, -kEdge, 0, kEdge, kEdge, 0, kEdge, kEdge, 0, -kEdge};
    const int tris[6] = {0, 1, 2, 0, 2, 3};
    const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    rcRasterizeTriangles(&ctx_, ground, 4, tris, areas, 2, *solid, cfg.walkableClimb);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    rcFreeHeightField(solid);
    // A structure covers its tile exactly; the box is kept a hair inside it,
    // since a box's far edge on a cell edge would mark the cell beyond.
    for (const auto& [x, z] : structures_) {
      // The height range straddles the ground at y = 0, so that the ground's cells fall inside the
      // box and are marked.
      const float bmin[3] = {static_cast<float>(x) - 0.49f, -0.5f, static_cast<float>(z) - 0.49f};
      const float bmax[3] = {static_cast<float>(x) + 0.49f, 2.0f, static_cast<float>(z) + 0.49f};
      // Structures that miss the tile and its border are passed over to save work. Those in the
      // border still count, since they shape the outline near the tile's edge.
      if (bmax[0] < cfg.bmin[0] || bmin[0] > cfg.bmax[0] || bmax[2] < cfg.bmin[2] || bmin[2] > cfg.bmax[2]) continue;
      rcMarkBoxArea(&ctx_, bmin, bmax, RC_NULL_AREA, *chf);
    }
    // Regions grow from the distance field, and both treat unwalkable cells as obstacles, so the
    // structures must be marked before this point.
    rcBuildDistanceField(&ctx_, *chf);
    rcBuildRegions(&ctx_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* contours = rcAllocContourSet();
    rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours);
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *poly);
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx_, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    // The compact field is freed only now because the detail mesh samples its heights.
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    if (poly->npolys > 0) {
      // Recast leaves the flags at zero, and the default query filter passes only polygons with
      // some flag set. Without this every search would find nothing.
      for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = 1;
      dtNavMeshCreateParams params{};
      params.verts = poly->verts;
      params.vertCount = poly->nverts;
      params.polys = poly->polys;
      params.polyAreas = poly->areas;
      params.polyFlags = poly->flags;
      params.polyCount = poly->npolys;
      params.nvp = poly->nvp;
      params.detailMeshes = detail->meshes;
      params.detailVerts = detail->verts;
      params.detailVertsCount = detail->nverts;
      params.detailTris = detail->tris;
      params.detailTriCount = detail->ntris;
      // These three are in world units, unlike their namesakes in cfg, and repeat the same
      // headroom, radius and climb.
      params.walkableHeight = 2.0f;
      params.walkableRadius = 0.0f;
      params.walkableClimb = 0.4f;
      params.tileX = tx;
      params.tileY = tz;
      std::copy(poly->bmin, poly->bmin + 3, params.bmin);
      std::copy(poly->bmax, poly->bmax + 3, params.bmax);
      params.cs = cfg.cs;
      params.ch = cfg.ch;
      params.buildBvTree = true;
      unsigned char* data = nullptr;
      int size = 0;
      // Creating the data copies the arrays out of `poly` and `detail`, so both can be freed
      // below. The flag passes ownership of `data` to the mesh.
      if (dtCreateNavMeshData(&params, &data, &size)) mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
    }
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }

  std::vector<std::pair<int, int>> structures_;
  int tiles_ = 0;
  // False turns off Recast's logging and timers.
  rcContext ctx_{false};
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  // Declared after mesh_ so that it is destroyed first, as it holds a pointer to the mesh.
  std::unique_ptr<dtNavMeshQuery, MeshDeleter> query_;
  dtQueryFilter filter_;
  // Scratch space reused by every Path call, so no allocation of these buffers falls inside the
  // timing.
  std::vector<dtPolyRef> path_ = std::vector<dtPolyRef>(4096);
  std::vector<float> straight_ = std::vector<float>(3 * 512);
};

Vector3 RandomPoint(float reach) { return Vector3(Random::Range(-reach, reach), 0.0f, Random::Range(-reach, reach)); }

// 200 paths between the same pairs of points. Argument 0: each goal within 30
// units of its start (a creature going for the player); 1: anywhere on the field.
void BM_PathsAgainstDetour(benchmark::State& state) {
  const bool anywhere = state.range(0) == 1;
  const dvbench::NavField field = dvbench::BuildNavField();
  // Built from the same structure list as our own field, so both sides plan round the same
  // obstacles.
  DetourField detour(field.structures);
  std::vector<std::pair<Vector3, Vector3>> pairs;
  while (pairs.size() < 200) {
    const Vector3 from = RandomPoint(kEdge - 1.0f);
    const Vector3 to = anywhere ? RandomPoint(kEdge - 1.0f) : from + RandomPoint(30.0f);
    // A pair whose goal leaves the field is drawn again: a start at x = 120 with an offset of 10
    // would end at 130, past the edge.
    if (std::fabs(to.x) < kEdge - 1.0f && std::fabs(to.z) < kEdge - 1.0f) pairs.emplace_back(from, to);
  }
  NavPath path;
  Navigation::Get().CalculatePath(pairs[0].first, pairs[0].second, path);  // areas worked out once
  size_t ourCorners = 0, theirCorners = 0;
  SideBySide(
      state, pairs.size(), "detour",
      [&] {
        for (const auto& [from, to] : pairs) {
          Navigation::Get().CalculatePath(from, to, path);
          ourCorners += path.corners().size();
        }
      },
      [&] {
        for (const auto& [from, to] : pairs) {
          int corners = 0;
          detour.Path(from, to, corners);
          theirCorners += static_cast<size_t>(corners);
        }
      },
      Nothing);
  const double queries = static_cast<double>(state.iterations()) * static_cast<double>(pairs.size());
  // The average number of corners a path, where a Detour query that finds no polygon adds 0. Large
  // gaps between the two counters would mean the sides are not giving comparable answers.
  state.counters["corners"] = static_cast<double>(ourCorners) / queries;
  state.counters["detourCorners"] = static_cast<double>(theirCorners) / queries;
  state.counters["detourPolys"] = detour.polygons();
}
BENCHMARK(BM_PathsAgainstDetour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A structure placed on open ground across a path, and the path asked for
// again: our carving and next path against Detour's rebuild of the structure's
// tile and its next path. Taking the structure away again is left out of both.
void BM_ReplanAgainstDetour(benchmark::State& state) {
  const dvbench::NavField field = dvbench::BuildNavField();
  DetourField detour(field.structures);
  std::vector<std::pair<int, int>> spots;  // free tiles
  {
    // The binary search below needs sorted pairs; a copy is sorted because the field is const.
    std::vector<std::pair<int, int>> taken = field.structures;
    std::sort(taken.begin(), taken.end());
    // A spot may be drawn twice, which does no harm, since a structure is taken away before the
    // next is placed. Keeping within about 100 of the centre leaves room for path ends 12 units to
    // either side.
    while (spots.size() < 64) {
      const int x = Random::Range(-100, 101), z = Random::Range(-100, 101);
      if (!std::binary_search(taken.begin(), taken.end(), std::pair{x, z})) spots.emplace_back(x, z);
    }
  }
  NavPath path;
  Navigation::Get().CalculatePath(Vector3(0.0f), Vector3(1.0f), path);
  size_t i = 0;
  int x = 0, z = 0;
  // Both ends follow the current x and z, held by reference. For a structure at (10, 4) the path
  // runs from (-2, 4.3) to (22, 3.7), and its straight line crosses the structure's centre, so a
  // way round is needed.
  auto from = [&] { return Vector3(static_cast<float>(x) - 12.0f, 0.0f, static_cast<float>(z) + 0.3f); };
  auto to = [&] { return Vector3(static_cast<float>(x) + 12.0f, 0.0f, static_cast<float>(z) - 0.3f); };
  auto next = [&] { std::tie(x, z) = spots[i++ % spots.size()]; };
  // The first spot is chosen here because the step that picks the next one runs after an
  // iteration, not before it.
  next();
  SideBySide(
      state, 1, "detour",
      [&] {
        dvbench::PlaceStructure(x, z);
        Navigation::Get().CalculatePath(from(), to(), path);
      },
      [&] {
        detour.AddStructure(x, z);
        int corners = 0;
        detour.Path(from(), to(), corners);
      },
      [&] {
        // The structure just placed is the last object in the world, provided nothing else is
        // created in between. No frame is stepped here, so the destruction is carried out by hand,
        // and both fields are back to their first state before the next spot.
        Destroy(World::Get().objects().back());
        World::Get().ProcessDestroys();
        detour.RemoveLastStructure();
        next();
      });
}
BENCHMARK(BM_ReplanAgainstDetour)->Unit(benchmark::kMicrosecond);

// ---- Bullet ----

// The same field for both: the ground, the 1,000 structures and 3,000 small
// colliders (trees as capsules, rocks and bushes as spheres).
class BulletField {
 public:
  // The world keeps pointers to the dispatcher, broadphase and configuration, so these are
  // declared before it and outlive it.
  BulletField() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
  ~BulletField() {
    // Members are destroyed in reverse order, objects before the world. Taking the objects out
    // first keeps the world's own destructor from touching freed ones.
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }
  void Add(std::unique_ptr<btCollisionShape> shape, const Vector3& at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    // Bullet stores raw pointers, so the two lists keep the shape and object alive. The shape and
    // position are set before this call because it computes the object's bounds from them.
    world_.addCollisionObject(object.get());
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
  }
  btCollisionWorld& world() { return world_; }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

void BuildPhysicsFields(BulletField& bullet) {
  const dvbench::NavField field = dvbench::BuildNavField();
  // Bullet's boxes take half extents: one unit thick and centred at -0.5, the ground has its top
  // at y = 0, and the structures below stand on it from 0 to 2.
  bullet.Add(std::make_unique<btBoxShape>(btVector3(kEdge, 0.5f, kEdge)), Vector3(0.0f, -0.5f, 0.0f));
  for (const auto& [x, z] : field.structures)
    bullet.Add(std::make_unique<btBoxShape>(btVector3(0.5f, 1.0f, 0.5f)),
               Vector3(static_cast<float>(x), 1.0f, static_cast<float>(z)));
  ConstructionBatch batch;
  for (int i = 0; i < 3000; ++i) {
    const Vector3 at = RandomPoint(kEdge - 1.0f);
    auto* go = GameObject::Create("Natural");
    if (i % 2 == 0) {
      const float radius = Random::Range(0.3f, 0.8f);
      // Raised by its radius so that the sphere rests on the ground; the same radius and position
      // go to both sides.
      go->transform().SetPosition(at + Vector3(0.0f, radius, 0.0f));
      go->AddComponent<SphereCollider>()->SetRadius(radius);
      bullet.Add(std::make_unique<btSphereShape>(radius), at + Vector3(0.0f, radius, 0.0f));
    } else {
      const float radius = 0.35f, height = Random::Range(1.5f, 3.0f);
      go->transform().SetPosition(at + Vector3(0.0f, height * 0.5f, 0.0f));
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(radius);
      capsule->SetHeight(height);
      // Bullet measures a capsule between the centres of its end caps, while ours takes the full
      // height: a tree 2.0 high with radius 0.35 is passed as 1.3.
      bullet.Add(std::make_unique<btCapsuleShape>(radius, height - 2 * radius), at + Vector3(0.0f, height * 0.5f, 0.0f));
    }
  }
  // The objects were moved without a frame being stepped, so the colliders are brought up to date
  // before the first timed query.
  Physics::SyncTransforms();
}

// 4,096 rays: half along the ground 20 units in any direction, half straight
// down from above (the tile map's rays).
void BM_RaycastsAgainstBullet(benchmark::State& state) {
  BulletField bullet;
  BuildPhysicsFields(bullet);
  struct Ray {
    Vector3 from, direction;
    float length;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 4096; ++i) {
    const Vector3 at = RandomPoint(kEdge - 1.0f);
    if (i % 2 == 0) {
      const float angle = Random::Range(0.0f, 6.2831853f);
      rays.push_back({at + Vector3(0.0f, 0.5f, 0.0f), Vector3(std::cos(angle), 0.0f, std::sin(angle)), 20.0f});
    } else {
      // From 5 above the ground to 1 below it, so in Bullet's world such a ray meets at least the
      // ground.
      rays.push_back({at + Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 6.0f});
    }
  }
  size_t ourHits = 0, theirHits = 0;
  SideBySide(
      state, rays.size(), "bullet",
      [&] {
        // Counting the hits keeps the results in use and lets the two sides' answers be compared.
        for (const Ray& r : rays) ourHits += Physics::Raycast(r.from, r.direction, r.length) ? 1 : 0;
      },
      [&] {
        for (const Ray& r : rays) {
          const Vector3 end = r.from + r.direction * r.length;
          const btVector3 a(r.from.x, r.from.y, r.from.z), b(end.x, end.y, end.z);
          // Made anew for every ray, because it remembers the closest hit so far and would carry
          // it over to the next.
          btCollisionWorld::ClosestRayResultCallback hit(a, b);
          bullet.world().rayTest(a, b, hit);
          theirHits += hit.hasHit() ? 1 : 0;
        }
      },
      Nothing);
  const double queries = static_cast<double>(state.iterations()) * static_cast<double>(rays.size());
  state.counters["hits"] = static_cast<double>(ourHits) / queries;
  state.counters["bulletHits"] = static_cast<double>(theirHits) / queries;
}
BENCHMARK(BM_RaycastsAgainstBullet)->Unit(benchmark::kMillisecond);

// 1,024 overlap spheres of radius 5 (a tower's or a creature's search), each
// listing the colliders it meets.
void BM_SphereOverlapsAgainstBullet(benchmark::State& state) {
  BulletField bullet;
  BuildPhysicsFields(bullet);
  std::vector<Vector3> centres;
  // Six units in from the edge, a sphere of radius 5 stays within the field. At a height of 0.5 it
  // also meets the ground, which therefore counts among the colliders found.
  for (int i = 0; i < 1024; ++i) centres.push_back(RandomPoint(kEdge - 6.0f) + Vector3(0.0f, 0.5f, 0.0f));
  btSphereShape probeShape(5.0f);
  // The probe is never added to the world, so it cannot turn up in its own results.
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  // Collects each object met once, as our query lists each collider once.
  struct Listed : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*> found;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // Bullet may report the probe as either of the pair, so the other object is picked by
      // comparison. One object can yield several contact points, which the search below folds into
      // one entry.
      const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
      if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
      return 0;
    }
    const btCollisionObject* probe = nullptr;
  } listed;
  listed.probe = &probe;
  size_t ourFound = 0, theirFound = 0;
  SideBySide(
      state, centres.size(), "bullet",
      [&] {
        for (const Vector3& c : centres) ourFound += Physics::OverlapSphere(c, 5.0f).size();
      },
      [&] {
        for (const Vector3& c : centres) {
          probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
          // Clearing keeps the list's memory, so later queries seldom need to allocate.
          listed.found.clear();
          bullet.world().contactTest(&probe, listed);
          theirFound += listed.found.size();
        }
      },
      Nothing);
  const double queries = static_cast<double>(state.iterations()) * static_cast<double>(centres.size());
  state.counters["found"] = static_cast<double>(ourFound) / queries;
  state.counters["bulletFound"] = static_cast<double>(theirFound) / queries;
}
BENCHMARK(BM_SphereOverlapsAgainstBullet)->Unit(benchmark::kMillisecond);

}  // namespace
