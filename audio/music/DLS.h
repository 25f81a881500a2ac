#pragma once
// An instrument collection: while loaded, both performances' synthesisers play
// with its instruments over the General MIDI set, so that segments loaded later
// find them.

#include <string>

#include "audio/core/ObjectPool.h"
#include "audio/music/IDLS.h"

namespace Audio {

class DLS final : public IDLS {
 public:
  static ObjectPool<DLS>& Pool();
  // A collection of the pool for `holder` (false before the library starts).
  static bool Create(DLSPtr& holder);

  // IAudioBase
  void Release() override;
  bool IsInitialized() override { return initialized_; }
  bool Load() override;
  bool Unload() override;
  bool IsLoaded() override;
  // IDLS
  bool Init(const std::string& path) override;
  bool EnsureLoaded() override;
  // Unloads the collection when its last user lets go of it.
  bool EnsureUnloaded() override;

  int UseCount() const { return users_; }
  int PoolIndex() const { return poolIndex_; }
  void SetPoolIndex(int index) { poolIndex_ = index; }

 private:
  void ResetFields();

  int poolIndex_ = -1;
  bool initialized_ = false;
  // The collection as each performance holds it (-1: not held).
  int musicId_ = -1;
  int soundId_ = -1;
  bool loaded_ = false;
  std::string path_;
  int users_ = 0;
};

}  // namespace Audio
