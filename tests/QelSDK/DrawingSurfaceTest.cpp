/*
 * Checks how copies and blits find the function for a pair of surface types, and which locks a
 * surface grants. The fake surfaces report a type name chosen by the test and the single base name
 * "Base". The functions registered for a pair return their own number, so the result of a copy or
 * blit tells which one was picked. Registry and call log are global, so the fixture clears the log
 * before each test and the registrations after it.
 */
#include "QelSDK/src/surface/DrawingSurface.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "QelSDK/src/surface/SurfaceLock.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"

namespace {

using Qel::Color;
using Qel::DrawingSurface;
using Qel::PixelFormat;
using Qel::Point;
using Qel::Rect;

// A surface of any type name, recording nothing but its lock calls.
class NamedSurface : public DrawingSurface {
 public:
  // The name is kept as a pointer, not copied, so it has to outlive the surface; string literals
  // do.
  explicit NamedSurface(const char* name, int width = 64, int height = 32)
      : name_(name), width_(width), height_(height) {}
  const char* GetTypeName() const override { return name_; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override { names.emplace_back("Base"); }
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  void SetColorKey(const Color& key) override { key_ = key; }
  // Counted in the overridden hooks, so a request that the base class turns down leaves them
  // unchanged.
  int locks = 0;
  int unlocks = 0;

 protected:
  void DoGetPixelFormat(PixelFormat& out) const override { out = PixelFormat::A8R8G8B8; }
  void DoGetColorKey(Color& out) const override { out = key_; }
  void* DoLock(const Rect* area, int* pitch, int) override {
    ++locks;
    *pitch = width_ * 4;
    // The offset counts 32-bit pixels while the pitch counts bytes. A null area means the whole
    // surface.
    return pixels_.data() + (area ? area->top * width_ + area->left : 0);
  }
  int DoUnlock() override {
    ++unlocks;
    // An unusual value, so a test can tell the hook's result from the 0 that Unlock gives when
    // nothing is locked.
    return 7;
  }

 private:
  const char* name_;
  int width_;
  int height_;
  Color key_;
  // Has to stay below the width and height: members are initialised in declaration order and this
  // one reads both.
  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(static_cast<size_t>(width_ * height_));
};

// Pair functions that say who they are and record their arguments.
struct Call {
  int function = 0;
  DrawingSurface* source = nullptr;
  DrawingSurface* destination = nullptr;
  bool hasSourceArea = false;
  Rect sourceArea;
  Rect destinationArea;
};
std::vector<Call> gCalls;

// Each N gives a separate function with its own address, so lookups can be checked by pointer and
// calls by return value.
template <int N>
int Record(DrawingSurface* s, DrawingSurface* d, const Rect* sa, const Rect* da) {
  Call call;
  call.function = N;
  call.source = s;
  call.destination = d;
  // The rectangles are copied because the pointers may not outlive the call. The flag keeps a
  // missing source area apart from an empty one.
  call.hasSourceArea = sa != nullptr;
  if (sa) call.sourceArea = *sa;
  if (da) call.destinationArea = *da;
  gCalls.push_back(call);
  return N;
}

class SurfaceRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  void TearDown() override {
    // Removes all 16 ordered pairs of these names for copies and blits alike; pairs that were
    // never registered do no harm. A test that registers another type name must add it here, or
    // its function stays behind for later tests.
    for (const char* s : {"A", "B", "Base", "C"}) {
      for (const char* d : {"A", "B", "Base", "C"}) {
        Qel::UnregisterCopyFunction(s, d);
        Qel::UnregisterBlitFunction(s, d);
      }
    }
  }
};

TEST_F(SurfaceRegistryTest, RegisteringReplacesAndNullRemoves) {
  EXPECT_EQ("A|B", Qel::MakeSurfacePairKey("A", "B"));
  Qel::RegisterCopyFunction("A", "B", &Record<1>);
  Qel::RegisterCopyFunction("A", "B", &Record<2>);
  EXPECT_EQ(&Record<2>, Qel::FindCopyFunction("A", "B"));
  // Copies and blits are registered separately, so a copy function is not found as a blit.
  EXPECT_EQ(nullptr, Qel::FindBlitFunction("A", "B"));
  Qel::RegisterCopyFunction("A", "B", nullptr);
  EXPECT_EQ(nullptr, Qel::FindCopyFunction("A", "B"));
  Qel::UnregisterCopyFunction("A", "B");  // missing: nothing
  Qel::UnregisterBlitFunction("X", "Y");
}

// Functions are registered from the weakest match to the strongest, so each one that counts takes
// over from the last: base with base (4), the source with a base of the destination (3), the exact
// pair (2). A result of 1 means that no function was found or a surface was null.
TEST_F(SurfaceRegistryTest, CopyResolutionOrder) {
  NamedSurface a("A"), b("B");
  EXPECT_EQ(1, DrawingSurface::Copy(&a, &b, nullptr, nullptr));  // nothing registered
  EXPECT_EQ(1, DrawingSurface::Copy(nullptr, &b, nullptr, nullptr));
  Qel::RegisterCopyFunction("Base", "Base", &Record<4>);
  EXPECT_EQ(4, DrawingSurface::Copy(&a, &b, nullptr, nullptr));
  Qel::RegisterCopyFunction("Base", "B", &Record<5>);  // copies never try a base of the source with D itself
  EXPECT_EQ(4, DrawingSurface::Copy(&a, &b, nullptr, nullptr));
  Qel::RegisterCopyFunction("A", "Base", &Record<3>);
  EXPECT_EQ(3, DrawingSurface::Copy(&a, &b, nullptr, nullptr));
  Qel::RegisterCopyFunction("A", "B", &Record<2>);
  EXPECT_EQ(2, DrawingSurface::Copy(&a, &b, nullptr, nullptr));
  EXPECT_EQ(nullptr, Qel::ResolveCopyFunction(&a, nullptr));
}

// The order for blits is the exact pair (2), source with destination base (3), source base with
// destination (5), then base with base (4).
TEST_F(SurfaceRegistryTest, BlitResolutionTriesSourceBasesWithTheDestination) {
  NamedSurface a("A"), b("B");
  Qel::RegisterBlitFunction("Base", "Base", &Record<4>);
  EXPECT_EQ(4, DrawingSurface::Blit(&a, &b, nullptr, nullptr));
  Qel::RegisterBlitFunction("Base", "B", &Record<5>);
  EXPECT_EQ(5, DrawingSurface::Blit(&a, &b, nullptr, nullptr));
  Qel::RegisterBlitFunction("A", "Base", &Record<3>);
  EXPECT_EQ(3, DrawingSurface::Blit(&a, &b, nullptr, nullptr));
  Qel::RegisterBlitFunction("A", "B", &Record<2>);
  EXPECT_EQ(2, DrawingSurface::Blit(&a, &b, nullptr, nullptr));
}

TEST_F(SurfaceRegistryTest, BlitCacheFollowsTheDestinationAndTheRegistry) {
  NamedSurface a("A"), b("B"), c("C");
  Qel::RegisterBlitFunction("A", "B", &Record<2>);
  Qel::RegisterBlitFunction("A", "C", &Record<3>);
  // Alternating the destinations over several rounds would expose a cached function that is reused
  // for the wrong one.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(2, DrawingSurface::Blit(&a, &b, nullptr, nullptr));
    EXPECT_EQ(3, DrawingSurface::Blit(&a, &c, nullptr, nullptr));
  }
  // A function removed after it was cached is not called again.
  Qel::UnregisterBlitFunction("A", "B");
  EXPECT_EQ(1, DrawingSurface::Blit(&a, &b, nullptr, nullptr));
  EXPECT_EQ(3, DrawingSurface::Blit(&a, &c, nullptr, nullptr));
  EXPECT_EQ(nullptr, Qel::ResolveBlitFunction(nullptr, &c));
}

