#pragma once
// One line of a caption file: its id, the speaker and the caption text, kept
// as read (8-bit text in the game's code page, or UTF-16).

#include <string>

struct CaptionEntry {
  int id = 0;
  bool wide = false;
  std::string speaker;
  std::string text;
  std::u16string wideSpeaker;
  std::u16string wideText;
};
