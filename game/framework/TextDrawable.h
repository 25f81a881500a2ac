#pragma once
// The drawable of a text object until the engine's static text joins the scene
// graph: it keeps the text and its settings (font, size, style, colour, wrap
// width, visible height, alignment) and takes the size of its box, but draws
// nothing.

#include <string>

#include "Color.h"
#include "SceneDrawable.h"

class TextDrawable : public Qel::SceneDrawable {
 public:
  TextDrawable(int width, int height, const std::string& font, int size)
      : width_(width), height_(height), font_(font), size_(size) {}

  void ComputeContentBounds(Qel::Box3& out) override { out = Qel::Box3(0, 0, 0, width_, height_, 0); }

  void SetText(const std::string& text) { text_ = text; }
  const std::string& GetText() const { return text_; }
  void SetWideText(const std::wstring& text) { wideText_ = text; }
  const std::wstring& GetWideText() const { return wideText_; }
  void SetWidth(int width) {
    width_ = width;
    SetBoundsDirty(true);
  }
  int GetWidth() const { return width_; }
  void SetHeight(int height) {
    height_ = height;
    SetBoundsDirty(true);
  }
  int GetHeight() const { return height_; }
  void SetFont(const std::string& font) { font_ = font; }
  const std::string& GetFont() const { return font_; }
  void SetSize(int size) { size_ = size; }
  int GetSize() const { return size_; }
  void SetStyle(int style) { style_ = style; }
  int GetStyle() const { return style_; }
  void SetAlignment(int alignment) { alignment_ = alignment; }
  int GetAlignment() const { return alignment_; }
  void SetColor(const Qel::Color& color) { color_ = color; }
  const Qel::Color& GetColor() const { return color_; }

 private:
  int width_;
  int height_;
  std::string font_;
  int size_;
  int style_ = 0;
  int alignment_ = 0;
  std::string text_;
  std::wstring wideText_;
  Qel::Color color_ = Qel::Color::White();
};
