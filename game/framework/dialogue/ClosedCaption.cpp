/*
 * Reads caption files into entries and shows one entry at a time, found by its id. Parse picks the
 * encoding and hands the text to ParseUnits, which cuts it into lines, and ParseLine accepts or
 * drops each line. Show fills the text objects, divides the line's duration among the pages and
 * starts the periodic updates; Update then turns the pages and stops after the last one.
 */
#include "game/framework/dialogue/ClosedCaption.h"

#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/scene/StaticText.h"
#include "QelSDK/src/streams/IMemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "base/ByteReader.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/shell/ApplicationClock.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/GameClock.h"

namespace {

template <typename Unit>
bool IsBlank(Unit c) {
  return c == Unit(' ') || c == Unit('\t');
}

template <typename Unit>
bool IsLineEnd(Unit c) {
  // A zero unit ends a line too, so padding at the end of a file yields only empty lines.
  return c == Unit('\r') || c == Unit('\n') || c == Unit(0);
}

// Splits one line (without its end) into id, speaker and text; false when it
// lacks any of them.
template <typename Unit>
bool ParseLine(std::basic_string_view<Unit> line, int& id, std::basic_string<Unit>& speaker,
               std::basic_string<Unit>& text) {
  // Everything from the first semicolon on is dropped, even within the caption text. The line \"12
  // tuli  Hello there ; note\" gives id 12, speaker \"tuli\" and text \"Hello there\".
  const size_t comment = line.find(Unit(';'));
  if (comment != line.npos) line = line.substr(0, comment);
  size_t at = 0;
  auto skipBlanks = [&] {
    while (at < line.size() && IsBlank(line[at])) ++at;
  };
  auto token = [&] {
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    return line.substr(start, at - start);
  };

  skipBlanks();
  std::basic_string_view<Unit> idToken = token();
  size_t digit = 0;
  bool negative = false;
  if (digit < idToken.size() && (idToken[digit] == Unit('-') || idToken[digit] == Unit('+'))) {
    negative = idToken[digit] == Unit('-');
    ++digit;
  }
  // The id has to start with a digit after its optional sign; anything behind the digits is
  // ignored, so \"12a\" reads as 12.
  if (digit >= idToken.size() || idToken[digit] < Unit('0') || idToken[digit] > Unit('9')) return false;
  long long value = 0;
  for (; digit < idToken.size() && idToken[digit] >= Unit('0') && idToken[digit] <= Unit('9'); ++digit) {
    // Stops adding digits once the limit is reached, so a long id cannot overflow: 9999999999 ends
    // up as 2147483647.
    if (value < 0x7FFFFFFF) value = value * 10 + static_cast<int>(idToken[digit] - Unit('0'));
  }
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  id = static_cast<int>(negative ? -value : value);

  skipBlanks();
  std::basic_string_view<Unit> speakerToken = token();
  if (speakerToken.empty()) return false;
  skipBlanks();
  if (at >= line.size()) return false;
  size_t end = line.size();
  while (end > at && IsBlank(line[end - 1])) --end;
  speaker.assign(speakerToken);
  text.assign(line.substr(at, end - at));
  return true;
}

template <typename Unit>
void ParseUnits(std::basic_string_view<Unit> all, std::vector<CaptionEntry>& out) {
  size_t start = 0;
  // Each pass moves start beyond the line end it found, so the loop ends even on empty text. The
  // empty line between a carriage return and a line feed is skipped by the check below.
  while (start <= all.size()) {
    size_t end = start;
    while (end < all.size() && !IsLineEnd(all[end])) ++end;
    CaptionEntry entry;
    std::basic_string<Unit> speaker;
    std::basic_string<Unit> text;
    if (end > start && ParseLine(all.substr(start, end - start), entry.id, speaker, text)) {
      // Has to be decided at compile time, since the strings of one width cannot be assigned to
      // the fields of the other.
      if constexpr (sizeof(Unit) == 1) {
        entry.speaker = std::move(speaker);
        entry.text = std::move(text);
      } else {
        entry.wide = true;
        entry.wideSpeaker = std::move(speaker);
        entry.wideText = std::move(text);
      }
      out.push_back(std::move(entry));
    }
    start = end + 1;
  }
}

}  // namespace

