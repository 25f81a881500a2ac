#pragma once
// The process-wide cache behind font objects: face names resolved to files, font
// files read once, and realised instances shared by size and style.

#include <memory>

#include "platform/text/LogFont.h"

namespace Platform {

class FontInstance;

class FontLibrary {
 public:
  static FontLibrary& Get();

  // The instance that draws a font description; null when no font is installed.
  std::shared_ptr<FontInstance> Realize(const LogFont& font);

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

 private:
  struct Impl;
  FontLibrary();
  ~FontLibrary();
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
