#include "game/framework/objects/TextObject.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/text/CodePage.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/textdata/ValueTokenizer.h"

TextObject::TextObject(const std::string& name, const std::string& font, int size)
    : text_(
          std::make_shared<Qel::StaticText>(GetApp() ? GetApp()->GetDisplay() : nullptr, 256, 64, font, size, 0, u"")) {
  drawable_ = text_;
  drawable_->SetName(name);
}

void TextObject::OnTxtLine(const char* key, const char* value) {
  GenericObject::OnTxtLine(key, value);
  if (!key || !value) return;
  ValueTokenizer tokens(value);
  if (Qel::EqualsNoCase(key, "text")) {
    SetText(value);
  } else if (Qel::EqualsNoCase(key, "width")) {
    // Any width, height and size stand: a width or height of zero or less
    // shows no text, a size of zero asks for the default font height and one
    // below zero for that cell height (the font's own reading), and an
    // enormous one gives the largest font or a text too big to draw.
    text_->SetWidth(tokens.NextInt());
  } else if (Qel::EqualsNoCase(key, "height")) {
    text_->SetVisibleHeight(tokens.NextInt());
  } else if (Qel::EqualsNoCase(key, "size")) {
    text_->SetFontSize(tokens.NextInt());
  } else if (Qel::EqualsNoCase(key, "font")) {
    if (const char* font = tokens.NextString()) text_->SetFontName(font);
  } else if (Qel::EqualsNoCase(key, "align")) {
    text_->SetAlignment(tokens.NextInt());
  } else if (Qel::EqualsNoCase(key, "color")) {
    const auto argb = static_cast<uint32_t>(tokens.NextInt());
    SetColor(Qel::Color(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                        static_cast<uint8_t>(argb >> 24)));
  }
}

bool TextObject::HitTest(int x, int y) {
  if (!drawable_ || !drawable_->IsVisible() || !GetMouseCursor().IsInputEnabled()) return false;
  return BoundsContain(x, y);
}

void TextObject::SetText(const std::string& text) {
  narrow_ = text;
  text_->SetText(Qel::Cp1252ToUtf8(narrow_));
}

void TextObject::SetTextW(const std::u16string& text) {
  wide_ = text;
  text_->SetWideText(wide_);
}

void TextObject::SetColor(const Qel::Color& color) { text_->SetColor(color); }

void TextObject::SetFont(const std::string& font, int style, int size) {
  text_->SetFontName(font);
  text_->SetStyle(style);
  text_->SetFontSize(size);
}
