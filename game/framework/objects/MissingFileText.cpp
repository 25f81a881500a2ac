/*
 * Builds the line from what the node and the database manager report, adding each part only when
 * it has something to say. Without a node, refused archives or a missing language, only "no
 * database holds" and the file remain.
 */
#include "game/framework/objects/MissingFileText.h"

#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/objects/IObjectHost.h"
#include "game/framework/shell/DataFolders.h"

std::string MissingFileText::Describe(const IObjectHost* node, const std::string& file) {
  const Qel::DatabaseManager& databases = *Qel::GetDatabaseManager();
  std::string line;
  if (node) line = node->GetErrorName() + ": ";
  line += "no database holds " + file;
  const std::string refused = databases.DescribeRefusedArchives();
  if (!refused.empty()) line += " (" + refused + ")";
  if (node) {
    for (const std::string& database : node->GetOwnDatabases()) {
      // An empty answer means the database was found nowhere, so the line names the folders
      // instead, the language folder before the universal one.
      const std::string sources = databases.DescribeSources(database);
      line += "; its database " + database + " is ";
      line += sources.empty()
                  ? "in none of " +
                        databases.DescribeFolders({databases.GetLanguage(), Qel::DatabaseManager::kUniversalFolder})
                  : sources;
    }
  }
  const std::string language = DataFolders::DescribeMissingLanguage(databases);
  if (!language.empty()) line += "; " + language;
  return line;
}
