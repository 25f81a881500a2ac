/*
 * Runs the real game inside a test process, one frame at a time, on a generated data set, a clock
 * moved by hand and a seeded random generator. Start() writes the options file, takes the instance
 * lock, replaces the clock and initialises the game; RunFrames() moves time, pointer and sound
 * forward and then steps the game's loop until a frame has run; Stop() takes it all down again.
 * Input is pushed into the shell's event queue, and a listener on frame ends records what was
 * drawn. An exception from the game ends the run, with its text kept in failure_.
 */
#include "tools/gamedriver/GameDriver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>

#include "QelSDK/src/d3ddisplay/D3DDisplayDevice.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/Random.h"
#include "QelSDK/src/headless/HeadlessVideo.h"
#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "QelSDK/src/headless/PngFile.h"
#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/SurfaceLock.h"
#include "audio/engine/WinSoundManager.h"
#include "game/app/GameEntry.h"
#include "game/app/WinApp.h"
#include "game/framework/hud/Hud.h"
#include "game/framework/hud/Overlay.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/story/NodeNames.h"
#include "platform/shell/FramePacer.h"
#include "platform/shell/InstanceLock.h"
#include "platform/shell/ShellEvents.h"
#include "platform/video/VideoSystem.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataTables.h"

namespace QelTest {

// Defined here so that the header need only declare it. Start() creates one for each run, and
// Stop() destroys it to give the lock up.
struct GameDriver::LockHolder {
  Platform::InstanceLock lock;
};

namespace {

// A file that cannot be opened gives an empty string and no error.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rows of pixels in a 16-, 24- or 32-bit format as 8-bit RGB.
std::vector<uint8_t> ToRgb(const uint8_t* pixels, int pitch, const Qel::PixelFormat& format, int width, int height) {
  const int bytes = format.GetBytesPerPixel();
  // An empty result means "no picture" to the callers, which then report a size of 0 by 0.
  if (!pixels || bytes < 1 || bytes > 4 || width <= 0 || height <= 0) return {};
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    // The pitch is the length of a row in bytes and may exceed width times bytes per pixel, so
    // rows are found by pitch and never by width.
    const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      // The lowest byte comes first: the bytes 0x34, 0x12 make the pixel 0x1234. Reading byte by
      // byte also serves 24-bit pixels, which do not lie on word boundaries.
      for (int b = 0; b < bytes; ++b) pixel |= static_cast<uint32_t>(row[x * bytes + b]) << (8 * b);
      Qel::Color color;
      color.SetPixel(format, pixel);
      uint8_t* out = rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
      out[0] = color.GetRed();
      out[1] = color.GetGreen();
      out[2] = color.GetBlue();
    }
  }
  return rgb;
}

}  // namespace

// Prefers the set made by the build, recognised by its Tuli.ini, and otherwise falls back on the
// one this program generates for itself.
std::string GameDriver::GeneratedDataFolder() {
  const std::string built = std::string(QEL_BINARY_DIR) + "/testdata/generated";
  if (std::filesystem::exists(built + "/Tuli.ini")) return built;
  return PrivateDataFolder();
}

std::string GameDriver::PrivateDataFolder() {
  // Generating the data set costs more than most game tests themselves, and CTest
  // runs every test in a process of its own: the set is generated once for each
  // build of the test program and shared by all its processes (read only).
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const auto stamp = error ? 0 : fs::last_write_time(program, error).time_since_epoch().count();
    const auto size = error ? 0 : fs::file_size(program, error);
    // A rebuilt test program differs in time or size and so gets another key, which keeps it from
    // picking up a set generated by older tables.
    const std::string key = std::to_string(
        std::hash<std::string>{}(program.string() + "|" + std::to_string(stamp) + "|" + std::to_string(size)));
    const fs::path cache = fs::path(QEL_BINARY_DIR) / "testdata" / ("driver-" + key);
    // Tuli.ini can stand for the whole set because the folder appears under this name only once it
    // has been written completely.
    if (fs::exists(cache / "Tuli.ini")) return cache.string();
    // Written aside, then moved into place in one step; when another process got
    // there first, its copy is used and this one dropped.
    fs::create_directories(cache.parent_path(), error);
    // The random suffix keeps two processes that generate at the same time out of each other's
    // folder. Lying beside the cache, the folder can be renamed without crossing file systems.
    const fs::path scratch = cache.string() + ".tmp" + std::to_string(std::random_device{}());
    DataSet data;
    AddAllTables(data);
    data.Write(scratch.string());
    // Renaming a folder onto one that is not empty fails, which is how the slower process learns
    // that it came second.
    fs::rename(scratch, cache, error);
    if (error) fs::remove_all(scratch, error);
    return cache.string();
  }();
  return folder;
}

