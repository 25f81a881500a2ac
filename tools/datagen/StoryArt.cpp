/*
 * Turns short descriptions of characters, things and spoken lines into sprite specs, object-file
 * text and data-set files. The sprite makers return SpriteSpec values and draw nothing themselves:
 * Thing fills in the common fields, Figure adds a character's name and colour, and Body adds the
 * sequence order on top of Figure. For speech, AddConversations writes the conversation file and
 * hands its lines to AddLines, which writes the captions and calls AddVoice for the voiced ones.
 * No state is kept between calls; the Add functions put their results into the caller's DataSet.
 */
#include "tools/datagen/StoryArt.h"

#include <algorithm>
#include <cctype>

#include "tools/datagen/MovieArt.h"
#include "tools/datagen/SoundArt.h"

namespace StoryArt {

SpriteSpec Body(const std::string& name, const Cast::Member& who, const std::vector<SpriteSpec::Sequence>& specials,
                int width, int height) {
  // The poses of idling, talking, listening and swimming show by the name's
  // shade alone (and the head's mouth while talking).
  SpriteSpec body = Figure(name, who, width, height,
                           {SpriteSpec::Sequence::Doing(2, 500, SpriteSpec::kLoop, ""),
                            SpriteSpec::Sequence::Doing(2, 100, SpriteSpec::kChain, "", 0),
                            SpriteSpec::Sequence::Doing(2, 200, SpriteSpec::kChain, "", 0),
                            SpriteSpec::Sequence::Doing(2, 300, SpriteSpec::kLoop, ""),
                            SpriteSpec::Sequence::Doing(2, 150, SpriteSpec::kLoop, "")});
  // Five poses and these 16 swims make 21 sequences, so specials[0] lands at index 21. Adding or
  // removing one here would shift the index of each special.
  for (int d = 0; d < 16; ++d) body.sequences.push_back(SpriteSpec::Sequence::Doing(3, 120, SpriteSpec::kStop, ""));
  for (const SpriteSpec::Sequence& special : specials) body.sequences.push_back(special);
  return body;
}

SpriteSpec::Sequence Special(const std::string& note, int frames, int frameMs) {
  return SpriteSpec::Sequence::Doing(frames, frameMs, SpriteSpec::kHold, note);
}

SpriteSpec Figure(const std::string& name, const Cast::Member& who, int width, int height,
                  std::vector<SpriteSpec::Sequence> sequences, SpriteSpec::Shape shape) {
  // Thing leaves the label empty, which would put the sprite's name on the picture, so the
  // character's name is set afterwards.
  SpriteSpec figure = Thing(name, who.body, width, height, std::move(sequences), shape);
  figure.label = who.name;
  return figure;
}

SpriteSpec Head(const std::string& name, const Cast::Member& who, bool altMouths) {
  SpriteSpec head;
  head.name = name;
  head.width = 28;
  head.height = 14;
  head.shape = SpriteSpec::Shape::kFace;
  head.color = who.head;
  // A space rather than an empty label, since LabelOf falls back to the sprite's name for an empty
  // one.
  head.label = " ";
  // A new spec already holds one sequence; left in, it would push mouth shape 0 to index 1.
  head.sequences.clear();
  const int count = altMouths ? 62 : 31;
  // The index is the mouth shape. DrawFace takes it modulo 31, so shape 31 opens as far as shape 0
  // and differs in shade alone.
  for (int mouth = 0; mouth < count; ++mouth) {
    head.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, ""});
  }
  return head;
}

SpriteSpec Pebble(const std::string& name, uint32_t color) {
  SpriteSpec pebble;
  pebble.name = name;
  pebble.width = 40;
  pebble.height = 24;
  pebble.color = color;
  pebble.label = "pebble";
  // The order is what callers play by index; the wobble's chain target 0 is the resting picture.
  pebble.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, ""},
                      SpriteSpec::Sequence{3, 100, SpriteSpec::kStop, -1, ""},
                      SpriteSpec::Sequence{3, 100, SpriteSpec::kChain, 0, ""}};
  return pebble;
}

SpriteSpec Backdrop(const std::string& name, uint32_t color, const std::string& label) {
  SpriteSpec back;
  back.name = name;
  back.width = 800;
  back.height = 600;
  back.color = color;
  back.label = label;
  back.shape = SpriteSpec::Shape::kSeascape;
  back.sequences = {SpriteSpec::Sequence::Still()};
  return back;
}

SpriteSpec Thing(const std::string& name, uint32_t color, int width, int height,
                 std::vector<SpriteSpec::Sequence> sequences, SpriteSpec::Shape shape) {
  SpriteSpec thing;
  thing.name = name;
  thing.width = width;
  thing.height = height;
  thing.color = color;
  thing.shape = shape;
  thing.sequences = std::move(sequences);
  return thing;
}

