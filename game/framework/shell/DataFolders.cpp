/*
 * Builds the parts of error texts that say where databases were sought, without changing the
 * database manager.
 */
#include "game/framework/shell/DataFolders.h"

#include "QelSDK/src/streams/ShownPath.h"

std::string DataFolders::DescribeLookedIn(const Qel::DatabaseManager& databases,
                                          const std::vector<std::string>& folders) {
  std::string described = databases.DescribeFolders(folders);
  // The order matters: a disc root that was found needs no remark, and only a non-empty path can
  // be named as missing from the discs.
  if (databases.GetCdRoot()) return described;
  if (databases.GetCdPath().empty()) return described + ", and no disc is mounted";
  return described + ", and no disc holds '" + Qel::ShownPath(databases.GetCdPath()) + "' (cdpath)";
}

std::string DataFolders::DescribeMissingLanguage(const Qel::DatabaseManager& databases) {
  if (databases.HoldsLanguageDatabase()) return {};
  return "no database is in the language folder '" + databases.GetLanguage() +
         "' (the option language in Tuli.ini): looked in " + DescribeLookedIn(databases, {databases.GetLanguage()});
}
