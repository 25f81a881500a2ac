/*
 * Adds the use counts that the database manager reports for one name under "universal" and
 * "eng_usa".
 */
#include "tests/support/DatabaseUseCount.h"

#include "QelSDK/src/resources/DatabaseManager.h"

namespace QelTest {

int DatabaseUseCount(const std::string& database) {
  return Qel::GetDatabaseManager()->GetUseCount("universal", database) +
         Qel::GetDatabaseManager()->GetUseCount("eng_usa", database);
}

}  // namespace QelTest