// The platform switches set here are static and apply to the whole process, so the destructor puts
// each of them back. The runtime folder lies in this driver's own temporary folder, so that tests
// running side by side do not compete for one instance lock.
GameDriver::GameDriver() : folder_(std::make_unique<TempFolder>(true)) {
  workFolder_ = folder_->Path().string();
  QelTest::UseHeadlessVideo();
  Platform::VideoSystem::PinMouse(true);
  Platform::ShellEvents::IgnoreHostInput(true);
  Platform::FramePacer::SetEnabled(false);
  std::filesystem::create_directories(folder_->Path() / "runtime");
  Platform::InstanceLock::SetRuntimeFolderOverride((folder_->Path() / "runtime").string());
  dataFolder_ = PrivateDataFolder();
}

// The run is stopped first, while the switches it was started under still hold. The choice of
// video outlives the driver, so one that went over to the X display puts headless video back for
// the next.
GameDriver::~GameDriver() {
  Stop();
  Platform::InstanceLock::SetRuntimeFolderOverride("");
  Platform::FramePacer::SetEnabled(true);
  Platform::ShellEvents::IgnoreHostInput(false);
  Platform::VideoSystem::PinMouse(false);
  if (xDisplay_) QelTest::UseHeadlessVideo();
}

// On failure xDisplay_ stays as it was, so the destructor does not undo a switch that never took
// place.
bool GameDriver::UseXDisplay() {
  if (!UseOpenGLVideo()) return false;
  xDisplay_ = true;
  return true;
}

void GameDriver::UseHeadlessVideo() {
  // The qualified name is needed: without it the method would call itself without end.
  QelTest::UseHeadlessVideo();
  xDisplay_ = false;
}

// Counts the drawn frames and, on request, copies the picture. The copy is taken during the event
// because a Direct3D back buffer need not keep its contents once the frame is presented.
void GameDriver::FrameWatch::OnEvent(int category, int code, std::intptr_t) {
  if (category != Qel::EventCategory::kDisplay || code != Qel::DisplayEvent::kFrameEnd) return;
  WinApp* app = GetWinApp();
  ++drawn;
  // The frame counter moves on once the frame is presented.
  lastDrawnFrame = app->GetFpsCounter().GetTotalFrames() + 1;
  if (!keepPictures || !app->UsesDirect3D() || !app->GetDisplay()) return;
  Qel::DrawingSurface* back = app->GetDisplay()->GetBackBuffer();
  if (!back) return;
  Qel::SurfaceLock lock(back, Qel::DrawingSurface::LockRead);
  const auto* bytes = static_cast<const uint8_t*>(lock.GetPixels());
  if (!bytes) return;
  width = back->GetWidth();
  height = back->GetHeight();
  pitch = lock.GetPitch();
  format = back->GetPixelFormat();
  // Whole rows are copied, padding included, so pitch and format are kept beside the bytes for
  // ToRgb() to read them later.
  pixels.assign(bytes, bytes + static_cast<size_t>(pitch) * static_cast<size_t>(height));
}

// Does nothing when the state is already the wanted one, so the listener is not added twice.
// Switching on clears the counts and the last picture but carries keepPictures over, as that is
// the caller's choice and not a result.
void GameDriver::WatchFrames(bool watch) {
  if (watch == frameWatch_.listening) return;
  if (watch) {
    const bool keep = frameWatch_.keepPictures;
    frameWatch_ = FrameWatch();
    frameWatch_.keepPictures = keep;
    Qel::GetEventManager()->AddListener(Qel::EventCategory::kDisplay, &frameWatch_);
  } else {
    Qel::GetEventManager()->RemoveListener(&frameWatch_);
  }
  frameWatch_.listening = watch;
}

// The seed is kept for later starts and also takes effect at once in a run under way.
void GameDriver::SetSeed(uint32_t seed) {
  seed_ = seed;
  if (running_) Qel::GetRandom().Seed(seed);
}

// Options are only collected here; Start() writes them into the options file, so a change during a
// run waits for the next start. They stay in force for all later starts of this driver.
void GameDriver::SetOption(const std::string& key, const std::string& value) { options_.emplace_back(key, value); }

