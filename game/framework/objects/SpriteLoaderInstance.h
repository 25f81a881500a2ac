#pragma once
// The one sprite cache that every sprite object loads through. Each node makes
// a fresh one when it is built and destroys it when it goes, so sprites are
// cached per node.

#include "QelSDK/src/sprite/SpriteLoader.h"

// Deletes a previous cache, makes a new one and starts it as a periodic task.
void CreateSpriteLoader();
// Stops and deletes the cache.
void DestroySpriteLoader();
// The cache; a new one is made when none exists (objects built outside a node).
Qel::SpriteLoader* GetSpriteLoader();
