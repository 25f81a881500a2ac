#pragma once
// Logs every blit between memory surfaces (and still performs it), so tests can
// check which part of an image was drawn where. Installed for its lifetime;
// afterwards the plain memory blit is registered again.

#include <vector>

#include "QelSDK/src/geometry/Rect.h"

namespace QelTest {

class BlitRecorder {
 public:
  struct Record {
    Qel::Rect sourceArea;
    Qel::Rect destinationArea;
  };

  BlitRecorder();
  ~BlitRecorder();
  BlitRecorder(const BlitRecorder&) = delete;
  BlitRecorder& operator=(const BlitRecorder&) = delete;

  const std::vector<Record>& Records() const;
  void Clear();
};

}  // namespace QelTest
