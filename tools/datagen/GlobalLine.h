#pragma once
// The voiced questions of the shared yes/no dialogs, captioned in "globalCC"
// (database "Global"): each cue with its text.

struct GlobalLine {
  int cue;
  const char* text;
};

inline constexpr GlobalLine kGlobalLines[] = {
    {27970, "Do you want to stop playing now?"},
    {28000, "Do you want to go to the replay screen?"},
    {27900, "Do you want to quit the game?"},
    {27950, "Do you really want to delete this player?"},
};

// The text of a question's cue ("" for another cue).
inline const char* GlobalLineText(int cue) {
  for (const GlobalLine& line : kGlobalLines) {
    if (line.cue == cue) return line.text;
  }
  return "";
}