TEST_F(SurfaceRegistryTest, BlitCacheIsNotFooledByASurfaceAtAFreedAddress) {
  NamedSurface a("A");
  Qel::RegisterBlitFunction("A", "B", &Record<2>);
  Qel::RegisterBlitFunction("A", "C", &Record<3>);
  // Building both surfaces in the same storage guarantees equal addresses with different types, so
  // a cache that compared only pointers would call function 2 again.
  alignas(NamedSurface) unsigned char storage[sizeof(NamedSurface)];
  auto* first = new (storage) NamedSurface("B");
  EXPECT_EQ(2, DrawingSurface::Blit(&a, first, nullptr, nullptr));
  first->~NamedSurface();
  auto* second = new (storage) NamedSurface("C");
  ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
  EXPECT_EQ(3, DrawingSurface::Blit(&a, second, nullptr, nullptr));
  // Objects made by placement new must be destroyed by hand, as the raw storage will not do it.
  second->~NamedSurface();
}

TEST_F(SurfaceRegistryTest, MemberFormsPlaceTheSourceSizeAtThePoint) {
  NamedSurface a("A", 64, 32), b("B");
  Qel::RegisterBlitFunction("A", "B", &Record<2>);
  Qel::RegisterCopyFunction("A", "B", &Record<6>);
  EXPECT_EQ(2, a.Blit(&b, Point(10, 20)));
  ASSERT_EQ(1u, gCalls.size());
  EXPECT_FALSE(gCalls[0].hasSourceArea);
  // The whole 64 by 32 source placed at (10, 20) ends at 10 + 64 = 74 and 20 + 32 = 52.
  EXPECT_EQ(Rect(10, 20, 74, 52), gCalls[0].destinationArea);
  const Rect area(4, 4, 12, 10);
  EXPECT_EQ(6, a.Copy(&b, &area, Point(-3, 5)));
  // The area is 8 by 6, so from (-3, 5) it reaches (5, 11). The negative left edge is passed on
  // unclipped.
  EXPECT_EQ(Rect(-3, 5, 5, 11), gCalls[1].destinationArea);
  EXPECT_EQ(area, gCalls[1].sourceArea);
}