SpriteSpec Way(const std::string& name, uint32_t color, int width, int height, int way, const std::string& label,
               int looks) {
  // The looks are equal default sequences told apart by DrawFrame's shade, which repeats after
  // four. `looks` must not be negative, as the cast would make it a huge count.
  SpriteSpec arrow = Thing(name, color, width, height, std::vector<SpriteSpec::Sequence>(static_cast<size_t>(looks)),
                           SpriteSpec::Shape::kWay);
  arrow.way = way;
  arrow.label = label;
  return arrow;
}

std::string Object(const std::string& kind, const std::string& name, const std::string& sprite, int x, int y, int z,
                   const std::string& extra) {
  std::string lower = kind;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool clickable = lower == "character" || lower == "npc" || lower == "player" || lower == "clickable" ||
                         lower.ends_with("clickpoint") || lower.ends_with("button");
  // The search is case-sensitive, so `extra` must spell the key in lower case to replace the
  // default hand, as kNoHand does.
  const std::string hand = clickable && extra.find("rollovercursor") == std::string::npos ? kHand : "";
  // `extra` must end its own lines with "\r\n"; the last one added here then leaves a blank line
  // between entries.
  return "[" + kind + " " + name + " " + sprite + "]\r\n" + "x = " + std::to_string(x) +
         "\r\ny = " + std::to_string(y) + "\r\nz = " + std::to_string(z) + "\r\n" + hand + extra + "\r\n";
}

int VoiceMs(const std::string& text) {
  // The minimum holds up to 25 bytes of text (25 * 60 = 1500); 40 bytes give 2400 ms.
  return std::max(kShortestVoiceMs, kVoiceMsPerCharacter * static_cast<int>(text.size()));
}

// Tone and track share one length, so the mouth moves as long as the voice sounds. The pitch runs
// from 300 to 885 Hz and repeats every 40 cues: 1 and 41 both get 315 Hz.
void AddVoice(DataSet& data, const std::string& db, int cue, const std::string& text) {
  const std::string name = "ZORB_" + std::to_string(cue);
  const int ms = VoiceMs(text);
  // Each cue has its own pitch, so that tests tell the lines apart.
  data.AddFile(DataSet::kLanguage, db, name + ".wav", SoundArt::Tone(ms, 300 + (cue % 40) * 15));
  // The division rounds down, so the track does not outlast the tone: 1500 ms give 37 codes, which
  // cover 1480 ms.
  data.AddFile(DataSet::kLanguage, db, name + ".snc", SoundArt::LipSyncTrack(ms / 40, 40.0f));
}

void AddLines(DataSet& data, const std::string& db, const std::string& captionFile, const std::vector<Line>& lines) {
  std::string captions = "; the room's voiced lines: cue, speaker, text\r\n";
  for (const Line& line : lines) {
    captions += std::to_string(line.cue) + " " + line.speaker + " " + line.text + "\r\n";
    // An unvoiced line still has its caption above, but gets neither a tone nor a track.
    if (line.voiced) AddVoice(data, db, line.cue, line.text);
  }
  data.AddText(DataSet::kLanguage, db, captionFile + ".txt", captions);
}

void AddConversations(DataSet& data, const std::string& db, const std::string& convFile, const std::string& captionFile,
                      const std::string& comment, const std::vector<Talk>& talks, const std::vector<Line>& moreLines) {
  std::string conversations = "; " + comment + "\r\n";
  std::vector<Line> lines;
  const Talk* last = nullptr;
  for (const Talk& talk : talks) {
    // A new header is written when the id differs from the talk before, so variants of one
    // conversation must be adjacent; ids 1, 2, 1 would open conversation 1 twice.
    if (!last || last->id != talk.id) conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    last = &talk;
    for (const Line& line : talk.lines) {
      // The lower-cased name is a copy for the conversation file; the captions keep the speaker as
      // written.
      std::string speaker = line.character.empty() ? line.speaker : line.character;
      for (char& c : speaker) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      conversations +=
          "var = " + std::to_string(talk.variant) + " " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, db, convFile + ".txt", conversations);
  // These come after the conversation lines and get no "var" entry, so they appear in the captions
  // alone.
  lines.insert(lines.end(), moreLines.begin(), moreLines.end());
  AddLines(data, db, captionFile, lines);
}

void AddSound(DataSet& data, const std::string& db, const std::string& name, int ms, int hz) {
  data.AddFile(DataSet::kLanguage, db, name + ".wav", SoundArt::Tone(ms, hz));
}

void AddMusic(DataSet& data, const std::string& cue, int ms, int hz) {
  data.AddFile(DataSet::kUniversal, "Music", cue + ".wav", SoundArt::Tone(ms, hz));
}

void AddMovie(DataSet& data, const std::string& name) {
  // A folder, since movies are opened as files.
  data.SetForm(DataSet::kUniversal, "Movies", DataSet::Form::kFolder);
  MovieSpec movie;
  movie.frames = 5;
  data.AddFile(DataSet::kUniversal, "Movies", name + ".bik", MovieArt::Make(movie));
}

}  // namespace StoryArt
