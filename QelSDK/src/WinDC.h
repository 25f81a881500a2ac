#pragma once
// Owner of one memory device context.

#include <memory>

namespace Platform {
class GdiContext;
}

namespace Qel {

class WinDC {
 public:
  WinDC();
  ~WinDC();
  WinDC(const WinDC&) = delete;
  WinDC& operator=(const WinDC&) = delete;

  // Drops any previous context and makes one compatible with `dc` (null = the
  // screen); false on failure.
  bool CreateCompatible(const Platform::GdiContext* dc);
  void Delete();
  void Release() { Delete(); }
  Platform::GdiContext* GetHandle() const { return dc_.get(); }

 private:
  std::unique_ptr<Platform::GdiContext> dc_;
};

}  // namespace Qel
