/*
 * Drives the program from its arguments to its exit status. Main holds the instance lock around
 * everything else and runs the application's Init, Run and Shutdown inside one try block. A
 * std::exception from any of them lands in ReportFatalError, which shuts the application down on
 * that path instead.
 */
#include "game/app/GameEntry.h"

#include <ctime>
#include <exception>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/Random.h"
#include "base/PrintableText.h"
#include "game/app/WinApp.h"
#include "game/framework/story/NodeNames.h"
#include "platform/dialog/HostMessageBox.h"
#include "platform/shell/ErrorOutput.h"
#include "platform/shell/InstanceLock.h"
#include "platform/video/VideoSystem.h"

int GameEntry::FirstNodeFromArguments(const std::vector<std::string>& arguments) {
  // Testing i + 1 ignores a trailing "--node" without a name and copes with an empty list. The
  // first match wins.
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--node" || arguments[i] == "-node") return NodeStringToID(arguments[i + 1].c_str());
  }
  return 0;
}

void GameEntry::ReportFatalError(const std::string& text) {
  Platform::VideoSystem::ShowCursor(1);
  Platform::ErrorOutput::Show("Error", Qel::PrintableText(text));
  WinApp* app = GetWinApp();
  try {
    app->Shutdown();
  } catch (const std::exception&) {
    // Releasing what is left must not hide the first error.
  }
}

bool GameEntry::ShowErrorBox(const std::string& text) {
  std::string shown = Qel::PrintableText(text);
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
  return Platform::ShowErrorMessageBox(shown, "Error");
}

int GameEntry::Main(const std::vector<std::string>& arguments) {
  Platform::InstanceLock lock;
  const Platform::InstanceLock::Result locked = lock.Acquire(kInstanceLockName);
  // A second instance leaves quietly with status 0, before it touches the application.
  if (locked == Platform::InstanceLock::Result::kHeldElsewhere) return 0;
  if (locked == Platform::InstanceLock::Result::kUnavailable) {
    Qel::DebugLog("WARN: no runtime folder for the single-instance lock; running without it\n");
  }

  // Whole seconds: two starts within the same second get the same seed.
  Qel::GetRandom().Seed(static_cast<uint32_t>(std::time(nullptr)));

  int status = 0;
  try {
    WinApp* app = GetWinApp();
    if (const int first = FirstNodeFromArguments(arguments); first != 0) app->SetFirstNode(first);
    if (app->Init()) {
      app->Run();
      app->Shutdown();
    } else {
      Platform::ErrorOutput::Show("Error", "The game could not open its display.");
      // Init may have stopped half way, so what it did create is still released.
      app->Shutdown();
      status = 1;
    }
  } catch (const std::exception& error) {
    // The line on standard error comes first and stays; a player before the
    // game's window also sees the box, once the window is gone.
    const bool onDesktop = Platform::VideoSystem::ShowsOnDesktop();
    // ReportFatalError shuts the display down, so onDesktop has to be read before it.
    ReportFatalError(error.what());
    if (onDesktop) ShowErrorBox(error.what());
    status = 1;
  }
  lock.Release();
  return status;
}
