#pragma once
// The line a fatal error gives before the game's own message when no database
// holds a file the game needs:
//
//   Room Filter: no database holds the sprite file x.qela; its database Filter
//   is the archive '<hd>/universal/Filter.qel' and the folder '<hd>/eng_usa/Filter'
//
// the node that looked for it (when there is one), the file, the archives of
// the databases that did not open, where each of the node's own databases lies
// (so that an archive whose directory lost the file shows), and, while no
// database is mounted from the language folder, that language and the folders
// looked in.

#include <string>

class IObjectHost;

class MissingFileText {
 public:
  // `file` as the line names it: "the sprite file x.qela".
  static std::string Describe(const IObjectHost* node, const std::string& file);
};
