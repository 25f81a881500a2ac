/*
 * Keeps the one registered saver and forwards save requests to it.
 */
#include "game/framework/nodes/IGameSaver.h"

namespace {
IGameSaver* gSaver = nullptr;
}

void SetGameSaver(IGameSaver* saver) { gSaver = saver; }

bool SaveCurrentGame() { return gSaver && gSaver->Save(); }
