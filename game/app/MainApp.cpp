/*
 * Starts the game's services, advances and draws the game one frame at a time, and takes
 * everything down again. Init reads the options before the databases, captions and debug text that
 * depend on them, and leaves the first node as a request that Frame carries out. Frame updates
 * clocks, movies, sound and the current node in a fixed order, then normally draws only if a trial
 * drawing differs from the last picture shown. The Post methods turn input into events for the
 * event manager.
 */
#include "game/app/MainApp.h"

#include <chrono>
#include <cstdio>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/foundation/SystemClock.h"
#include "QelSDK/src/resources/DatabaseManager.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/IFileSpec.h"
#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/SurfaceRegistry.h"
#include "audio/engine/SoundManager.h"
#include "audio/engine/SoundRegistry.h"
#include "game/app/NodeFactory.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/ApplicationClock.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/DataFolders.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/KeyInputRecord.h"
#include "game/framework/shell/MouseInputRecord.h"
#include "game/framework/textdata/TxtDataLoader.h"

namespace {

// A missing file gives a null stream rather than an error, so Tuli.ini is optional: Init then
// keeps the options as they stand.
Qel::StreamPtr OpenInWorkingFolder(const char* name) {
  Qel::FileSpecPtr spec = Qel::CreateFileSpec(name);
  if (!spec || !Qel::FileExists(spec)) return nullptr;
  return Qel::OpenFile(spec, Qel::kFileRead | Qel::kFileOpenExisting);
}

// A game folder without any of the game's databases cannot show a single
// picture: stop at once and say where the game looked, rather than at the
// first sprite that is missing.
void RequireGameData(const Qel::DatabaseManager& databases) {
  if (!databases.IsEmpty()) return;
  throw FatalError("No game data found: no database of the game in " +
                   DataFolders::DescribeLookedIn(
                       databases, {databases.GetLanguage(), std::string(Qel::DatabaseManager::kUniversalFolder)}) +
                   ". The option hdpath in Tuli.ini names the folder that holds the game's data.");
}

int SystemTime() {
  const Qel::SystemClock* clock = Qel::GetSystemClock();
  return clock ? clock->GetTime() : 0;
}

}  // namespace

MainApp::MainApp() {
  SetApp(this);
  NodeManager::SetFactory(&NodeFactory::CreateNode);
}

MainApp::~MainApp() { SetApp(nullptr); }

bool MainApp::Init() {
  GetApplicationClock()->SetTime(0);
  GetGameClock()->SetTime(0);

  if (Qel::StreamPtr ini = OpenInWorkingFolder("Tuli.ini")) GetTxtDataLoader().Load(ini, &options_);
  const std::string cdPath = options_.cdPath;
  const std::string hdPath = options_.hdPath;

  LoadStrings(OpenInWorkingFolder("TuliStr.txt"));

  Qel::DatabaseManager* databases = Qel::GetDatabaseManager();
  databases->Init(cdPath, hdPath, options_.language);
  databases->AddDatabase("Global");
  databases->AddDatabase("Movies");
  databases->AddDatabase("Music");
  // Runs after the three AddDatabase calls, which fill what it checks, and before the display
  // opens, so a folder without data fails without a game window.
  RequireGameData(*databases);

  if (!OpenDisplay()) return false;
  if (!RegisterSurfaceTypes()) return false;

  GetMouseCursor().Load("Cursor");
  InitSound();  // the game runs silent when sound does not start
  SetCaptionsEnabled(options_.captionsOn);
  GetNodeManager().RequestNode(firstNode_);
  initialised_ = true;

  const Qel::Color opaqueBlack(0, 0, 0, 255);
  display_->Clear(nullptr, opaqueBlack);
  display_->Present();
  display_->Clear(nullptr, opaqueBlack);
  return true;
}

bool MainApp::OpenDisplay() {
  const bool opened = CreateDisplay();
  alphaAvailable_ = opened && display_ && display_->HasCapabilities(Qel::DisplayDevice::CapAlpha);
  return opened;
}

void MainApp::Frame() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  GetApplicationClock()->Update();
  if (!paused_) GetGameClock()->Update();

  MoviePlayer& movies = GetMoviePlayer();
  // Read before UpdateAll, so that a movie ending during the update shows as a change from playing
  // to not playing and is stopped once.
  const bool moviePlaying = movies.IsPlaying();
  Qel::Periodical::UpdateAll();
  if (moviePlaying && !movies.IsPlaying()) movies.Stop();
  // Movie events raised inside a play request reach the nodes now, after the
  // script that asked for the movie has finished its step.
  movies.DeliverPendingEvents();

  NodeManager& nodes = GetNodeManager();
  // Switching before the update lets a new node be updated and drawn in the same frame.
  if (nodes.IsSwitchPending()) nodes.SwitchNode();
  UpdateSound();
  nodes.Update();
  const Clock::time_point updated = Clock::now();
  // Both start at the update's end, so a frame without a display adds zero drawing and presenting
  // time.
  Clock::time_point drawn = updated;
  Clock::time_point presented = updated;

  if (display_) {
    if (FrameMayDiffer()) {
      // With drawEveryFrame_ set, FrameMayDiffer returns before recording anything, so there is no
      // changed area to limit the frame to.
      display_->LimitFrame(drawEveryFrame_ ? nullptr : frameRecorder_.GetChangedArea());
      display_->Clear(nullptr, Qel::Color::Black(display_->GetPixelFormat()));
      if (display_->BeginFrame() == 0) {
        Qel::DrawingSurface* back = display_->GetBackBuffer();
        nodes.Draw(back);
        DrawDebugInfo(back);
        display_->EndFrame();
        drawn = Clock::now();
        if (display_->Present() == 0) {
          frameRecorder_.Presented();
        } else {
          // The picture did not reach the screen, so it must not serve as the one the next frame
          // is compared with.
          frameRecorder_.Forget();
        }
        presented = Clock::now();
      } else {
        frameRecorder_.Forget();
      }
    } else {
      frameProfile_.unchangedFrames += 1;
      // The trial drawing counts as drawing time: if the update ended at 10 ms and the comparison
      // at 12 ms, drawing gains 2 ms and presenting 0.
      drawn = presented = Clock::now();
    }
    AfterFrame();
  }
  // Unchanged frames count too, so the rate shown is that of the loop, not of pictures presented.
  fpsCounter_.FrameDone(SystemTime());
  frameProfile_.frames += 1;
  frameProfile_.updateNs += std::chrono::duration_cast<std::chrono::nanoseconds>(updated - start).count();
  frameProfile_.drawNs += std::chrono::duration_cast<std::chrono::nanoseconds>(drawn - updated).count();
  frameProfile_.presentNs += std::chrono::duration_cast<std::chrono::nanoseconds>(presented - drawn).count();
}

