#pragma once
// Reads an object definition file (a text resource such as "TestObjs") into
// game objects:
//   [class name sprite]     a header makes an object (GameObjectFactory)
//   key = value             goes to the object of the last header
// Lines end at CR, LF or a zero byte and hold at most 255 characters (the rest
// is cut); case is kept; ";" starts a comment. A line is a header when it holds
// a "[" before any "=", so a value may contain brackets. Headers with fewer than
// three words and unknown classes make nothing (a warning in the debug log) and
// their key lines are skipped, as are key lines before the first header.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/objects/GameObjectList.h"
#include "game/framework/objects/GenericObject.h"

class GameObjectLoader {
 public:
  static constexpr size_t kMaxLineLength = 255;

  // Opens the resource (type "txt ") and parses it into the list; false when
  // no source holds it. The objects made are owned by the caller through
  // `made` (in file order) and listed in `target` as well.
  bool Load(const std::string& resourceName, GameObjectList& target, std::vector<std::unique_ptr<GenericObject>>& made);
  void Parse(std::span<const uint8_t> data, GameObjectList& target, std::vector<std::unique_ptr<GenericObject>>& made);

  // One line's meaning, for the parser and its tests.
  struct Line {
    enum class Kind { kNothing, kHeader, kPair };
    Kind kind = Kind::kNothing;
    std::string a;  // class keyword, or key
    std::string b;  // object name, or value
    std::string c;  // sprite name
  };
  static Line SplitLine(std::string_view line);
};

GameObjectLoader& GetGameObjectLoader();
