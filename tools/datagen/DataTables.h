/*
 * Declares the functions that each add one part of the game's content to a DataSet. They return
 * nothing, so a table's failure shows only in the set's GetErrors and in the result of Write.
 * AddAllTables calls each of them once; a declaration here without a call there adds nothing to
 * the data. Running a table twice on one set makes every resource file it adds collide with
 * itself.
 */
#pragma once
// The tables of the data set, one per node (and one for the databases every
// node shares). Each table lives in nodes/<Name>Table.cpp; a new node's table
// is added to AddAllTables.

#include "tools/datagen/DataSet.h"

void AddGlobalTable(DataSet& data);
void AddTestNodeTable(DataSet& data);
void AddRoomServicesTable(DataSet& data);
void AddTestRoomTable(DataSet& data);
void AddTitleScreenTable(DataSet& data);
void AddSignInTable(DataSet& data);
void AddReplayScreenTable(DataSet& data);
void AddTestMiniGameTable(DataSet& data);
void AddHudTable(DataSet& data);
void AddLusa1Table(DataSet& data);
void AddLusa2Table(DataSet& data);
void AddMoonfishTable(DataSet& data);
void AddTutorialTable(DataSet& data);
void AddObjectivesTable(DataSet& data);
void AddToothclubTable(DataSet& data);
void AddBuddyTable(DataSet& data);
void AddSubSharedArtTable(DataSet& data);
// The order of declarations has no effect. AddAllTables runs the five chase tables, declared at
// the end, before these.
void AddSub1Table(DataSet& data);
void AddSub2Table(DataSet& data);
void AddSub3Table(DataSet& data);
void AddSubHall1Table(DataSet& data);
void AddSubHall2Table(DataSet& data);
void AddSubHall3Table(DataSet& data);
void AddSubTorpedoTable(DataSet& data);
void AddAbyssPeekTable(DataSet& data);
void AddAbyssTable(DataSet& data);
void AddAnglerTable(DataSet& data);
void AddVolcanoTable(DataSet& data);
void AddJellyfishTable(DataSet& data);
void AddJellyfishGameTable(DataSet& data);
void AddTurtlesTable(DataSet& data);
void AddRideCurrentTable(DataSet& data);
void AddPreCrabsTable(DataSet& data);
void AddCrabGameTable(DataSet& data);
// These run after AddVolcanoTable and before AddJellyfishTable.
void AddEnterFilterTable(DataSet& data);
void AddFilterTable(DataSet& data);
void AddChestCUTable(DataSet& data);
void AddPufkaTable(DataSet& data);
void AddGlorpoTable(DataSet& data);
void AddBubblesTable(DataSet& data);
void AddBubbleCatchTable(DataSet& data);
void AddScuvellTable(DataSet& data);
void AddDiverCUTable(DataSet& data);
void AddZaeTable(DataSet& data);
void AddOstraTable(DataSet& data);
void AddScoopTable(DataSet& data);
void AddTikiSequenceTable(DataSet& data);
void AddTurnfishTable(DataSet& data);
void AddFinale1Table(DataSet& data);
void AddCreditsTable(DataSet& data);
void AddSubSharedArtTable(DataSet& data);
// Called straight after AddSubSharedArtTable.
void AddSubChase1Table(DataSet& data);
void AddSubChase2Table(DataSet& data);
void AddSubChase3Table(DataSet& data);
void AddSubChaseHallTable(DataSet& data);
void AddSubChaseTorpedoTable(DataSet& data);

// Every table, then the run folder's "Tuli.ini" and "TuliStr.txt".
void AddAllTables(DataSet& data);
