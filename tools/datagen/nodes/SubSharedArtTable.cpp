// The art every room inside the sunken submarine shares, database
// "SubSharedArt" (SubArt::AddSharedArt).
#include "DataTables.h"
#include "SubArt.h"

void AddSubSharedArtTable(DataSet& data) { SubArt::AddSharedArt(data); }
