#pragma once
// Draws generated sprites and writes them as sprite files.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/ArgbImage.h"
#include "tools/datagen/SpriteSpec.h"

class SpriteArt {
 public:
  // The picture of one frame of one sequence.
  static ArgbImage DrawFrame(const SpriteSpec& spec, int sequence, int frame, bool withAlpha);
  // The text written on a sequence's pictures.
  static const std::string& LabelOf(const SpriteSpec& spec, int sequence);
  // The small words under it ("" when there are none).
  static const std::string& NoteOf(const SpriteSpec& spec, int sequence);
  // The part of the picture a label is written on, centred.
  static SpriteSpec::Area LabelArea(const SpriteSpec& spec);
  // Where a sequence's words lie on its pictures (with the seascape's shadow
  // and the note's tag); no width when nothing is written.
  static SpriteSpec::Area LabelBounds(const SpriteSpec& spec, int sequence);
  // What is wrong with the labels of a sprite ("" when nothing): a character
  // the font lacks, or a label or a note that does not fit its picture.
  static std::string CheckLabels(const SpriteSpec& spec);
  // The sprite file; empty with the reason in `error` when it cannot be written.
  static std::vector<uint8_t> WriteSprite(const SpriteSpec& spec, bool withAlpha, std::string* error);
};
