/*
 * Keeps one sprite cache in a function-local slot, replaced by stopping and deleting the old one
 * first. GetSpriteLoader fills an empty slot, so callers need no null check.
 */
#include "game/framework/objects/SpriteLoaderInstance.h"

#include <memory>

namespace {

std::unique_ptr<Qel::SpriteLoader>& LoaderSlot() {
  static std::unique_ptr<Qel::SpriteLoader> loader;
  return loader;
}

}  // namespace

void CreateSpriteLoader() {
  DestroySpriteLoader();
  LoaderSlot() = std::make_unique<Qel::SpriteLoader>();
  LoaderSlot()->Start();
}

void DestroySpriteLoader() {
  if (!LoaderSlot()) return;
  LoaderSlot()->Stop();
  LoaderSlot().reset();
}

Qel::SpriteLoader* GetSpriteLoader() {
  if (!LoaderSlot()) CreateSpriteLoader();
  return LoaderSlot().get();
}
