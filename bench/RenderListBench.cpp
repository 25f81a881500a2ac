// The scene graph's own work for 1,000 objects, without drawing: collecting
// the render list (screen bounds, culling) and sorting it once per frame, and
// hit-testing a point against every object.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "QelSDK/src/scene/RenderList.h"
#include "QelSDK/src/scene/SceneDrawable.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"
#include "QelSDK/src/scene/SceneWorld.h"

namespace {

// A fixed world of 1,000 blocks, each 48 x 48, is built on first use and shared by both
// measurements. CollectAndSort has the world fill a render list for an 800 x 600 view and then
// sorts it; HitTestPoint gathers the objects that a small probe box meets. Both clear their list
// at the start of a pass and keep it between passes, so the counters read after the loop describe
// the last pass alone.
class Block : public Qel::SceneDrawable {
 public:
  void ComputeContentBounds(Qel::Box3& out) override { out = Qel::Box3(0, 0, 0, 48, 48, 0); }
};

struct World {
  World() {
    std::mt19937 random(5);
    Qel::CollisionBounds box;
    box.SetBox(Qel::Box3(0, 0, 0, 48, 48, 0));
    // Twenty groups of fifty, as rooms hold objects, HUD and overlays.
    for (int g = 0; g < 20; ++g) {
      auto group = std::make_shared<Qel::SceneObjectGroup>();
      world.AddChild(group);
      for (int i = 0; i < 50; ++i) {
        auto block = std::make_shared<Block>();
        group->AddChild(block);
        // Positions run from -100 to 899 across and -100 to 699 down, so culling has work to do: a
        // block at x = -100 ends at -52, left of the view.
        block->SetPosition(Qel::Point3(static_cast<int>(random() % 1000) - 100, static_cast<int>(random() % 800) - 100,
                                       static_cast<int>(random() % 1000)));
        block->SetLayer(static_cast<int>(random() % 4));
        block->SetCollisionBounds(box);
        block->EnableHitTest();
      }
    }
  }
  Qel::SceneWorld world;
};

World& TheWorld() {
  static World world;
  return world;
}

void CollectAndSort(benchmark::State& state) {
  World& w = TheWorld();
  const Qel::Box3 view(0, 0, 0, 800, 600, 10000);
  Qel::RenderList list;
  for (auto _ : state) {
    list.Clear();
    w.world.Render(view, list);
    list.Sort();
    benchmark::DoNotOptimize(list.Size());
  }
  state.counters["drawn"] = static_cast<double>(list.Size());
}

void HitTestPoint(benchmark::State& state) {
  World& w = TheWorld();
  Qel::CollisionBounds probe;
  // The probe is one unit wide and high but reaches from 0 to 1000 in depth, which covers the
  // blocks' depths of 0 to 999.
  probe.SetBox(Qel::Box3(400, 300, 0, 401, 301, 1000));
  Qel::SceneObjectList found;
  for (auto _ : state) {
    found.clear();
    benchmark::DoNotOptimize(w.world.HitTest(probe, found, nullptr));
  }
  state.counters["hits"] = static_cast<double>(found.size());
}

BENCHMARK(CollectAndSort)->Unit(benchmark::kMicrosecond);
BENCHMARK(HitTestPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
