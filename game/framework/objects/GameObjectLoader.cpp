/*
 * Turns an object file into live objects. Parse cuts the bytes into lines and SplitLine sorts each
 * into a header, a key and value pair, or nothing. A header makes an object through the factory,
 * and the pairs after it go to that object until the next header. The target list gets plain
 * pointers while "made" holds the ownership.
 */
#include "game/framework/objects/GameObjectLoader.h"

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "base/DataValueError.h"
#include "game/framework/objects/GameObjectFactory.h"
#include "game/framework/textdata/TxtDataLoader.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next word from `at`, ended by a blank, a tab or one of `stops`.
std::string Word(std::string_view line, size_t& at, std::string_view stops) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  const size_t start = at;
  while (at < line.size() && !IsBlank(line[at]) && stops.find(line[at]) == std::string_view::npos) ++at;
  // Leaves "at" on the character that ended the word, so the caller decides whether to step over
  // it. At the end of the line the word is empty.
  return std::string(line.substr(start, at - start));
}

}  // namespace

GameObjectLoader& GetGameObjectLoader() {
  static GameObjectLoader loader;
  return loader;
}

GameObjectLoader::Line GameObjectLoader::SplitLine(std::string_view line) {
  Line out;
  // Cut off first, so a ";" also ends a value, "text = a;b" giving "a", and a bracket in a comment
  // opens no header.
  const size_t comment = line.find(';');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  // Any "[" opens an object header, also one inside a value ("text = [Enter]"):
  // the game's object files were written for exactly that reading.
  const size_t bracket = line.find('[');
  const size_t equals = line.find('=');
  if (bracket != std::string_view::npos) {
    size_t at = bracket + 1;
    out.a = Word(line, at, "[]");
    // Lets a second bracket follow the keyword directly: "[npc Bob bob1]" and "[npc[Bob bob1]"
    // both give npc, Bob and bob1.
    if (at < line.size() && line[at] == '[') ++at;
    out.b = Word(line, at, "]");
    out.c = Word(line, at, "]");
    out.kind = Line::Kind::kHeader;
    return out;
  }
  if (equals == std::string_view::npos) return out;
  size_t at = 0;
  // Only the first word before the "=" is the key. The value runs from the first "=", so "text =
  // a=b" keeps "a=b".
  out.a = Word(line, at, "=");
  std::string_view value = line.substr(equals + 1);
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  while (!value.empty() && (IsBlank(value.back()) || value.back() == '\r' || value.back() == '\n')) {
    value.remove_suffix(1);
  }
  out.b = std::string(value);
  // A key with nothing after the "=" makes no pair, so objects are not sent empty values from a
  // file.
  if (!out.a.empty() && !out.b.empty()) out.kind = Line::Kind::kPair;
  return out;
}

bool GameObjectLoader::Load(const std::string& resourceName, GameObjectList& target,
                            std::vector<std::unique_ptr<GenericObject>>& made) {
  Qel::StreamPtr stream = Qel::GetResourceManager()->Open(Qel::HashName(resourceName), TxtDataLoader::kResourceType);
  // Nothing has been added to the target or to "made" at this point.
  if (!stream) return false;
  std::vector<uint8_t> bytes;
  Qel::SpriteLoader::ReadStream(*stream, bytes);
  Parse(bytes, target, made);
  return true;
}

void GameObjectLoader::Parse(std::span<const uint8_t> data, GameObjectList& target,
                             std::vector<std::unique_ptr<GenericObject>>& made) {
  GenericObject* current = nullptr;
  size_t at = 0;
  while (at < data.size()) {
    const size_t start = at;
    while (at < data.size() && data[at] != '\r' && data[at] != '\n' && data[at] != 0) ++at;
    std::string_view line(reinterpret_cast<const char*>(data.data()) + start, at - start);
    // One character is skipped, so a CR LF pair yields an extra empty line, which SplitLine turns
    // into nothing. A zero byte ends a line too.
    if (at < data.size()) ++at;  // the line end
    // The rest of a longer line is dropped, not read as another line, because "at" is already past
    // it.
    if (line.size() > kMaxLineLength) line = line.substr(0, kMaxLineLength);
    const Line parsed = SplitLine(line);
    if (parsed.kind == Line::Kind::kHeader) {
      // Reset before the header is checked, so pairs after a rejected header do not land on the
      // object before it.
      current = nullptr;
      if (parsed.a.empty() || parsed.b.empty() || parsed.c.empty()) {
        // The view has no closing zero, so its length is passed with it.
        Qel::DebugLog("WARN: GameObjectLoader: incomplete object header '%.*s'\n", static_cast<int>(line.size()),
                      line.data());
        continue;
      }
      std::unique_ptr<GenericObject> object = GameObjectFactory::CreateObject(parsed.a, parsed.b, parsed.c);
      if (!object) continue;
      // The object's place comes from its depth now, before its key lines are read. If the name is
      // a duplicate, Add throws and the unique_ptr deletes the new object, while the earlier ones
      // stay in both containers.
      target.Add(object.get());
      current = object.get();
      made.push_back(std::move(object));
    } else if (parsed.kind == Line::Kind::kPair && current) {
      try {
        current->OnTxtLine(parsed.a.c_str(), parsed.b.c_str());
      } catch (const Qel::DataValueError& error) {
        // Keeps the key and puts the object's name before the problem, since the value's reader
        // does not know which object it was for.
        throw Qel::DataValueError(error.GetKey(), "of object '" + current->GetName() + "' " + error.GetProblem());
      }
    }
  }
}
