#pragma once
// Where the game looks for its databases, as its errors tell a player: the
// folders under the roots of the options "hdpath" and "cdpath" in Tuli.ini, and
// the language folder of the option "language".

#include <string>
#include <vector>

#include "QelSDK/src/resources/DatabaseManager.h"

class DataFolders {
 public:
  // The folders looked in, then what is true of the disc when the game has
  // none: "'<hd>/eng_usa', '<hd>/universal', and no disc holds '<cdpath>'
  // (cdpath)" or "..., and no disc is mounted".
  static std::string DescribeLookedIn(const Qel::DatabaseManager& databases, const std::vector<std::string>& folders);
  // While no database is mounted from the language folder: "no database is in
  // the language folder '<language>' (the option language in Tuli.ini):
  // looked in ..."; empty otherwise.
  static std::string DescribeMissingLanguage(const Qel::DatabaseManager& databases);
};
