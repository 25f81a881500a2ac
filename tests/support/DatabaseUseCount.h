#pragma once
// How often a room's database is mounted, counting both its shared and its language part.

#include <string>

namespace QelTest {

int DatabaseUseCount(const std::string& database);

}  // namespace QelTest
