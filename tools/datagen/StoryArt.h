#pragma once
// What the story rooms' tables share: character bodies and heads in the
// layout the character animator plays, backdrops, object-file entries, and
// the voiced, captioned lines of a room (caption file, voice and lip-sync
// track per cue).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/Cast.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/SpriteSpec.h"

namespace StoryArt {

// A voiced line: its cue, who says it (the caption's speaker, the name the
// character wears) and its text. A line without voice plays the fallback
// voice "placeholder" in the game. In a conversation the speaker's character
// is named by the speaker in lower case, or by `character` where several
// share a name (the crabs).
struct Line {
  int cue;
  std::string speaker;
  std::string text;
  bool voiced = true;
  std::string character = "";
};

// A character body in `who`'s look with its name on it: 0 idle (loops), 1
// blink and 2 bored (back to idle), 3 listening and 4 talking (loop), 5-12
// swim out and 13-20 swim in towards or from each direction (they end), then
// `specials` from 21 on. Every sequence the scripts wait for ends rather
// than loops.
SpriteSpec Body(const std::string& name, const Cast::Member& who,
                const std::vector<SpriteSpec::Sequence>& specials = {}, int width = 88, int height = 60);
// A special sequence that ends after `frames` frames and holds its last
// picture: a character stays in view, in the pose it ended in, until its
// room moves it on (a sequence that stops would leave it undrawn, yet
// clickable). `note` says what it does, under the character's name.
SpriteSpec::Sequence Special(const std::string& note, int frames = 3, int frameMs = 120);
// A character's picture that the animator does not play (a chase, a hop, a
// scene of its own): `who`'s name and colour, the sequences noting what it
// does.
SpriteSpec Figure(const std::string& name, const Cast::Member& who, int width, int height,
                  std::vector<SpriteSpec::Sequence> sequences, SpriteSpec::Shape shape = SpriteSpec::Shape::kEllipse);
// `who`'s talking head: a face whose mouth shapes 0-30 (and the second set
// 31-61 for the other mouth) open and close as the line is spoken.
SpriteSpec Head(const std::string& name, const Cast::Member& who, bool altMouths = false);
// The hidden pebble of a tank character's room, saying so: 0 lying there
// (holds), 1 into the bag (ends), 2 a wobble (back to 0).
SpriteSpec Pebble(const std::string& name, uint32_t color);
// A room's full-screen picture (a seascape) with its name; it never ends.
SpriteSpec Backdrop(const std::string& name, uint32_t color, const std::string& label);
// A thing of a room: its size, colour, sequences and shape.
SpriteSpec Thing(const std::string& name, uint32_t color, int width, int height,
                 std::vector<SpriteSpec::Sequence> sequences, SpriteSpec::Shape shape = SpriteSpec::Shape::kBox);

// A way out of a room or a game: a broad arrow pointing `way` (an exit
// direction) with its label on the shaft, in `looks` sequences (a game
// button's normal, pressed and hover looks).
SpriteSpec Way(const std::string& name, uint32_t color, int width, int height, int way, const std::string& label,
               int looks = 1);
// The label of a way out of a game or a close-up into the room it came from,
// and of one back to the replay screen's list of games.
inline constexpr const char* kExitLabel = "exit";
inline constexpr const char* kBackLabel = "back";

// The line that keeps a clickable thing's cursor as it is while the mouse is
// over it (for characters that a scene only shows).
inline constexpr const char* kNoHand = "rollovercursor = -1\r\n";
// The line that shows the hand over a clickable thing.
inline constexpr const char* kHand = "rollovercursor = 1\r\n";
// One "[kind name sprite]" entry of an object file with its place. Clickable
// things (characters, click points, buttons) show the hand ("hilightarrow")
// while the mouse is over them, unless `extra` names their rollover cursor.
std::string Object(const std::string& kind, const std::string& name, const std::string& sprite, int x, int y, int z,
                   const std::string& extra = "");
// How long a voice line of the text lasts: long enough to read its caption,
// about as long as the words take to say.
inline constexpr int kVoiceMsPerCharacter = 60;
inline constexpr int kShortestVoiceMs = 1500;
int VoiceMs(const std::string& text);
// The voice "ZORB_<cue>.wav" of a line, as long as VoiceMs of its text, and
// its lip-sync track "ZORB_<cue>.snc", into the language folder of `db`.
void AddVoice(DataSet& data, const std::string& db, int cue, const std::string& text);
// The caption file "<room>CC" and, for every voiced line, "ZORB_<cue>.wav"
// and its lip-sync track "ZORB_<cue>.snc", into the language folder of `db`.
void AddLines(DataSet& data, const std::string& db, const std::string& captionFile, const std::vector<Line>& lines);
// One variant of a conversation of a room's "Conv" file: its lines, spoken
// in this order.
struct Talk {
  int id;
  int variant;
  std::vector<Line> lines;
};
// The conversation file "<convFile>.txt" (each speaker named by its caption
// speaker in lower case; talks of one conversation follow each other) with
// `comment` as its first line, and the captions and voices of every line as
// AddLines makes them.
// `moreLines` are lines the room speaks outside its conversations, captioned
// and voiced in the same caption file.
void AddConversations(DataSet& data, const std::string& db, const std::string& convFile, const std::string& captionFile,
                      const std::string& comment, const std::vector<Talk>& talks,
                      const std::vector<Line>& moreLines = {});
// A short tone as a named sound of the language folder of `db`.
void AddSound(DataSet& data, const std::string& db, const std::string& name, int ms, int hz);
// A music cue in "Music".
void AddMusic(DataSet& data, const std::string& cue, int ms, int hz);
// A short story movie "<name>.bik" (five frames, with sound) in "Movies".
void AddMovie(DataSet& data, const std::string& name);

}  // namespace StoryArt
