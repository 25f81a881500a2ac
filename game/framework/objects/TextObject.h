#pragma once
// A game object that shows text through a static text of the scene (the
// node's caption lines, labels of the object files), made on the application's
// display device 256 wide with a visible height of 64. Keys: text, width,
// height, size, font, align (0 left, 1 centre, 2 right) and color (32-bit
// A8R8G8B8, "0x" allowed). A text object is never a hotspot.

#include <memory>
#include <string>

#include "QelSDK/src/scene/StaticText.h"
#include "QelSDK/src/surface/Color.h"
#include "game/framework/objects/GenericObject.h"

class TextObject : public GenericObject {
 public:
  TextObject(const std::string& name, const std::string& font, int size);

  void OnTxtLine(const char* key, const char* value) override;
  bool HitTest(int x, int y) override;

  // Text in the game's code page (Windows-1252).
  void SetText(const std::string& text);
  void SetTextW(const std::u16string& text);
  void SetColor(const Qel::Color& color);
  void SetFont(const std::string& font, int style, int size);
  void SetWidth(int width) { text_->SetWidth(width); }
  void SetHeight(int height) { text_->SetVisibleHeight(height); }
  void SetAlignment(int alignment) { text_->SetAlignment(alignment); }
  const std::string& GetText() const { return narrow_; }
  const std::u16string& GetWideText() const { return wide_; }
  Qel::StaticText* GetStaticText() const { return text_.get(); }

 private:
  std::shared_ptr<Qel::StaticText> text_;
  std::string narrow_;
  std::u16string wide_;
};
