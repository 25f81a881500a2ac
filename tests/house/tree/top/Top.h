#pragma once

int Top();
// Defined by the tool, the program above every library.
int ToolVerbosity();
