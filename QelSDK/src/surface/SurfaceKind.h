#pragma once
// The kind argument of the surface factories.

namespace Qel {

struct SurfaceKind {
  // An image to be drawn onto the back buffer (sprites, movie frames, tiles).
  static constexpr int Default = 0;
  // A staging image that is copied rather than drawn (text boxes).
  static constexpr int Plain = 3;
  // A texture or hardware surface.
  static constexpr int Hardware = 4;

  static constexpr bool IsValid(int kind) { return kind == Default || kind == Plain || kind == Hardware; }
};

}  // namespace Qel
