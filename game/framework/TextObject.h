#pragma once
// A game object that shows a line of text (the node's caption lines, labels of
// the object files). Keys: text, width, height, size, font, align (0 left,
// 1 centre, 2 right) and color (32-bit A8R8G8B8, "0x" allowed).

#include <memory>
#include <string>

#include "Color.h"
#include "GenericObject.h"
#include "TextDrawable.h"

class TextObject : public GenericObject {
 public:
  TextObject(const std::string& name, const std::string& font, int size);

  void OnTxtLine(const char* key, const char* value) override;
  bool HitTest(int x, int y) override;

  void SetText(const std::string& text);
  void SetTextW(const std::wstring& text);
  void SetColor(const Qel::Color& color);
  void SetFont(const std::string& font, int style, int size);
  void SetWidth(int width) { text_->SetWidth(width); }
  void SetHeight(int height) { text_->SetHeight(height); }
  void SetAlignment(int alignment) { text_->SetAlignment(alignment); }
  const std::string& GetText() const { return narrow_; }
  TextDrawable* GetTextDrawable() const { return text_.get(); }

 private:
  std::shared_ptr<TextDrawable> text_;
  std::string narrow_;
  std::wstring wide_;
};
