#include "platform/dialog/DialogKeyFeed.h"

#include <deque>
#include <mutex>
#include <optional>

namespace Platform {
namespace {

std::mutex& FeedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<std::string>& Feed() {
  static std::deque<std::string> feed;
  return feed;
}

std::vector<DialogKeyFeed::ShownWindow>& Shown() {
  static std::vector<DialogKeyFeed::ShownWindow> shown;
  return shown;
}

}  // namespace

void DialogKeyFeed::Queue(const std::string& spaceSeparatedKeys) {
  std::lock_guard<std::mutex> lock(FeedMutex());
  Feed().push_back(spaceSeparatedKeys);
}

void DialogKeyFeed::Clear() {
  std::lock_guard<std::mutex> lock(FeedMutex());
  Feed().clear();
  Shown().clear();
}

std::vector<DialogKeyFeed::ShownWindow> DialogKeyFeed::TakeShownWindows() {
  std::lock_guard<std::mutex> lock(FeedMutex());
  std::vector<ShownWindow> shown = std::move(Shown());
  Shown().clear();
  return shown;
}

// Taken by the dialog windows as they show (see GtkSession).
std::optional<std::string> TakeFedKeys() {
  std::lock_guard<std::mutex> lock(FeedMutex());
  if (Feed().empty()) return std::nullopt;
  std::string keys = std::move(Feed().front());
  Feed().pop_front();
  return keys;
}

// Noted by the dialog windows that took fed keys as they show (see GtkSession).
void NoteShownWindow(DialogKeyFeed::ShownWindow window) {
  std::lock_guard<std::mutex> lock(FeedMutex());
  Shown().push_back(std::move(window));
}

}  // namespace Platform