TEST(DrawingSurface, LockAndUnlock) {
  NamedSurface s("A", 8, 4);
  int pitch = 0;
  // A lock that asks for neither reading nor writing is refused.
  EXPECT_EQ(nullptr, s.Lock(&pitch, 0));
  EXPECT_EQ(0, s.Unlock());
  EXPECT_EQ(0, s.unlocks);
  void* whole = s.Lock(&pitch, DrawingSurface::LockRead);
  ASSERT_NE(nullptr, whole);
  EXPECT_EQ(32, pitch);
  EXPECT_TRUE(s.IsLocked());
  // A surface holds one lock at a time; the second request fails before it reaches the hook.
  EXPECT_EQ(nullptr, s.Lock(&pitch, DrawingSurface::LockReadWrite));
  EXPECT_EQ(1, s.locks);
  EXPECT_EQ(7, s.Unlock());
  EXPECT_FALSE(s.IsLocked());
  const Rect area(1, 2, 3, 4);
  void* part = s.Lock(&area, &pitch, DrawingSurface::LockReadWrite);
  // Row 2 of an 8 pixel wide surface plus column 1 is pixel 17.
  EXPECT_EQ(static_cast<uint32_t*>(whole) + 2 * 8 + 1, part);
  s.Unlock();
  // The right edge of 9 lies beyond the width of 8. An area that does not fit is refused, not
  // clipped.
  const Rect outside(6, 0, 9, 1);
  EXPECT_EQ(nullptr, s.Lock(&outside, &pitch, DrawingSurface::LockRead));
  const Rect inverted(3, 0, 2, 1);
  EXPECT_EQ(nullptr, s.Lock(&inverted, &pitch, DrawingSurface::LockRead));
  EXPECT_EQ(2, s.locks);
}

TEST(DrawingSurface, ColorKeyPresence) {
  NamedSurface s("A");
  EXPECT_FALSE(s.HasColorKey());
  s.SetColorKey(Color::TransparentMagenta());
  EXPECT_TRUE(s.HasColorKey());
  // Setting the transparent color is how a key is taken away again.
  s.SetColorKey(Color::Transparent());
  EXPECT_FALSE(s.HasColorKey());
  // The fake does not override drawing, so this is the base class reporting failure.
  EXPECT_EQ(1, s.DrawRectangle(nullptr, 1, Color::White(), Color::White()));
  EXPECT_NE(NamedSurface("A").GetSerial(), NamedSurface("A").GetSerial());
}

TEST(SurfaceLock, GuardsOneLock) {
  NamedSurface s("A", 4, 4), t("B", 4, 4);
  {
    Qel::SurfaceLock lock(&s, DrawingSurface::LockWrite);
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_NE(nullptr, lock.GetPixels());
    EXPECT_EQ(16, lock.GetPitch());
    // A second guard on the same surface fails and leaves the first lock alone.
    Qel::SurfaceLock second(&s, DrawingSurface::LockWrite);
    EXPECT_EQ(nullptr, second.GetPixels());
    // A guard that got no lock has nothing to release, so it must not unlock the surface on behalf
    // of the first guard.
    EXPECT_EQ(0, second.Unlock());
    EXPECT_TRUE(s.IsLocked());
    // Locking another surface gives up the first lock.
    EXPECT_NE(nullptr, lock.Lock(&t, DrawingSurface::LockRead));
    EXPECT_FALSE(s.IsLocked());
    EXPECT_TRUE(t.IsLocked());
  }
  // The guard's destructor released the lock it held last.
  EXPECT_FALSE(t.IsLocked());
  Qel::SurfaceLock empty;
  EXPECT_EQ(0, empty.Unlock());
  EXPECT_FALSE(empty.IsLocked());
}

}  // namespace