void GameDriver::SetDrawEveryFrame(bool every) {
  drawEveryFrame_ = every;
  if (running_) GetWinApp()->SetDrawEveryFrame(every);
}

// Ends any earlier run first. An empty name leaves the choice of the first node to the game. On
// failure it returns false and failure_ holds the reason.
bool GameDriver::Start(const std::string& firstNode) {
  Stop();
  failure_.clear();
  firstNode_ = firstNode;

  // The options file: the data's own, then the run's lines; the databases
  // stay where the data set lies. The CD path names a folder no medium holds,
  // so that a run plays on the data set alone, whatever discs the machine has
  // mounted.
  const std::filesystem::path data(dataFolder_);
  std::string ini = ReadAll(data / "Tuli.ini");
  // The leading line break keeps this setting on a line of its own even when the data's file does
  // not end with one.
  ini += "\r\nhdpath = " + (data / "resources").string() + "\r\n";
  ini += "cdpath = " + (folder_->Path() / "no-disc").string() + "\r\n";
  for (const auto& [key, value] : options_) ini += key + " = " + value + "\r\n";
  folder_->Write("Tuli.ini", ini);
  // A restart uses the same folder again, and without overwrite_existing the second copy would
  // fail on the file left by the first.
  if (std::filesystem::exists(data / "TuliStr.txt")) {
    std::filesystem::copy_file(data / "TuliStr.txt", folder_->Path() / "TuliStr.txt",
                               std::filesystem::copy_options::overwrite_existing);
  }

  lock_ = std::make_unique<LockHolder>();
  if (lock_->lock.Acquire(GameEntry::kInstanceLockName) != Platform::InstanceLock::Result::kAcquired) {
    failure_ = "the single-instance lock is held";
    lock_.reset();
    return false;
  }

  // The fixed-step clock replaces the real one before any game clock exists.
  ResetApp();
  // These counters start over together with the clock. If renderedFrames_ kept its old value,
  // RenderSound() would stay silent until the new run had caught up with the last one.
  clock_ = std::make_unique<Qel::ManualSystemClock>(0);
  elapsedMs_ = 0.0;
  renderedFrames_ = 0;
  soundPeak_ = 0;
  ResetGameClocks();
  // Seeded before Init(), so that random choices made while the game starts also follow from the
  // seed.
  Qel::GetRandom().Seed(seed_);
  // The new run's time starts again from 0: the hand forgets what it saw.
  if (hand_) hand_ = std::make_unique<MouseChase>(hand_->GetSpeed(), hand_->GetReactionMs());

  try {
    WinApp* app = GetWinApp();
    app->SetSoundOnRequest(true);
    app->SetDrawEveryFrame(drawEveryFrame_);
    if (!firstNode.empty()) app->SetFirstNode(NodeStringToID(firstNode.c_str()));
    // After a failed start the lock and the clock remain until Stop(), which the next Start() and
    // the destructor both call.
    if (!app->Init()) {
      failure_ = "the game did not start (no display)";
      ResetApp();
      return false;
    }
    WatchFrames(true);
  } catch (const std::exception& error) {
    failure_ = error.what();
    GameEntry::ReportFatalError(failure_);
    ResetApp();
    return false;
  }
  running_ = true;
  return true;
}

// May be called without a run and more than once. A run that ended by itself has running_ false
// while the game is still initialised, hence the second half of the test.
void GameDriver::Stop() {
  WatchFrames(false);
  if (running_ || GetWinApp()->IsInitialised()) {
    try {
      ResetApp();
    } catch (const std::exception& error) {
      // An earlier failure is kept, since it is likelier to explain the run than one met while
      // closing down.
      if (failure_.empty()) failure_ = error.what();
    }
  }
  running_ = false;
  // The game's clocks go before the clock they run on.
  ResetGameClocks();
  clock_.reset();
  // The lock goes last, when the game and its clocks are already gone.
  lock_.reset();
}

bool GameDriver::Restart() { return Start(firstNode_); }

// The clock takes whole milliseconds, so the fractions are carried in elapsedMs_. With a step of
// 16.7 the clock moves by 16, 17 and 17, to stand at 50 after three steps, where cutting each step
// would give 48.
void GameDriver::AdvanceClock() {
  if (!clock_) return;
  const double before = elapsedMs_;
  elapsedMs_ += stepMs_;
  clock_->Advance(static_cast<int>(std::floor(elapsedMs_) - std::floor(before)));
}

