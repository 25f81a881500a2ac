/*
 * Draws for the layer with fixed-function OpenGL on the current context. Start checks the driver
 * and sets a projection in window pixels; until it succeeds the drawing, texture and pixel calls
 * do nothing or report failure. Callers create a texture, upload pixels into it and pass its name
 * and storage size to DrawQuad. WritePixels takes the same path with a stream texture that the
 * renderer keeps for itself. GL counts rows from the bottom, so scissoring and reading convert
 * from top-left coordinates. Stop must run while the context is current, Forget once it is lost.
 */
#include "platform/d3d/OpenGLRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif
#ifndef GL_UNSIGNED_INT_8_8_8_8_REV
#define GL_UNSIGNED_INT_8_8_8_8_REV 0x8367
#endif
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace Platform {
namespace {

// Gives the smallest power of two not below the value: 5 becomes 8, 8 stays 8, and 1 or less gives
// 1. The value must not exceed 2^30 or the shift overflows; CreateTexture checks it against the
// driver's limit first.
int RoundUpToPowerOfTwo(int value) {
  int side = 1;
  while (side < value) side <<= 1;
  return side;
}

// GL keeps an error until it is read, so old ones are drained before a call whose own result is
// checked. The bound of 16 ends the loop when glGetError keeps reporting an error, as it may
// without a usable context.
void ClearErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {}
}

}  // namespace

bool OpenGLRenderer::Start(int width, int height) {
  started_ = false;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  // GL_VERSION begins with "major.minor", and the string is null without a current context. So
  // "1.1" is refused below, while "1.2" and "2.0" pass.
  if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  if (major < 1 || (major == 1 && minor < 2)) return false;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  if (side < kRequiredTextureSide) return false;
  maxTextureSide_ = side;
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom is the height and top is 0, which turns the y axis over: vertex (0, 0) lands in the
  // window's top-left corner.
  glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_DITHER);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
  glDrawBuffer(GL_BACK);
  glDisable(GL_SCISSOR_TEST);
  scissored_ = false;
  ClearErrors();
  started_ = true;
  return true;
}

void OpenGLRenderer::Stop() {
  if (started_ && streamTexture_) {
    const GLuint name = streamTexture_;
    glDeleteTextures(1, &name);
  }
  Forget();
}

// Makes no GL call, so it also works after the context is gone. The scissor is dropped too and
// must be set again after the next Start.
void OpenGLRenderer::Forget() {
  started_ = false;
  scissored_ = false;
  streamTexture_ = 0;
  streamWidth_ = 0;
  streamHeight_ = 0;
}

unsigned OpenGLRenderer::CreateTexture(int width, int height, int& storageWidth, int& storageHeight) {
  storageWidth = 0;
  storageHeight = 0;
  if (!started_ || width <= 0 || height <= 0 || width > maxTextureSide_ || height > maxTextureSide_) return 0;
  // A 640 x 480 image gets 1024 x 512 storage. The image fills just the top-left part, so callers
  // need the storage size to work out texture coordinates.
  const int w = RoundUpToPowerOfTwo(width);
  const int h = RoundUpToPowerOfTwo(height);
  ClearErrors();
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // BGRA with the reversed packed type reads each pixel as one 32-bit word 0xAARRGGBB, whatever
  // the machine's byte order. The null pointer allocates storage with undefined contents until an
  // upload.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    return 0;
  }
  storageWidth = w;
  storageHeight = h;
  return name;
}

void OpenGLRenderer::DeleteTexture(unsigned name) {
  if (!started_ || name == 0) return;
  const GLuint texture = name;
  glDeleteTextures(1, &texture);
}

// Rows must follow each other without gaps. The rectangle is not compared with the storage here;
// the driver rejects one that reaches outside, and the result is then false.
bool OpenGLRenderer::UploadTexture(unsigned name, int x, int y, int width, int height, const std::uint32_t* argb) {
  if (!started_ || name == 0 || width <= 0 || height <= 0 || !argb) return false;
  ClearErrors();
  glBindTexture(GL_TEXTURE_2D, name);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
  return glGetError() == GL_NO_ERROR;
}

void OpenGLRenderer::DrawQuad(unsigned name, int storageWidth, int storageHeight, const Quad& quad) {
  if (!started_ || name == 0 || storageWidth <= 0 || storageHeight <= 0) return;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  // The filter belongs to the texture object, so it is set for each quad and not left over from
  // the previous draw.
  const GLint filter = quad.smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  if (quad.blend) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  // Texels become fractions of the storage, not of the image: a right edge at 640 in 1024 storage
  // gives 0.625.
  const float u0 = quad.sourceLeft / static_cast<float>(storageWidth);
  const float u1 = quad.sourceRight / static_cast<float>(storageWidth);
  const float v0 = quad.sourceTop / static_cast<float>(storageHeight);
  const float v1 = quad.sourceBottom / static_cast<float>(storageHeight);
  // Each cast keeps the low byte, so 0x80FF4020 gives red 0xFF, green 0x40, blue 0x20 and alpha
  // 0x80. The texture environment set in Start multiplies texels by this.
  glColor4ub(static_cast<GLubyte>(quad.color >> 16), static_cast<GLubyte>(quad.color >> 8),
             static_cast<GLubyte>(quad.color), static_cast<GLubyte>(quad.color >> 24));
  glBegin(GL_QUADS);
  glTexCoord2f(u0, v0);
  glVertex2f(quad.x[0], quad.y[0]);
  glTexCoord2f(u1, v0);
  glVertex2f(quad.x[1], quad.y[1]);
  glTexCoord2f(u1, v1);
  glVertex2f(quad.x[2], quad.y[2]);
  glTexCoord2f(u0, v1);
  glVertex2f(quad.x[3], quad.y[3]);
  glEnd();
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
}

