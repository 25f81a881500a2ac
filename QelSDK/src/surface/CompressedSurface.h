#pragma once
// A sprite image kept as its zlib-compressed pixel block until it is first
// drawn or locked; then it is inflated (and, on a display that cannot blend
// alpha, converted into the display's format) into a real device surface, or a
// tiled one when larger than the maximum image size. Width, height, format and
// key never inflate it.
//
// The sizes come from the sprite file, so they are checked before anything is
// inflated: an image whose sizes cannot describe its pixels, or whose stream
// does not inflate to exactly height x pitch bytes, is damaged and never drawn
// (Copy and Blit answer 1, the engine's last-error value holds 1). Only a lack
// of memory leaves it to be tried again at its next use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

class DisplayDevice;

class CompressedSurface : public DrawingSurface {
 public:
  static constexpr const char* kTypeName = "Qel::CompressedSurface";
  // The largest inflated image accepted (bytes).
  static constexpr int64_t kMaxInflatedBytes = int64_t{256} << 20;

  // What the surface currently is: compressed data, or the real surface.
  class DataState {
   public:
    virtual ~DataState() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void GetPixelFormat(PixelFormat& out) const = 0;
    virtual void SetColorKey(const Color& key) = 0;
    virtual void GetColorKey(Color& out) const = 0;
    virtual bool IsDecompressed() const = 0;
    virtual DrawingSurface* GetSurface() const = 0;
    // The inflated successor, or null when nothing changed.
    virtual std::unique_ptr<DataState> Decompress() = 0;
  };

  class CompressedState : public DataState {
   public:
    CompressedState(DisplayDevice* device, std::vector<uint8_t> data, int width, int height, int pitch,
                    const PixelFormat& format, int kind, const Color& colorKey);
    int GetWidth() const override { return width_; }
    int GetHeight() const override { return height_; }
    void GetPixelFormat(PixelFormat& out) const override { out = format_; }
    void SetColorKey(const Color& key) override { colorKey_ = key; }
    void GetColorKey(Color& out) const override { out = colorKey_; }
    bool IsDecompressed() const override { return false; }
    DrawingSurface* GetSurface() const override { return nullptr; }
    std::unique_ptr<DataState> Decompress() override;
    bool IsDamaged() const { return damaged_; }
    size_t GetCompressedSize() const { return data_.size(); }

   private:
    void MarkDamaged(const char* reason);

    DisplayDevice* device_;
    std::vector<uint8_t> data_;
    int width_;
    int height_;
    int pitch_;
    PixelFormat format_;
    int kind_;
    Color colorKey_;
    bool damaged_ = false;
  };

  class UncompressedState : public DataState {
   public:
    explicit UncompressedState(std::unique_ptr<DrawingSurface> surface) : surface_(std::move(surface)) {}
    int GetWidth() const override { return surface_ ? surface_->GetWidth() : 0; }
    int GetHeight() const override { return surface_ ? surface_->GetHeight() : 0; }
    void GetPixelFormat(PixelFormat& out) const override {
      out = surface_ ? surface_->GetPixelFormat() : PixelFormat::None;
    }
    void SetColorKey(const Color& key) override {
      if (surface_) surface_->SetColorKey(key);
    }
    void GetColorKey(Color& out) const override { out = surface_ ? surface_->GetColorKey() : Color::Transparent(); }
    bool IsDecompressed() const override { return true; }
    DrawingSurface* GetSurface() const override { return surface_.get(); }
    std::unique_ptr<DataState> Decompress() override { return nullptr; }

   private:
    std::unique_ptr<DrawingSurface> surface_;
  };

  // The zlib stream (which the surface keeps), the inflated image's size, its
  // row pitch in bytes and format, the kind of the real surface and its key.
  CompressedSurface(DisplayDevice* device, std::vector<uint8_t> data, int width, int height, int pitch,
                    const PixelFormat& format, int kind, const Color& colorKey);
  ~CompressedSurface() override;

  // Inflates on first use; the real surface, or null.
  DrawingSurface* GetSurface();
  bool IsDecompressed() const { return state_->IsDecompressed(); }
  // True once the data proved damaged (it will never be drawn).
  bool IsDamaged() const;

  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override;
  int GetWidth() const override { return state_->GetWidth(); }
  int GetHeight() const override { return state_->GetHeight(); }
  // The real surface's allocation once inflated, else 0.
  int GetAllocatedWidth() const override;
  int GetAllocatedHeight() const override;
  void SetColorKey(const Color& key) override { state_->SetColorKey(key); }

  int DrawLine(const Point& from, const Point& to, int width, const Color& color) override;
  int DrawPolyline(const Point* points, int count, int width, const Color& color) override;
  int DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill) override;
  int DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill) override;
  int DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) override;

  static void RegisterBlitFunctions();
  static void UnregisterBlitFunctions();

 protected:
  void DoGetPixelFormat(PixelFormat& out) const override { state_->GetPixelFormat(out); }
  void DoGetColorKey(Color& out) const override { state_->GetColorKey(out); }
  void* DoLock(const Rect* area, int* pitch, int flags) override;
  int DoUnlock() override;

 private:
  static int CopyFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                      const Rect* destinationArea);
  static int BlitFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                      const Rect* destinationArea);
  static int CopyInto(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                      const Rect* destinationArea);
  static int BlitInto(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                      const Rect* destinationArea);

  std::unique_ptr<DataState> state_;
};

}  // namespace Qel
