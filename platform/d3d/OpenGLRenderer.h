#pragma once
// The OpenGL side of the Direct3D-shaped layer: textures kept as 32-bit RGBA,
// textured quads drawn in window pixels (origin top-left) with or without alpha
// blending, clears, and reading and writing the window's back buffer. Works on
// the context that is current on the calling thread; main thread only.

#include <cstdint>

#include "platform/d3d/D3DRect.h"

namespace Platform {

class OpenGLRenderer {
 public:
  // What the layer needs of the driver: version 1.2 (BGRA pixels) and textures
  // of at least this many pixels a side.
  static constexpr int kRequiredTextureSide = 2048;

  OpenGLRenderer() = default;
  OpenGLRenderer(const OpenGLRenderer&) = delete;
  OpenGLRenderer& operator=(const OpenGLRenderer&) = delete;

  // Prepares the current context for drawing into a window of that size; false
  // when the driver lacks what the layer needs.
  bool Start(int width, int height);
  // Deletes what the renderer made, while its context is still current.
  void Stop();
  // The context went away with everything in it: forget the names.
  void Forget();
  bool IsStarted() const { return started_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // The driver's largest texture side (0 before Start).
  int GetMaxTextureSide() const { return maxTextureSide_; }

  // A texture whose storage holds at least width x height pixels (rounded up
  // to powers of two); 0 when the driver refuses. The storage size comes back.
  unsigned CreateTexture(int width, int height, int& storageWidth, int& storageHeight);
  void DeleteTexture(unsigned name);
  // Rows of width A8R8G8B8 pixels into the texture at (x, y).
  bool UploadTexture(unsigned name, int x, int y, int width, int height, const std::uint32_t* argb);

  struct Quad {
    // The texels drawn, in pixels of the texture's storage.
    float sourceLeft = 0, sourceTop = 0, sourceRight = 0, sourceBottom = 0;
    // Window positions of the corners: top-left, top-right, bottom-right, bottom-left.
    float x[4] = {0, 0, 0, 0};
    float y[4] = {0, 0, 0, 0};
    // Each texel is multiplied by this A8R8G8B8 colour.
    std::uint32_t color = 0xFFFFFFFFu;
    // Blend by the texel's alpha, or replace.
    bool blend = true;
    // Filter between texels (scaled or turned drawing), or take the nearest.
    bool smooth = false;
  };
  void DrawQuad(unsigned name, int storageWidth, int storageHeight, const Quad& quad);

  // Fills the area (null = the whole window) with an A8R8G8B8 colour.
  void Clear(const D3DRect* area, std::uint32_t argb);
  // From now on drawing and clearing change only pixels inside the area
  // (null: anywhere in the window). Reading is not cut.
  void SetScissor(const D3DRect* area);
  // The back buffer's pixels in the area (inside the window) as top-down rows
  // of A8R8G8B8.
  bool ReadPixels(const D3DRect& area, std::uint32_t* argb);
  // Replaces the back buffer's pixels in the area.
  bool WritePixels(const D3DRect& area, const std::uint32_t* argb);

 private:
  // Sets the driver's scissor to the area, or to the scissor of SetScissor
  // when null.
  void ApplyScissor(const D3DRect* area);

  bool started_ = false;
  bool scissored_ = false;
  D3DRect scissor_;
  int width_ = 0;
  int height_ = 0;
  int maxTextureSide_ = 0;
  unsigned streamTexture_ = 0;
  int streamWidth_ = 0;
  int streamHeight_ = 0;
};

}  // namespace Platform