void OpenGLRenderer::Clear(const D3DRect* area, std::uint32_t argb) {
  if (!started_) return;
  D3DRect cut;
  if (area) {
    cut = *area;
    if (scissored_) {
      // glClear obeys the scissor, so the area is applied as one, cut to the scissor already set:
      // left and right of 0 and 100 against 50 and 200 leave 50 to 100.
      cut = D3DRect{std::max(cut.left, scissor_.left), std::max(cut.top, scissor_.top),
                    std::min(cut.right, scissor_.right), std::min(cut.bottom, scissor_.bottom)};
    }
    if (cut.Width() <= 0 || cut.Height() <= 0) return;
    ApplyScissor(&cut);
  }
  glClearColor(static_cast<float>((argb >> 16) & 255) / 255.0f, static_cast<float>((argb >> 8) & 255) / 255.0f,
               static_cast<float>(argb & 255) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Puts back the scissor of SetScissor, or turns scissoring off if none is set.
  if (area) ApplyScissor(nullptr);
}

void OpenGLRenderer::SetScissor(const D3DRect* area) {
  scissored_ = area != nullptr;
  if (area) scissor_ = *area;
  if (started_) ApplyScissor(nullptr);
}

void OpenGLRenderer::ApplyScissor(const D3DRect* area) {
  if (!area && scissored_) area = &scissor_;
  if (!area) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // GL measures from the bottom edge: in a window 480 high, an area with bottom 110 starts at 370.
  // Negative sizes are a GL error, so they become 0, which lets nothing be drawn.
  glScissor(area->left, height_ - area->bottom, std::max(area->Width(), 0), std::max(area->Height(), 0));
}

bool OpenGLRenderer::ReadPixels(const D3DRect& area, std::uint32_t* argb) {
  if (!started_ || !argb) return false;
  const int w = area.Width();
  const int h = area.Height();
  if (w <= 0 || h <= 0 || area.left < 0 || area.top < 0 || area.right > width_ || area.bottom > height_) {
    return false;
  }
  ClearErrors();
  glReadPixels(area.left, height_ - area.bottom, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
  if (glGetError() != GL_NO_ERROR) return false;
  // The driver gives the rows bottom-up.
  std::vector<std::uint32_t> row(static_cast<size_t>(w));
  // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the middle
  // one stays.
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
    std::uint32_t* a = argb + static_cast<size_t>(top) * static_cast<size_t>(w);
    std::uint32_t* b = argb + static_cast<size_t>(bottom) * static_cast<size_t>(w);
    std::memcpy(row.data(), a, row.size() * 4);
    std::memcpy(a, b, row.size() * 4);
    std::memcpy(b, row.data(), row.size() * 4);
  }
  return true;
}

// Draws the pixels as an unblended quad, so the current scissor cuts the result, unlike
// ReadPixels. True means the upload worked; DrawQuad reports nothing.
bool OpenGLRenderer::WritePixels(const D3DRect& area, const std::uint32_t* argb) {
  if (!started_ || !argb) return false;
  const int w = area.Width();
  const int h = area.Height();
  if (w <= 0 || h <= 0) return false;
  if (w > streamWidth_ || h > streamHeight_) {
    if (streamTexture_) DeleteTexture(streamTexture_);
    // Each side only grows, so alternating wide and tall areas do not recreate the texture every
    // time. The old sizes are passed by value before CreateTexture zeroes them through its
    // references; after a failure they stay 0 and the next call tries afresh.
    streamTexture_ = CreateTexture(w > streamWidth_ ? w : streamWidth_, h > streamHeight_ ? h : streamHeight_,
                                   streamWidth_, streamHeight_);
    if (!streamTexture_) return false;
  }
  if (!UploadTexture(streamTexture_, 0, 0, w, h, argb)) return false;
  Quad quad;
  quad.sourceRight = static_cast<float>(w);
  quad.sourceBottom = static_cast<float>(h);
  const auto left = static_cast<float>(area.left);
  const auto top = static_cast<float>(area.top);
  const auto right = static_cast<float>(area.right);
  const auto bottom = static_cast<float>(area.bottom);
  quad.x[0] = left, quad.y[0] = top;
  quad.x[1] = right, quad.y[1] = top;
  quad.x[2] = right, quad.y[2] = bottom;
  quad.x[3] = left, quad.y[3] = bottom;
  quad.blend = false;
  DrawQuad(streamTexture_, streamWidth_, streamHeight_, quad);
  return true;
}

}  // namespace Platform
