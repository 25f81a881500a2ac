// tuli-datagen OUTDIR: writes the generated data set into OUTDIR.
// Exit status: 0 done, 1 a table or the writing failed (reasons on standard
// error), 64 a usage error.
#include <cstdio>

#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataTables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tuli-datagen OUTDIR\n");
    return 64;
  }
  DataSet data;
  AddAllTables(data);
  if (!data.GetErrors().empty() || !data.Write(argv[1])) {
    for (const std::string& error : data.GetErrors()) std::fprintf(stderr, "tuli-datagen: %s\n", error.c_str());
    return 1;
  }
  std::printf("tuli-datagen: %zu resources written to %s\n", data.GetResourceCount(), argv[1]);
  return 0;
}
