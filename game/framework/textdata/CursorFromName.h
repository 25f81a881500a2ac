#pragma once
// Cursor ids by name ("arrow" 0 ... "clickpoint" 29), compared without regard
// to case; a name not in the table is read as a decimal number.

int CursorFromName(const char* name);
// The name of a cursor id; null for an id outside the table.
const char* CursorName(int id);