ClosedCaption::ClosedCaption(GenericObject* bar, TextObject* speakerText, TextObject* captionText, bool useGameClock)
    : captionText_(captionText), speakerText_(speakerText), bar_(bar), useGameClock_(useGameClock) {
  Hide();
}

ClosedCaption::~ClosedCaption() = default;

int ClosedCaption::Now() const { return useGameClock_ ? GetGameClock()->GetTime() : GetApplicationClock()->GetTime(); }

void ClosedCaption::Parse(std::span<const uint8_t> data, std::vector<CaptionEntry>& out) {
  if (data.size() <= 2) return;
  Qel::ByteReader reader(data);
  // These two bytes mark little-endian UTF-16; without them the whole file is taken as 8-bit text.
  if (data[0] == 0xFF && data[1] == 0xFE) {
    reader.Skip(2);
    // Whole UTF-16 units only: an odd last byte is no character.
    std::u16string units;
    units.reserve(reader.Remaining() / 2);
    while (reader.Has(2)) units.push_back(static_cast<char16_t>(reader.U16()));
    ParseUnits(std::u16string_view(units), out);
    return;
  }
  std::span<const uint8_t> bytes = reader.Rest();
  ParseUnits(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out);
}

bool ClosedCaption::Load(const std::string& resourceName) {
  Qel::MemoryBlockPtr block = Qel::GetResourceManager()->Load(Qel::HashName(resourceName), Qel::FourCC("txt "));
  if (!block) return false;
  const auto* data = static_cast<const uint8_t*>(block->GetData());
  if (data) LoadFromMemory(std::span<const uint8_t>(data, block->GetSize()));
  return true;
}

// Entries are added to those already loaded. If an id occurs twice, FindEntry returns the earlier
// one.
void ClosedCaption::LoadFromMemory(std::span<const uint8_t> data) { Parse(data, entries_); }

const CaptionEntry* ClosedCaption::FindEntry(int id) const {
  for (const CaptionEntry& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void ClosedCaption::Show(int id, int durationMs) {
  if (!CaptionsEnabled()) return;
  const CaptionEntry* entry = FindEntry(id);
  if (!entry) {
    // An unknown id clears the caption still on screen.
    Hide();
    return;
  }
  if (!captionText_) return;
  if (entry->wide) {
    if (speakerText_) speakerText_->SetTextW(entry->wideSpeaker);
    captionText_->SetTextW(entry->wideText);
  } else {
    if (speakerText_) speakerText_->SetText(entry->speaker);
    captionText_->SetText(entry->text);
  }
  pages_ = captionText_->GetStaticText()->GetPageCount();
  // Keeps the division below from dividing by zero.
  if (pages_ < 1) pages_ = 1;
  // A line of 6000 ms on 3 pages gets 2000 ms a page, and the extra 500 ms makes each page stay
  // for about 2500 ms.
  pageTime_ = durationMs / pages_;
  nextChange_ = Now() + pageTime_ + 500;
  page_ = 1;
  captionText_->Show();
  if (speakerText_) speakerText_->Show();
  if (bar_) bar_->Show();
  Start();
}

int ClosedCaption::Update() {
  const int now = Now();
  if (now <= nextChange_) return -1;
  if (page_ < pages_) {
    ++page_;
    // Show reaches Start only with a caption text set, so the pointer is used here without a
    // check.
    captionText_->GetStaticText()->ScrollPages(1);
    nextChange_ = now + pageTime_ + 500;
  } else {
    Stop();
  }
  return -1;
}

void ClosedCaption::Stop() {
  Hide();
  // The qualified name calls the base class; a plain Stop would call this method again.
  Periodical::Stop();
}

// Also runs from the constructor, and accepts any of the three objects being null.
void ClosedCaption::Hide() {
  if (captionText_) {
    captionText_->SetText("");
    captionText_->Hide();
  }
  if (speakerText_) {
    speakerText_->SetText("");
    speakerText_->Hide();
  }
  if (bar_) bar_->Hide();
}
