// Frames of a room on the game's 800 x 600 screen: a full-screen background,
// 20 alpha-blended sprites, a caption (a colour-keyed text surface) and the
// mouse cursor.
//
// RoomFrame: through the SDL renderer with alpha, one sprite moving a pixel
// every frame; each frame is cleared, drawn and presented, with every frame
// shown whole (first argument 1) or only its changed tiles (0), and through
// the host's blit and fill loops (second argument 0) or the surfaces' own (1).
//
// IdleRoomFrame: nothing changes from frame to frame, on the SDL renderer with
// alpha (first argument 0) or the hardware renderer (1): each frame cleared,
// drawn and presented (second argument 0; on the SDL renderer its tile
// comparison then finds nothing to show), or first drawn onto the frame
// recorder's stand-in and, found like the frame on screen, neither drawn nor
// presented (1).
//
// With DISPLAY set the SDL frames go to a window on that X display (the host's
// conversion to the window's depth and the transfer to the server included);
// without it to the host's dummy video. The hardware renderer needs the X
// display (a virtual one renders OpenGL in software).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/sdldisplay/SDLSurface.h"
#include "QelSDK/src/sprite/Animation.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "QelSDK/src/sprite/Sprite.h"
#include "QelSDK/src/surface/FrameRecorder.h"
#include "platform/video/VideoSurface.h"
#include "platform/video/VideoSystem.h"

namespace {

constexpr int kSprites = 20;
constexpr int kCaptionLayer = 5;
constexpr int kCursorLayer = 6;

// The renderer of one benchmark run, open for the run.
class Renderer {
 public:
  static constexpr int kSoftwareAlpha = 0;
  static constexpr int kHardware = 1;

  explicit Renderer(int which) {
    if (which == kHardware) {
      failure_ = hardware_.Open(800, 600);
      if (failure_.empty()) device_ = &hardware_.Device();
      return;
    }
    if (std::getenv("DISPLAY")) {
      Platform::VideoSystem::UseDriver("x11");
    } else {
      QelTest::UseHeadlessVideo();
    }
    Qel::SDLSurface::RegisterBlitFunctions();
    software_ = std::make_unique<Qel::SDLDisplayDevice>();
    const int mode = Qel::SDLDisplayDevice::ModeSoftwareAlpha;
    if (software_->Open(800, 600, Qel::PixelFormat(16), false, &mode) == 0) {
      device_ = software_.get();
    } else {
      failure_ = std::string("the display did not open: ") + Platform::LastVideoError();
    }
  }
  ~Renderer() {
    if (!software_) return;
    software_.reset();
    Qel::SDLSurface::UnregisterBlitFunctions();
  }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Qel::DisplayDevice* Device() const { return device_; }
  Qel::SDLDisplayDevice* Software() const { return software_.get(); }
  const std::string& Failure() const { return failure_; }

 private:
  QelTest::OpenGLDisplay hardware_;
  std::unique_ptr<Qel::SDLDisplayDevice> software_;
  Qel::DisplayDevice* device_ = nullptr;
  std::string failure_;
};

struct Room {
  explicit Room(Qel::DisplayDevice& display) : device(display) {
    std::mt19937 random(7);
    Add(Image(800, 600, 0xFF, random), 0, 0, 0);
    for (int i = 0; i < kSprites; ++i) {
      const int x = static_cast<int>(random() % 680);
      const int y = static_cast<int>(random() % 440);
      Add(Image(120, 160, 0x80, random), x, y, 1 + static_cast<int>(random() % 3));
    }
    Add(Caption(), 60, 520, kCaptionLayer);
    Add(Image(32, 32, 0xC0, random), 400, 300, kCursorLayer);
  }

