// The database "SubSharedArt" that every room inside the sunken submarine
// shares: the submarine rooms' art, ambiences and creaks (SubArt) and what
// the shark-chase rooms add to it (SubChaseArt).
#include "tools/datagen/DataTables.h"
#include "tools/datagen/SubArt.h"
#include "tools/datagen/SubChaseArt.h"

void AddSubSharedArtTable(DataSet& data) {
  SubArt::AddSharedArt(data);
  SubChaseArt::AddShared(data);
}
