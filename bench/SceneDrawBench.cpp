// One frame of a room through the SDL renderer (dummy video driver, software
// alpha): a full-screen background and 50 alpha-blended sprites, drawn as a
// scene (render list, sort, clipping, animation and frame-track dispatch)
// beside the same 51 blits issued straight to the host. The difference is the
// scene graph's overhead per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/sprite/Animation.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "QelSDK/src/sprite/Sprite.h"

namespace {

constexpr int kSprites = 50;

struct Room {
  Room() {
    QelTest::UseHeadlessVideo();
    Qel::SDLSurface::RegisterBlitFunctions();
    const int mode = Qel::SDLDisplayDevice::ModeSoftwareAlpha;
    device.Open(800, 600, Qel::PixelFormat(32), false, &mode);
    std::mt19937 random(11);
    Add(Image(800, 600, random), 0, 0, 0, 0);
    for (int i = 0; i < kSprites; ++i) {
      const int x = static_cast<int>(random() % 736);
      const int y = static_cast<int>(random() % 536);
      Add(Image(64, 64, random), x, y, static_cast<int>(random() % 3), static_cast<int>(random() % 100));
    }
  }

  // An A8R8G8B8 image: a disc of varied, partly translucent colour on the
  // magenta key.
  Qel::DrawingSurfacePtr Image(int width, int height, std::mt19937& random) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const int r2 = (width / 2) * (width / 2);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int dx = x - width / 2, dy = y - height / 2;
        const bool inside = width >= 800 || dx * dx + dy * dy < r2;
        pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
            inside ? ((0x80u + random() % 0x80u) << 24 | (random() & 0xFFFFFFu)) : 0x00FF00FFu;
      }
    }
    return Qel::DrawingSurfacePtr(device.CreateSurfaceFromPixels(
        pixels.data(), width, height, width * 4, Qel::PixelFormat::A8R8G8B8, 0, Qel::Color::TransparentMagenta()));
  }

  void Add(const Qel::DrawingSurfacePtr& image, int x, int y, int layer, int z) {
    auto track = std::make_shared<Qel::FrameTrack>();
    Qel::FrameTrack::Frame frame;
    frame.image = image;
    track->InsertFrame(-1, 1000, frame);
    auto animation = std::make_shared<Qel::Animation>(&clock, 1);
    animation->AddTrack(0, track);
    animation->SetLoopMode(Qel::Animation::kEndLoop);
    auto sprite = std::make_shared<Qel::Sprite>();
    sprite->InsertAnimation(0, animation);
    sprite->Play(0);
    scene.GetWorld()->AddChild(sprite);
    sprite->SetPosition(Qel::Point3(x, y, z));
    sprite->SetLayer(layer);
    images.push_back(image);
    at.push_back({x, y, 0, 0});
  }

  Qel::ManualSystemClock clock{0};
  Qel::SDLDisplayDevice device;
  Qel::Scene scene;
  std::vector<Qel::DrawingSurfacePtr> images;
  std::vector<Platform::VideoRect> at;
};

Room& TheRoom() {
  static Room room;
  return room;
}

void SetFrameCounters(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SceneDraw(benchmark::State& state) {
  Room& room = TheRoom();
  const Qel::Box3 view(0, 0, 0, 800, 600, 10000);
  for (auto _ : state) room.scene.Draw(room.device.GetBackBuffer(), view, Qel::Point());
  SetFrameCounters(state);
}

// The same surfaces in the order the scene draws them (background first,
// then by layer and depth), blitted straight to the host's screen.
void HostBlits(benchmark::State& state) {
  Room& room = TheRoom();
  Platform::VideoSurface* screen = static_cast<Qel::SDLSurface*>(room.device.GetBackBuffer())->GetVideoSurface();
  std::vector<Platform::VideoSurface*> sources;
  for (auto& image : room.images) sources.push_back(static_cast<Qel::SDLSurface*>(image.get())->GetVideoSurface());
  for (auto _ : state) {
    for (size_t i = 0; i < sources.size(); ++i) {
      Platform::VideoRect at = room.at[i];
      benchmark::DoNotOptimize(sources[i]->BlitTo(nullptr, *screen, &at));
    }
  }
  SetFrameCounters(state);
}

BENCHMARK(HostBlits)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneDraw)->Unit(benchmark::kMillisecond);

}  // namespace