  // An A8R8G8B8 image: an ellipse of varied colour (alpha from `minAlpha`) on
  // the magenta key; a full-screen one is opaque throughout.
  Qel::DrawingSurfacePtr Image(int width, int height, uint32_t minAlpha, std::mt19937& random) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const double dx = (x - width / 2.0) / (width / 2.0), dy = (y - height / 2.0) / (height / 2.0);
        const bool inside = width >= 800 || dx * dx + dy * dy < 1.0;
        const uint32_t alpha = minAlpha + random() % (0x100u - minAlpha);
        pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
            inside ? (alpha << 24 | (random() & 0xFFFFFFu)) : 0x00FF00FFu;
      }
    }
    return Qel::DrawingSurfacePtr(device.CreateSurfaceFromPixels(
        pixels.data(), width, height, width * 4, Qel::PixelFormat::A8R8G8B8, 0, Qel::Color::TransparentMagenta()));
  }

  // A caption's surface: white strokes on the black key, no alpha.
  Qel::DrawingSurfacePtr Caption() {
    constexpr int kWidth = 680, kHeight = 48;
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] =
            (x / 3 + y / 4) % 5 == 0 ? 0xFFFFFFFFu : 0xFF000000u;
      }
    }
    return Qel::DrawingSurfacePtr(device.CreateSurfaceFromPixels(
        pixels.data(), kWidth, kHeight, kWidth * 4, Qel::PixelFormat::X8R8G8B8, 0, Qel::Color(0, 0, 0, 255)));
  }

  void Add(const Qel::DrawingSurfacePtr& image, int x, int y, int layer) {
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
    sprite->SetPosition(Qel::Point3(x, y, 0));
    sprite->SetLayer(layer);
    sprites.push_back(sprite);
  }

  bool Ready() const {
    for (const auto& sprite : sprites) {
      if (!sprite->GetCurrentAnimation()) return false;
    }
    return !sprites.empty();
  }

  void Draw(Qel::DrawingSurface* target) { scene.Draw(target, Qel::Box3(0, 0, 0, 800, 600, 10000), Qel::Point()); }

  // A frame cleared, drawn and presented.
  void DrawAndPresent() {
    device.Clear(nullptr, Qel::Color::Black(device.GetPixelFormat()));
    if (device.BeginFrame() != 0) return;
    Draw(device.GetBackBuffer());
    device.EndFrame();
    device.Present();
  }

  // A frame as the game runs it: drawn and presented only when it can differ
  // from the frame on screen; whether it was.
  bool DrawAndPresentIfChanged() {
    Draw(recorder.Begin(device));
    if (!recorder.Differs(device)) return false;
    DrawAndPresent();
    recorder.Presented();
    return true;
  }

  Qel::DisplayDevice& device;
  Qel::ManualSystemClock clock{0};
  Qel::Scene scene;
  Qel::FrameRecorder recorder;
  std::vector<std::shared_ptr<Qel::Sprite>> sprites;
};

void RoomFrame(benchmark::State& state) {
  Renderer renderer(Renderer::kSoftwareAlpha);
  if (!renderer.Device()) {
    state.SkipWithError(renderer.Failure().c_str());
    return;
  }
  Room room(*renderer.Device());
  renderer.Software()->SetPresentWholeFrames(state.range(0) != 0);
  Platform::VideoSurface::UseOwnKernels(state.range(1) != 0);
  // The first sprite after the background swims to and fro.
  Qel::Sprite& swimmer = *room.sprites[1];
  const Qel::Point3 start = swimmer.GetPosition();
  int step = 0;
  for (auto _ : state) {
    swimmer.SetPosition(Qel::Point3(start.x + step % 64, start.y, start.z));
    ++step;
    room.DrawAndPresent();
  }
  Platform::VideoSurface::UseOwnKernels(true);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Arguments: whole frames (1) or changed tiles (0); own loops (1) or the host's (0).
BENCHMARK(RoomFrame)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);

void IdleRoomFrame(benchmark::State& state) {
  Renderer renderer(static_cast<int>(state.range(0)));
  if (!renderer.Device()) {
    state.SkipWithError(renderer.Failure().c_str());
    return;
  }
  Room room(*renderer.Device());
  if (!room.Ready()) {
    state.SkipWithError("the room's surfaces could not be made");
    return;
  }
  const bool skipUnchanged = state.range(1) != 0;
  room.DrawAndPresentIfChanged();  // the first frame reaches the screen
  int64_t drawn = 0;
  for (auto _ : state) {
    if (skipUnchanged) {
      drawn += room.DrawAndPresentIfChanged() ? 1 : 0;
    } else {
      room.DrawAndPresent();
      ++drawn;
    }
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawn"] = static_cast<double>(drawn);
}

// Arguments: the SDL renderer with alpha (0) or the hardware renderer (1);
// every frame drawn and presented (0) or the unchanged ones skipped (1).
BENCHMARK(IdleRoomFrame)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
