// The game program "TuliAdv".
#include <string>
#include <vector>

#include "game/app/GameEntry.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  // Starts at 1 because argv[0] conventionally holds the program name, not an argument.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return GameEntry::Main(arguments);
}