// Makes one pass of the game's loop, which may handle an event or run a frame. False means the run
// is over; after an ordinary quit failure_ is left alone, after an exception it holds the text.
bool GameDriver::StepPass() {
  if (!running_) return false;
  try {
    if (!GetWinApp()->RunOnce()) {
      running_ = false;
      return false;
    }
  } catch (const std::exception& error) {
    failure_ = error.what();
    GameEntry::ReportFatalError(failure_);
    running_ = false;
    return false;
  }
  return true;
}

// Leaves the clock where it is, unlike RunFrames(). The limit of 1000 passes keeps a loop that
// never reaches a frame from hanging the test.
void GameDriver::Pump() {
  // Handle waiting events: a pass that ran a frame ends the pumping.
  for (int guard = 0; guard < 1000 && running_; ++guard) {
    const int frames = GetFrameCount();
    if (!StepPass()) return;
    if (GetFrameCount() != frames) return;
  }
}

void GameDriver::RenderSound() {
  auto* manager = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  std::shared_ptr<Platform::SoundDevice> device = manager ? manager->GetDirectSound() : nullptr;
  if (!device || device->Output() != Platform::SoundOutput::kManual) return;
  const Platform::WaveFormat format = device->OutputFormat();
  if (format.blockAlign == 0) return;
  // The amount due is worked out from the whole elapsed time, so rounding does not add up: at
  // 22050 samples a second, 100 ms makes 2205 frames, and only those beyond renderedFrames_ are
  // mixed.
  const auto due = static_cast<uint64_t>(std::floor(elapsedMs_ * format.samplesPerSec / 1000.0));
  if (due <= renderedFrames_) return;
  std::vector<uint8_t> mix(static_cast<size_t>(due - renderedFrames_) * format.blockAlign);
  device->Render(mix);
  renderedFrames_ = due;
  if (format.bitsPerSample == 16) {
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
      // The cast to 16 bits restores the sign, and the int holds the magnitude of -32768, which 16
      // bits could not.
      const int sample = static_cast<int16_t>(mix[i] | (mix[i + 1] << 8));
      soundPeak_ = std::max(soundPeak_, sample < 0 ? -sample : sample);
    }
  }
}

// Reading the peak clears it, so each call covers the sound rendered since the one before.
int GameDriver::TakeSoundPeak() {
  const int peak = soundPeak_;
  soundPeak_ = 0;
  return peak;
}

bool GameDriver::ShowNode(int id, const std::function<std::unique_ptr<GameNode>()>& make) {
  if (!running_) return false;
  try {
    GetNodeManager().AdoptNode(id, make);
  } catch (const std::exception& error) {
    failure_ = error.what();
    GameEntry::ReportFatalError(failure_);
    running_ = false;
    return false;
  }
  return GetNodeManager().GetNode() != nullptr;
}

// Returns fewer than asked for when the run ends on the way. The clock moves first in each round,
// because the hand and the sound both go by the new time.
int GameDriver::RunFrames(int count) {
  int ran = 0;
  while (ran < count && running_) {
    if (!follow_.empty()) {
      // The object is looked up anew for each frame, and the pointer goes to its centre. While it
      // is absent or hidden, the pointer stays where it is.
      const GenericObject* followed = FindObject(follow_);
      if (followed && followed->IsShown()) {
        const Qel::Box3 bounds = followed->GetBounds();
        MoveMouse((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
      }
    }
    AdvanceClock();
    MoveHand();
    RenderSound();
    const int before = GetFrameCount();
    // Events first, then the frame (the loop's own order).
    for (int guard = 0; guard < 1000 && running_ && GetFrameCount() == before; ++guard) StepPass();
    if (GetFrameCount() != before) {
      ++ran;
      // The hand looks after the frame has run, so what it sees can only guide its move in the
      // next round.
      LookAtChased();
    }
  }
  return ran;
}

// An empty name ends the chase. Any other call starts with a fresh hand that remembers nothing of
// the former object.
void GameDriver::ChaseWithMouse(const std::string& objectName, int speed, int reactionMs) {
  chased_ = objectName;
  hand_ = objectName.empty() ? nullptr : std::make_unique<MouseChase>(speed, reactionMs);
}

void GameDriver::MoveHand() {
  if (!hand_ || !running_) return;
  int x = 0, y = 0;
  GetMousePosition(x, y);
  const int wasX = x, wasY = y;
  hand_->Move(GetTime(), x, y);
  // A hand that did not move sends nothing, so it does not disturb a pointer placed by other
  // means.
  if (x != wasX || y != wasY) MoveMouse(x, y);
}

void GameDriver::LookAtChased() {
  if (!hand_ || !running_) return;
  const GenericObject* object = FindObject(chased_);
  const bool shown = object && object->GetDrawable() && object->GetDrawable()->IsVisible();
  MouseChase::Box box;
  if (shown) {
    const Qel::Box3 bounds = object->GetBounds();
    box = MouseChase::Box{bounds.x1, bounds.y1, bounds.x2, bounds.y2};
  }
  // A hidden object is reported too, with an empty box, so that the hand learns it is gone.
  hand_->See(GetTime(), shown, box);
}

void GameDriver::GetMousePosition(int& x, int& y) const { Platform::VideoSystem::MousePosition(x, y); }

// The condition is tested after each frame and not before the first, so at least one frame runs
// unless maxFrames is 0.
bool GameDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (RunFrames(1) != 1) return false;
    if (condition()) return true;
  }
  return false;
}