bool MainApp::FrameMayDiffer() {
  if (drawEveryFrame_ || !display_) return true;
  Qel::DrawingSurface* standIn = frameRecorder_.Begin(*display_);
  GetNodeManager().Draw(standIn);
  // The debug text is part of the comparison, so a new rate or mouse position alone causes a
  // redraw.
  DrawDebugInfo(standIn);
  return frameRecorder_.Differs(*display_);
}

void MainApp::PauseGame() {
  // Pauses do not nest: two calls to PauseGame are undone by one ResumeGame.
  if (paused_) return;
  GetGameClock()->Pause(true);
  paused_ = true;
}

void MainApp::ResumeGame() {
  if (!paused_) return;
  GetGameClock()->Pause(false);
  paused_ = false;
}

void MainApp::OnActivate(bool active) {
  if (!initialised_ || active == active_) return;
  active_ = active;
  // Only the application clock stops here; paused_ is untouched, so a pause made by PauseGame
  // outlasts a change of window.
  GetApplicationClock()->Pause(!active);
  // The game's sounds have no global focus: silent while another window is active.
  if (Qel::SoundManager* sound = Qel::GetSoundManager()) sound->SetFocus(active);
  if (!display_) return;
  if (active) {
    display_->UnlockGamma(1.0f, 1.0f, 1.0f);
    ShowSystemCursor(false);
  } else {
    display_->LockGamma(1.0f, 1.0f, 1.0f);
    ShowSystemCursor(true);
  }
}

void MainApp::PostKeyDown(int keyCode) {
  KeyInputRecord record;
  record.keyCode = static_cast<uint16_t>(keyCode);
  Qel::GetEventManager()->Post(Qel::EventCategory::kInput, Qel::InputEvent::kKeyDown, Qel::ToEventData(&record));
}

void MainApp::PostKeyUp(int keyCode) {
  KeyInputRecord record;
  record.keyCode = static_cast<uint16_t>(keyCode);
  Qel::GetEventManager()->Post(Qel::EventCategory::kInput, Qel::InputEvent::kKeyUp, Qel::ToEventData(&record));
}

void MainApp::PostChar(int keyCode) {
  KeyInputRecord record;
  record.keyCode = static_cast<uint16_t>(keyCode);
  Qel::GetEventManager()->Post(Qel::EventCategory::kInput, Qel::InputEvent::kChar, Qel::ToEventData(&record));
}

void MainApp::PostMouseInput(int code, int x, int y, int button) {
  MouseInputRecord record;
  record.x = x;
  record.y = y;
  record.button = static_cast<uint16_t>(button);
  Qel::GetEventManager()->Post(Qel::EventCategory::kInput, code, Qel::ToEventData(&record));
}

std::string MainApp::ComposeDebugInfo() {
  std::string text;
  if (options_.showDebugInfo) {
    DescribeRenderer(text);
    text += "Node:     ";
    text += GetNodeManager().GetCurrentNodeName();
    text += "\n";
    MouseCursor& cursor = GetMouseCursor();
    if (cursor.IsVisible()) {
      char line[64];
      const Qel::Point at = cursor.GetPosition();
      // Two 32-bit numbers of up to 11 characters each make a line of at most 35 characters, which
      // fits the 64 with its closing zero.
      std::snprintf(line, sizeof line, "Mouse:    %d, %d\n", at.x, at.y);
      text += line;
    }
  }
  if (options_.showFrameRate) {
    char line[64];
    std::snprintf(line, sizeof line, "fps:      %.02f\n", static_cast<double>(fpsCounter_.GetFps()));
    text += line;
  }
  return text;
}

void MainApp::DrawDebugInfo(Qel::DrawingSurface* target) {
  if (!options_.showFrameRate && !options_.showDebugInfo) return;
  DrawDebugText(ComposeDebugInfo().c_str(), target);
}

void MainApp::Shutdown() {
  // Users go before what they use: the node, movies and music end before sound, the display and
  // the registries. Init can fail before sound or the first node exists, so each step has to cope
  // with a part that never started.
  GetMouseCursor().Unload();
  GetNodeManager().Shutdown();
  GetMoviePlayer().Shutdown();
  GetMusicManager().Shutdown();
  UnregisterSurfaceTypes();
  ShutdownSound();
  display_.reset();
  Qel::DestroySoundRegistry(Qel::GetSoundRegistry());
  Qel::DestroySurfaceRegistry();
  Qel::DestroyDatabaseManager(Qel::GetDatabaseManager());
  Qel::DestroyResourceManager(Qel::GetResourceManager());
  Qel::DestroyEventManager();
  initialised_ = false;
}
