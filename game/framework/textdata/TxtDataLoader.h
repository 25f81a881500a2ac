#pragma once
// The one loader of text data: the options file and every key = value text
// resource (room data, conversations, character placements).
//
// Format: 8-bit text in the game's code page. A line ends at a CR, an LF or a
// zero byte (each on its own, so CR LF also yields an empty line); the last line
// needs no line end. A line holds at most 1023 characters: the rest of a longer
// line is cut off (and reported through the debug log). The whole line is
// lower-cased (A to Z only), everything from the first ";" is a comment, and a
// line without "=" is ignored. The key is the first word before the "=" (a word
// ends at a blank, a tab or the "="); the value is the text after the first "="
// without leading blanks and tabs and without trailing blanks, tabs, CRs and LFs.
// A pair with a non-empty key and value goes to the receiver.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "QelSDK/src/foundation/FourCC.h"
#include "QelSDK/src/streams/Stream.h"
#include "game/framework/textdata/IHasLoadableTxtData.h"

class TxtDataLoader {
 public:
  static constexpr size_t kMaxLineLength = 1023;
  // The resource type of text data, the object files' too.
  static constexpr uint32_t kResourceType = Qel::FourCC("txt ");

  // Reads the stream from its position to its end and parses it. False for a
  // null stream or receiver (the receiver hears nothing); otherwise true.
  bool Load(const Qel::StreamPtr& stream, IHasLoadableTxtData* receiver);

  // Loads the text resource (type "txt ") named `name` through the resource
  // manager. False for a null name or a resource that no source holds.
  bool LoadResource(const char* name, IHasLoadableTxtData* receiver);

  // Parses text data already in memory.
  void Parse(std::span<const uint8_t> data, IHasLoadableTxtData& receiver);

  // Applies the line rules to one line (without its line end, at most 1023
  // characters). True, with key and value filled, when the line holds a pair.
  static bool SplitLine(std::string_view line, std::string& key, std::string& value);
};

// The loader singleton. Loads keep their state on the stack, so a receiver may
// start another load from inside its OnTxtLine.
TxtDataLoader& GetTxtDataLoader();
