#include "tools/datagen/StoryArt.h"

#include <algorithm>
#include <cctype>

#include "tools/datagen/MovieArt.h"
#include "tools/datagen/SoundArt.h"

namespace StoryArt {

SpriteSpec Body(const std::string& name, uint32_t color, const std::vector<SpriteSpec::Sequence>& specials, int width,
                int height) {
  SpriteSpec body;
  body.name = name;
  body.width = width;
  body.height = height;
  body.shape = SpriteSpec::Shape::kEllipse;
  body.color = color;
  body.sequences.clear();
  body.sequences.push_back(SpriteSpec::Sequence{2, 500, SpriteSpec::kLoop, -1, "idle"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 100, SpriteSpec::kChain, 0, "blink"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 200, SpriteSpec::kChain, 0, "bored"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 300, SpriteSpec::kLoop, -1, "listen"});
  body.sequences.push_back(SpriteSpec::Sequence{2, 150, SpriteSpec::kLoop, -1, "talk"});
  for (int d = 0; d < 8; ++d) body.sequences.push_back(SpriteSpec::Sequence{3, 120, SpriteSpec::kStop, -1, "out"});
  for (int d = 0; d < 8; ++d) body.sequences.push_back(SpriteSpec::Sequence{3, 120, SpriteSpec::kStop, -1, "in"});
  for (const SpriteSpec::Sequence& special : specials) body.sequences.push_back(special);
  return body;
}

SpriteSpec::Sequence Special(const std::string& label, int frames, int frameMs) {
  return SpriteSpec::Sequence{frames, frameMs, SpriteSpec::kHold, -1, label};
}

SpriteSpec Head(const std::string& name, uint32_t color, bool altMouths) {
  SpriteSpec head;
  head.name = name;
  head.width = 28;
  head.height = 14;
  head.color = color;
  head.sequences.clear();
  const int count = altMouths ? 62 : 31;
  for (int mouth = 0; mouth < count; ++mouth) {
    head.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, std::to_string(mouth % 31)});
  }
  return head;
}

SpriteSpec Pebble(const std::string& name, uint32_t color) {
  SpriteSpec pebble;
  pebble.name = name;
  pebble.width = 30;
  pebble.height = 24;
  pebble.color = color;
  pebble.label = "peb";
  pebble.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, "peb"},
                      SpriteSpec::Sequence{3, 100, SpriteSpec::kStop, -1, "bag"},
                      SpriteSpec::Sequence{3, 100, SpriteSpec::kChain, 0, "wob"}};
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
  const std::string hand = clickable && extra.find("rollovercursor") == std::string::npos ? kHand : "";
  return "[" + kind + " " + name + " " + sprite + "]\r\n" + "x = " + std::to_string(x) +
         "\r\ny = " + std::to_string(y) + "\r\nz = " + std::to_string(z) + "\r\n" + hand + extra + "\r\n";
}

int VoiceMs(const std::string& text) {
  return std::max(kShortestVoiceMs, kVoiceMsPerCharacter * static_cast<int>(text.size()));
}

void AddVoice(DataSet& data, const std::string& db, int cue, const std::string& text) {
  const std::string name = "ZORB_" + std::to_string(cue);
  const int ms = VoiceMs(text);
  // Each cue has its own pitch, so that tests tell the lines apart.
  data.AddFile(DataSet::kLanguage, db, name + ".wav", SoundArt::Tone(ms, 300 + (cue % 40) * 15));
  data.AddFile(DataSet::kLanguage, db, name + ".snc", SoundArt::LipSyncTrack(ms / 40, 40.0f));
}

void AddLines(DataSet& data, const std::string& db, const std::string& captionFile, const std::vector<Line>& lines) {
  std::string captions = "; the room's voiced lines: cue, speaker, text\r\n";
  for (const Line& line : lines) {
    captions += std::to_string(line.cue) + " " + line.speaker + " " + line.text + "\r\n";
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
    if (!last || last->id != talk.id) conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    last = &talk;
    for (const Line& line : talk.lines) {
      std::string speaker = line.speaker;
      for (char& c : speaker) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      conversations +=
          "var = " + std::to_string(talk.variant) + " " + speaker + " " + std::to_string(line.cue) + "\r\n";
      lines.push_back(line);
    }
  }
  data.AddText(DataSet::kLanguage, db, convFile + ".txt", conversations);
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
