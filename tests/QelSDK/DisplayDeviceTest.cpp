/*
 * Runs the display device through an in-memory implementation and checks capability masks, gamma
 * locking, frame events, surface factories and the state before opening. Calls that return a
 * status give 0 for success, and the device's public counters show whether a request got through
 * to it. Frame events travel through the process-wide event manager and factory failures land in a
 * global engine error. Tests that use either must therefore remove their listener or clear the
 * error themselves.
 */
#include "QelSDK/src/surface/DisplayDevice.h"

#include <gtest/gtest.h>

#include <vector>

#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/GammaRamp.h"
#include "QelSDK/src/surface/MultiSurface.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "tests/support/MemoryDisplayDevice.h"

namespace {

using Qel::Color;
using Qel::DisplayDevice;
using Qel::DisplayStatus;
using Qel::PixelFormat;
using QelTest::MemoryDisplayDevice;

TEST(DisplayDevice, CapabilityMasks) {
  MemoryDisplayDevice device(DisplayDevice::CapAlpha);
  // Every bit of the mask must be held: 3 asks for 1 and 2, and only 1 is set. A mask of 0 asks
  // for nothing, so it passes even on a device without capabilities.
  EXPECT_FALSE(device.HasCapabilities(3));
  EXPECT_TRUE(device.HasCapabilities(1));
  EXPECT_TRUE(device.HasCapabilities(0));
  device.SetCapabilities(0);
  EXPECT_TRUE(device.HasCapabilities(0));
}

TEST(DisplayDevice, LockedGammaRefusesRequestsUntilUnlocked) {
  MemoryDisplayDevice device;
  ASSERT_EQ(0, device.Open(8, 8, PixelFormat::R5G6B5, false, nullptr));
  EXPECT_EQ(0, device.LockGamma(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(1, device.gammaCalls);
  EXPECT_EQ(1, device.SetGamma(0.5f, 0.5f, 0.5f));
  // The count stays at 1, so a refused request is stopped before it reaches the device.
  EXPECT_EQ(1, device.gammaCalls);
  // LockGamma applies its ramp even while locked.
  EXPECT_EQ(0, device.LockGamma(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(2, device.gammaCalls);
  EXPECT_TRUE(device.IsGammaLocked());
  // Unlocking applies the ramp it is given, which makes the third gamma call; the SetGamma below
  // is the fourth.
  EXPECT_EQ(0, device.UnlockGamma(1.0f, 0.9f, 0.7f));
  EXPECT_FALSE(device.IsGammaLocked());
  EXPECT_FLOAT_EQ(0.7f, device.lastGamma[2]);
  EXPECT_EQ(0, device.SetGamma(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(4, device.gammaCalls);
}

TEST(DisplayDevice, GammaRampEntries) {
  const Qel::GammaRamp identity = Qel::MakeGammaRamp(1.0f);
  // 257 is 65535 / 255, so entry 0 is 0 and entry 255 is exactly 65535.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(i * 257, identity[static_cast<size_t>(i)]);
  const Qel::GammaRamp half = Qel::MakeGammaRamp(0.5f);
  EXPECT_EQ(129, half[1]);  // 128.5 rounds away from zero
  // 255 * 257 * 2 would be 131070, which no longer fits 16 bits, so entries are held at 65535;
  // negative results are held at 0.
  EXPECT_EQ(65535, Qel::MakeGammaRamp(2.0f)[255]);
  EXPECT_EQ(0, Qel::MakeGammaRamp(-1.0f)[200]);
}

// Records the display events with the scene calls made before each.
class FrameListener : public Qel::IEventListener {
 public:
  explicit FrameListener(MemoryDisplayDevice& device) : device_(device) {}
  void OnEvent(int category, int code, std::intptr_t data) override {
    // The scene counters are copied while the event is being delivered, which lets a test tell
    // afterwards whether the event came before or after the scene call.
    events.push_back({category, code, data, device_.scenesBegun, device_.scenesEnded});
  }
  struct Event {
    int category;
    int code;
    std::intptr_t data;
    int begunBefore;
    int endedBefore;
  };
  std::vector<Event> events;

 private:
  MemoryDisplayDevice& device_;
};

TEST(DisplayDevice, FramesPostTheirEventsAroundTheScene) {
  MemoryDisplayDevice device;
  ASSERT_EQ(0, device.Open(8, 8, PixelFormat::R5G6B5, false, nullptr));
  FrameListener listener(device);
  Qel::GetEventManager()->AddListener(Qel::EventCategory::kDisplay, &listener);
  // A scene that cannot begin still posts its event; the end posts after the scene's end.
  device.SetBeginSceneResult(DisplayStatus::NoDevice);
  EXPECT_EQ(DisplayStatus::NoDevice, device.BeginFrame());
  EXPECT_EQ(0, device.EndFrame());
  // Must come before the ASSERT below, which leaves the test on failure: the global manager would
  // otherwise keep a pointer to a listener on a dead stack frame.
  Qel::GetEventManager()->RemoveListener(&listener);
  ASSERT_EQ(2u, listener.events.size());
  EXPECT_EQ(Qel::EventCategory::kDisplay, listener.events[0].category);
  EXPECT_EQ(Qel::DisplayEvent::kFrameBegin, listener.events[0].code);
  EXPECT_EQ(0, listener.events[0].data);
  EXPECT_EQ(0, listener.events[0].begunBefore);
  EXPECT_EQ(Qel::DisplayEvent::kFrameEnd, listener.events[1].code);
  EXPECT_EQ(1, listener.events[1].endedBefore);
}

TEST(DisplayDevice, FactoriesLeaveTheirFailureInTheEngineError) {
  MemoryDisplayDevice device;
  Qel::ClearEngineError();
  EXPECT_EQ(nullptr, device.CreateSurface(4, 4, Qel::SurfaceKind::Default));
  EXPECT_EQ(DisplayStatus::NoDevice, Qel::GetEngineError());
  ASSERT_EQ(0, device.Open(8, 8, PixelFormat::R5G6B5, false, nullptr));
  // Opening a device that is already open is refused.
  EXPECT_EQ(1, device.Open(8, 8, PixelFormat::R5G6B5, false, nullptr));
  EXPECT_EQ(nullptr, device.CreateSurface(4, 4, 2));
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());
  // No format is passed, so the surface takes the one the display was opened with.
  auto surface = device.CreateSurface(4, 4, Qel::SurfaceKind::Plain);
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(PixelFormat::R5G6B5, surface->GetPixelFormat());
  EXPECT_EQ(DisplayStatus::Failed, Qel::GetEngineError());  // success leaves it as it was

  // The innermost cause reaches the caller of a factory built on another one.
  const uint16_t pixels[4] = {};
  device.FailCreations(DisplayStatus::OutOfMemory, 10);
  auto tiled = Qel::MultiSurface::Create(&device, 1, 1, pixels, 2, 2, 4, PixelFormat::R5G6B5, 0, Color::Transparent());
  // The tiled surface itself is still created when its tile fails, so a non-null result does not
  // mean that its tiles exist.
  ASSERT_NE(nullptr, tiled);
  EXPECT_EQ(nullptr, tiled->GetTiles()[0]);
  EXPECT_EQ(DisplayStatus::OutOfMemory, Qel::GetEngineError());
}

TEST(DisplayDevice, ClosedDeviceReportsNothing) {
  MemoryDisplayDevice device;
  EXPECT_EQ(0, device.GetWidth());
  EXPECT_EQ(PixelFormat::None, device.GetPixelFormat());
  EXPECT_EQ(nullptr, device.GetBackBuffer());
  EXPECT_EQ(1, device.Clear(nullptr, Color::Black()));
  // The cursor position is kept even without an open display.
  device.SetCursor({5, 6});
  EXPECT_EQ(Qel::Point(5, 6), device.GetCursorPosition());
}

}  // namespace
