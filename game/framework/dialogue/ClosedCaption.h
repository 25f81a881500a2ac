#pragma once
// Closed captions: caption texts read from caption files, shown page by page
// in a text object with the speaker's name and a background bar while a sound
// plays. Each page stays up for its share of the sound's length plus half a
// second; after the last page the caption disappears.
//
// Caption files are 8-bit text in the game's code page, or UTF-16
// little-endian text beginning with the mark FF FE. Each line: a decimal id,
// a speaker word and the caption text to the line's end; ";" starts a comment.
// Lines end with CR, LF or both. Every file read is parsed at once into
// entries kept in memory, so nothing is read while a caption shows.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/Periodical.h"
#include "game/framework/dialogue/CaptionEntry.h"
#include "game/framework/services/ICaptions.h"

class GenericObject;
class TextObject;

class ClosedCaption : public Qel::Periodical, public ICaptions {
 public:
  // Clears both texts and hides bar and texts. Speaker text and bar may be
  // null. The objects must outlive the captions.
  ClosedCaption(GenericObject* bar, TextObject* speakerText, TextObject* captionText, bool useGameClock);
  ~ClosedCaption() override;

  // Appends the entries of the text resource (type "txt "); false when it is
  // missing. Data of 2 bytes or less holds nothing.
  bool Load(const std::string& resourceName);
  // Appends the entries of a caption file in memory.
  void LoadFromMemory(std::span<const uint8_t> data);
  // Shows the entry's text for a sound of that length (nothing while captions
  // are off; an unknown id hides the caption).
  void Show(int id, int durationMs) override;
  // Hides the caption and stops paging.
  void Stop() override;
  // Empties both texts and hides speaker, bar and caption text.
  void Hide();
  // The first entry with that id, or null.
  const CaptionEntry* FindEntry(int id) const;

  int Update() override;

  bool IsShowing() const { return IsActive(); }
  int GetPage() const { return page_; }
  int GetPageCount() const { return pages_; }
  int GetPageTime() const { return pageTime_; }
  size_t GetEntryCount() const { return entries_.size(); }
  const std::vector<CaptionEntry>& GetEntries() const { return entries_; }

  // Parses one caption file (with or without the UTF-16 mark) into entries.
  static void Parse(std::span<const uint8_t> data, std::vector<CaptionEntry>& out);

 private:
  int Now() const;

  TextObject* captionText_;
  TextObject* speakerText_;
  GenericObject* bar_;
  int nextChange_ = 0;
  int pageTime_ = 0;
  int page_ = 0;
  int pages_ = 0;
  bool useGameClock_;
  std::vector<CaptionEntry> entries_;
};
