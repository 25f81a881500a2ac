// tuli-datagen [--keep-options] OUTDIR: writes the generated data set into
// OUTDIR; with --keep-options an options file "Tuli.ini" already there (the
// player's choices) is left as it is.
// Exit status: 0 done, 1 a table or the writing failed (reasons on standard
// error), 64 a usage error.
#include <cstdio>
#include <string_view>

#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataTables.h"

int main(int argc, char** argv) {
  const bool keepOptions = argc == 3 && std::string_view(argv[1]) == "--keep-options";
  if (argc != 2 && !keepOptions) {
    std::fprintf(stderr, "usage: tuli-datagen [--keep-options] OUTDIR\n");
    return 64;
  }
  const char* outDir = argv[argc - 1];
  DataSet data;
  AddAllTables(data);
  data.KeepExistingOptions(keepOptions);
  if (!data.GetErrors().empty() || !data.Write(outDir)) {
    for (const std::string& error : data.GetErrors()) std::fprintf(stderr, "tuli-datagen: %s\n", error.c_str());
    return 1;
  }
  std::printf("tuli-datagen: %zu resources written to %s\n", data.GetResourceCount(), outDir);
  return 0;
}