void GameDriver::MoveMouse(int x, int y) { Platform::ShellEvents::WarpMouse(x, y); }

// Takes three frames, one each for the move, the press and the release, so the game can notice the
// pointer before the press and the held button before its release.
void GameDriver::Click(int x, int y, int button) {
  MoveMouse(x, y);
  RunFrames(1);
  Platform::ShellEvent event;
  event.type = Platform::ShellEvent::Type::kMouseDown;
  event.button = button;
  event.x = x;
  event.y = y;
  Platform::ShellEvents::Push(event);
  RunFrames(1);
  event.type = Platform::ShellEvent::Type::kMouseUp;
  Platform::ShellEvents::Push(event);
  RunFrames(1);
}

// Clicks the middle of the bounds, so an object reaching from 100 to 140 is clicked at 120. True
// means only that the object was found, not that it was visible or reacted.
bool GameDriver::ClickObject(const std::string& name, int button) {
  GenericObject* object = FindObject(name);
  if (!object) return false;
  const Qel::Box3 bounds = object->GetBounds();
  Click((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2, button);
  return true;
}

// Tries the named keys, then the function keys, then single characters; 0 means the name is
// unknown.
int GameDriver::KeySymbol(const std::string& name) {
  using namespace Platform;
  static const std::map<std::string, int> kNamed = {
      {"space", ' '},
      {"escape", '\x1b'},
      {"return", '\r'},
      {"enter", '\r'},
      {"tab", '\t'},
      {"backspace", '\b'},
      {"delete", HostKey::kDelete},
      {"up", HostKey::kUp},
      {"down", HostKey::kDown},
      {"right", HostKey::kRight},
      {"left", HostKey::kLeft},
      {"insert", HostKey::kInsert},
      {"home", HostKey::kHome},
      {"end", HostKey::kEnd},
  };
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (auto it = kNamed.find(lower); it != kNamed.end()) return it->second;
  if (lower.size() >= 2 && lower[0] == 'f' && lower.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int n = std::stoi(lower.substr(1));
    // "f1" gives kF1 and "f12" gives kF1 + 11. A number outside the range, such as "f0", falls
    // through and ends as 0.
    if (n >= 1 && n <= HostKey::kF15 - HostKey::kF1 + 1) return HostKey::kF1 + n - 1;
  }
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(lower[0]);
    if (c >= 32 && c < 127) return c;
  }
  return 0;
}

// Press and release are queued together and one frame is run after them, unlike the three of
// Click(). An unknown name queues nothing and runs no frame.
bool GameDriver::PressKey(const std::string& name, bool alt) {
  const int symbol = KeySymbol(name);
  if (symbol == 0) return false;
  Platform::ShellEvent event;
  event.type = Platform::ShellEvent::Type::kKeyDown;
  event.key = symbol;
  // A key of a character types it (unshifted); the others type nothing.
  event.character = symbol < 128 ? symbol : 0;
  event.alt = alt;
  Platform::ShellEvents::Push(event);
  event.type = Platform::ShellEvent::Type::kKeyUp;
  event.character = 0;
  Platform::ShellEvents::Push(event);
  RunFrames(1);
  return true;
}

void GameDriver::CloseWindow() {
  Platform::ShellEvent event;
  event.type = Platform::ShellEvent::Type::kQuit;
  Platform::ShellEvents::Push(event);
  Pump();
}

int GameDriver::CurrentNode() const { return GetNodeManager().GetCurrentId(); }

std::string GameDriver::CurrentNodeName() const { return GetNodeManager().GetCurrentNodeName(); }

