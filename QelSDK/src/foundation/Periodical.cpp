#include "QelSDK/src/foundation/Periodical.h"

#include <algorithm>
#include <vector>

namespace Qel {
namespace {

// Never freed: periodicals with static storage may stop while the process exits,
// after any static list would already be gone.
std::vector<Periodical*>& List() {
  static auto* list = new std::vector<Periodical*>();
  return *list;
}

int g_walkDepth = 0;

class WalkScope {
 public:
  WalkScope() { ++g_walkDepth; }
  ~WalkScope() { --g_walkDepth; }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;
  bool Outermost() const { return g_walkDepth == 1; }
};

}  // namespace

Periodical::~Periodical() {
  if (active_) {
    ClearEntry();
    active_ = false;
  }
}

bool Periodical::Start() {
  if (active_) return true;
  active_ = true;
  List().push_back(this);
  return OnStart();
}

void Periodical::Stop() {
  if (!active_) return;
  OnStop();
  ClearEntry();
  active_ = false;
}

void Periodical::ClearEntry() {
  auto& list = List();
  auto entry = std::find(list.begin(), list.end(), this);
  if (entry != list.end()) *entry = nullptr;
}

void Periodical::UpdateAll() {
  auto& list = List();
  WalkScope scope;
  if (!scope.Outermost()) {
    // A walk started from inside a tick only ticks; the outer walk owns the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (Periodical* task = list[i]) task->Update();
    }
    return;
  }
  // Cleared entries are squeezed out as the walk passes them: every live entry
  // moves down to `kept` before it is ticked, and the slot it left is cleared, so
  // the part between `kept` and the walk holds only cleared slots. Anything
  // appended during a tick is reached by the same walk.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Periodical* task = list[i];
    if (!task) continue;
    if (kept != i) {
      list[i] = nullptr;
      list[kept] = task;
    }
    ++kept;
    task->Update();
  }
  list.resize(kept);
}

std::size_t Periodical::EntryCount() { return List().size(); }

}  // namespace Qel
