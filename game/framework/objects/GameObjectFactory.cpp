/*
 * Compares the keyword with each known class word in turn and returns a new object for the one
 * that matches, owned by the caller. The words are all different and compared whole, so the order
 * of the tests does not matter. A new kind of object needs its include and its line here before
 * object files can name it.
 */
#include "game/framework/objects/GameObjectFactory.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/DebugLog.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Background.h"
#include "game/framework/objects/ChangeNodeButton.h"
#include "game/framework/objects/Character.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/EmitterClickPoint.h"
#include "game/framework/objects/ExitButton.h"
#include "game/framework/objects/GameButton.h"
#include "game/framework/objects/MultiStateClickPoint.h"
#include "game/framework/objects/NPC.h"
#include "game/framework/objects/Player.h"
#include "game/framework/objects/SimpleClickPoint.h"
#include "game/framework/objects/TalkingHead.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/objects/VanishingClickPoint.h"

std::unique_ptr<GenericObject> GameObjectFactory::CreateObject(const std::string& keyword, const std::string& name,
                                                               const std::string& sprite) {
  // Points into the caller's string; the lambda that holds it is used only during this call.
  const char* k = keyword.c_str();
  auto is = [k](const char* word) { return Qel::EqualsNoCase(k, word); };
  // The sprite word is not used here, yet GameObjectLoader drops a header without a third word, so
  // a text object in a file still has to give one.
  if (is("text")) return std::make_unique<TextObject>(name, "courier", 10);
  // Classes that take a clock kind are made without one here, so their default, the game clock,
  // applies.
  if (is("ambient")) return std::make_unique<Ambient>(name, sprite);
  if (is("background")) return std::make_unique<Background>(name, sprite);
  if (is("changenodebutton")) return std::make_unique<ChangeNodeButton>(name, sprite);
  if (is("exitbutton")) return std::make_unique<ExitButton>(name, sprite);
  if (is("gamebutton")) return std::make_unique<GameButton>(name, sprite);
  if (is("clickable")) return std::make_unique<Clickable>(name, sprite);
  if (is("character")) return std::make_unique<Character>(name, sprite);
  if (is("npc")) return std::make_unique<NPC>(name, sprite);
  if (is("player")) return std::make_unique<Player>(name, sprite);
  if (is("talkinghead")) return std::make_unique<TalkingHead>(name, sprite);
  if (is("simpleclickpoint")) return std::make_unique<SimpleClickPoint>(name, sprite);
  if (is("vanishingclickpoint")) return std::make_unique<VanishingClickPoint>(name, sprite);
  if (is("multistateclickpoint")) return std::make_unique<MultiStateClickPoint>(name, sprite);
  if (is("emitterclickpoint")) return std::make_unique<EmitterClickPoint>(name, sprite);
  Qel::DebugLog("WARN: GameObjectFactory: Unknown object class name '%s'\n", keyword.c_str());
  // The loader skips a null result and leaves no current object, so the key lines that follow an
  // unknown keyword are ignored up to the next header.
  return nullptr;
}
