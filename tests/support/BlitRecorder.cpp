/*
 * Swaps the registered blit between memory surfaces for one that logs its areas first. That
 * callback is a free function without access to a recorder, so the log is a single static vector
 * shared by all instances; creating or destroying one empties it for the others too.
 */
#include "tests/support/BlitRecorder.h"

#include "QelSDK/src/surface/SurfacePairRegistry.h"
#include "tests/support/MemorySurface.h"

namespace QelTest {
namespace {

std::vector<BlitRecorder::Record>& Log() {
  static std::vector<BlitRecorder::Record> log;
  return log;
}

int LoggingBlit(Qel::DrawingSurface* source, Qel::DrawingSurface* destination, const Qel::Rect* sourceArea,
                const Qel::Rect* destinationArea) {
  const Qel::Rect whole(0, 0, source->GetWidth(), source->GetHeight());
  const Qel::Rect from = sourceArea ? *sourceArea : whole;
  // A missing destination area is logged as the top left corner at the source area's size.
  const Qel::Rect to = destinationArea ? *destinationArea : Qel::Rect(0, 0, from.Width(), from.Height());
  Log().push_back({from, to});
  return MemorySurface::BlitPixels(source, destination, sourceArea, destinationArea);
}

}  // namespace

BlitRecorder::BlitRecorder() {
  Log().clear();
  MemorySurface::RegisterBlitFunctions();
  Qel::RegisterBlitFunction(MemorySurface::kTypeName, MemorySurface::kTypeName, &LoggingBlit);
}

BlitRecorder::~BlitRecorder() {
  MemorySurface::RegisterBlitFunctions();
  Log().clear();
}

const std::vector<BlitRecorder::Record>& BlitRecorder::Records() const { return Log(); }

void BlitRecorder::Clear() { Log().clear(); }

}  // namespace QelTest
