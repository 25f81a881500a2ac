#pragma once
// A font made from a description; what it draws with is found when it is made.

#include <memory>

#include "platform/text/GdiObject.h"
#include "platform/text/LogFont.h"

namespace Platform {

class FontInstance;

class GdiFont : public GdiObject {
 public:
  // Always gives a font object; one for which no installed font could be found
  // measures and draws nothing.
  static std::shared_ptr<GdiFont> Create(const LogFont& description);

  GdiFont(const LogFont& description, std::shared_ptr<FontInstance> instance)
      : description_(description), instance_(std::move(instance)) {}
  Kind GetKind() const override { return Kind::kFont; }

  const LogFont& GetDescription() const { return description_; }
  // The realised font; null when none was found.
  const std::shared_ptr<FontInstance>& GetInstance() const { return instance_; }

 private:
  LogFont description_;
  std::shared_ptr<FontInstance> instance_;
};

}  // namespace Platform
