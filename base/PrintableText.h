#pragma once
// Text for a message that may carry bytes of a damaged file: printable ASCII,
// line ends and tabs stay, every other byte shows as "\xNN". Applying it
// twice changes nothing more.

#include <string>
#include <string_view>

namespace Qel {

std::string PrintableText(std::string_view text);

}  // namespace Qel
