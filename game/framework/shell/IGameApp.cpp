/*
 * Keeps a non-owning pointer to the application object, null until SetApp.
 */
#include "game/framework/shell/IGameApp.h"

namespace {
IGameApp* gApp = nullptr;
}

IGameApp* GetApp() { return gApp; }

void SetApp(IGameApp* app) { gApp = app; }

bool AlphaAvailable() { return gApp && gApp->IsAlphaAvailable(); }