// Searches the node, then its HUD, then its overlay; where a name occurs in more than one, the
// first wins.
GenericObject* GameDriver::FindObject(const std::string& name) const {
  GameNode* node = GetNodeManager().GetNode();
  if (!node) return nullptr;
  if (GenericObject* object = node->FindObject(name.c_str())) return object;
  if (Hud* hud = node->GetHud()) {
    if (GenericObject* object = hud->GetObjects().FindByName(name.c_str())) return object;
  }
  if (Overlay* overlay = node->GetOverlay()) return overlay->GetObjects().FindByName(name.c_str());
  return nullptr;
}

bool GameDriver::IsObjectVisible(const std::string& name) const {
  GenericObject* object = FindObject(name);
  return object && object->GetDrawable() && object->GetDrawable()->IsVisible();
}

bool GameDriver::IsQuitRequested() const { return GetWinApp()->IsQuitRequested(); }

int GameDriver::GetFrameCount() const { return GetWinApp()->GetFpsCounter().GetTotalFrames(); }

bool GameDriver::UsesHardwareRenderer() const { return running_ && GetWinApp()->UsesDirect3D(); }

bool GameDriver::LoseDisplay(bool canReset) {
  Qel::D3DDisplayDevice* display = running_ ? GetWinApp()->GetD3DDisplay() : nullptr;
  if (!display) return false;
  display->MarkLost(canReset);
  return true;
}

bool GameDriver::RestoreDisplay() {
  Qel::D3DDisplayDevice* display = running_ ? GetWinApp()->GetD3DDisplay() : nullptr;
  if (!display) return false;
  display->AllowReset();
  return true;
}

// Only queues the event, with the size in its x and y; the game handles it in a later pass.
bool GameDriver::ResizeWindow(int width, int height) {
  Platform::ShellEvent event;
  event.type = Platform::ShellEvent::Type::kResize;
  event.x = width;
  event.y = height;
  return Platform::ShellEvents::Push(event);
}

bool GameDriver::WasLastFrameDrawn() const {
  // A frame drawn while the counter shows 41 is recorded as 42, which the counter reaches on
  // presenting it. If frame 43 then runs without drawing, the two numbers differ. A negative
  // number means nothing was drawn yet.
  return frameWatch_.lastDrawnFrame >= 0 && frameWatch_.lastDrawnFrame == GetFrameCount();
}

// With Direct3D this gives the copy made at the last drawn frame, which exists only if
// keepPictures was on by then; otherwise it reads the back buffer as it is now. Without a picture
// the result is empty and the size 0 by 0.
std::vector<uint8_t> GameDriver::ReadBackBuffer(int& width, int& height) const {
  width = height = 0;
  WinApp* app = GetWinApp();
  if (app->UsesDirect3D()) {
    std::vector<uint8_t> rgb =
        ToRgb(frameWatch_.pixels.data(), frameWatch_.pitch, frameWatch_.format, frameWatch_.width, frameWatch_.height);
    if (!rgb.empty()) {
      width = frameWatch_.width;
      height = frameWatch_.height;
    }
    return rgb;
  }
  Qel::DisplayDevice* display = app->GetDisplay();
  Qel::DrawingSurface* back = display ? display->GetBackBuffer() : nullptr;
  if (!back) return {};
  Qel::SurfaceLock lock(back, Qel::DrawingSurface::LockRead);
  std::vector<uint8_t> rgb = ToRgb(static_cast<const uint8_t*>(lock.GetPixels()), lock.GetPitch(),
                                   back->GetPixelFormat(), back->GetWidth(), back->GetHeight());
  if (!rgb.empty()) {
    width = back->GetWidth();
    height = back->GetHeight();
  }
  return rgb;
}

// Gives 0xRRGGBB, so red 255, green 128 and blue 0 make 0xFF8000. A point outside the picture
// gives 0, the same as black. Each call converts the whole picture, so use ReadBackBuffer() to
// examine many points.
uint32_t GameDriver::BackBufferRgb(int x, int y) const {
  int width = 0, height = 0;
  const std::vector<uint8_t> rgb = ReadBackBuffer(width, height);
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

// False means that there was no picture or that writing it failed.
bool GameDriver::SaveScreenshot(const std::string& path) const {
  int width = 0, height = 0;
  const std::vector<uint8_t> rgb = ReadBackBuffer(width, height);
  return !rgb.empty() && WritePng(path, width, height, rgb);
}

}  // namespace QelTest
