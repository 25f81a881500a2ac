/*
 * Checks how the text of an object file becomes game objects. SplitLine is tried alone on single
 * lines; then Parse runs over whole files, where a header makes an object and the pairs after it
 * set that object's fields. Parse hands out each object twice, as an owner in `made` and as an
 * entry in `list`, so the tests count in the one and look up by name in the other. The last two
 * tests use the list without the loader, for its depth order and for removals during a walk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/objects/GameObjectList.h"
#include "game/framework/objects/GameObjectLoader.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/shell/FatalError.h"
#include "tests/support/LogCapture.h"

namespace {

using Kind = GameObjectLoader::Line::Kind;

TEST(GameObjectLoaderLineTest, HeadersPairsAndNothing) {
  // For a header the three texts are class, object name and sprite name; for a pair they are key
  // and value, with the third empty.
  struct Case {
    const char* line;
    Kind kind;
    const char* a;
    const char* b;
    const char* c;
  };
  // The first equals sign splits a pair, so "a = b = c" has the value "b = c". The key is the
  // first word alone, while the value keeps its case and inner spaces. A semicolon ends the text
  // before brackets are looked for.
  const Case cases[] = {
      {"[clickable door1 DoorSprite]", Kind::kHeader, "clickable", "door1", "DoorSprite"},
      {"  [ambient\tfish FishSprite ] ; comment", Kind::kHeader, "ambient", "fish", "FishSprite"},
      {"[text]", Kind::kHeader, "text", "", ""},
      {" x = 100 ; left edge", Kind::kPair, "x", "100", ""},
      {"Key Junk = Value With Case  ", Kind::kPair, "Key", "Value With Case", ""},
      {"a = b = c", Kind::kPair, "a", "b = c", ""},
      // A bracket anywhere opens a header, also inside a value.
      {"text = Press [Space]", Kind::kHeader, "Space", "", ""},
      {"key = [Enter] [text name sprite]", Kind::kHeader, "Enter", "", ""},
      {"note = see [clickable door2 DoorSprite]", Kind::kHeader, "clickable", "door2", "DoorSprite"},
      {"key =", Kind::kNothing, "", "", ""},
      {"= value", Kind::kNothing, "", "", ""},
      {"no pair here", Kind::kNothing, "", "", ""},
      {"; [clickable commented out]", Kind::kNothing, "", "", ""},
  };
  for (const Case& c : cases) {
    const GameObjectLoader::Line line = GameObjectLoader::SplitLine(c.line);
    EXPECT_EQ(line.kind, c.kind) << c.line;
    if (line.kind == Kind::kNothing) continue;
    EXPECT_EQ(line.a, c.a) << c.line;
    EXPECT_EQ(line.b, c.b) << c.line;
    EXPECT_EQ(line.c, c.c) << c.line;
  }
}

std::vector<uint8_t> ObjectFileBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(GameObjectLoaderParseTest, KeysGoToTheObjectOfTheLastHeader) {
  GameObjectList list;
  std::vector<std::unique_ptr<GenericObject>> made;
  QelTest::LogCapture log;
  // The text mixes line ends on purpose: CR LF, a bare LF and a zero byte each end a line. Pairs
  // that follow no usable header (5, 55, 99 and 77) must not reach an object, or Title would lose
  // its 10.
  GetGameObjectLoader().Parse(ObjectFileBytes("x = 5\r\n"
                                              "[text Title none]\r\n"
                                              "x = 10\r\ny = 20\r\nz = 3\r\ntext = Hello\r\n"
                                              "text = Hello [world]\r\n"  // an incomplete header: no current object
                                              "x = 55\r\n"
                                              "[nosuchclass Ghost none]\n"
                                              "x = 99\n"
                                              "[text Short]\n"
                                              "x = 77\n"
                                              "[text Second none]" +
                                              std::string(1, '\0') + "x = 1.75"),
                              list, made);
  // Five headers yield two objects, Title and Second: "[world]" and "[text Short]" are incomplete,
  // and the class of Ghost is unknown.
  ASSERT_EQ(made.size(), 2u);
  auto* title = dynamic_cast<TextObject*>(list.FindByName("title"));
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->GetX(), 10.0f);
  EXPECT_FLOAT_EQ(title->GetY(), 20.0f);
  EXPECT_EQ(title->GetZ(), 3);
  EXPECT_EQ(title->GetText(), "Hello") << "keys from the bracketed value on belong to no object";
  auto* second = list.FindByName("Second");
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->GetX(), 1.75f) << "the last line needs no line end";
  EXPECT_EQ(list.GetAt(0), title) << "higher z first";
  EXPECT_TRUE(log.Contains("Unknown object class name 'nosuchclass'"));
  EXPECT_TRUE(log.Contains("incomplete object header"));
}

TEST(GameObjectLoaderParseTest, LongLinesAreCutAndDuplicateNamesAreFatal) {
  GameObjectList list;
  std::vector<std::unique_ptr<GenericObject>> made;
  // Read whole, the value would be 7, since leading zeros count for nothing; a result of 0
  // therefore proves the cut.
  const std::string longValue = std::string(300, '0') + "7";
  GetGameObjectLoader().Parse(ObjectFileBytes("[text Long none]\nx = " + longValue + "\n"), list, made);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetX(), 0.0f) << "the 7 lies beyond the line length and is cut off";
  // A position beyond any screen is held at the edge of the positions' range.
  GetGameObjectLoader().Parse(ObjectFileBytes("[text Far none]\nx = 1e30\ny = -2147483648\n"), list, made);
  // Parse adds to what `made` already holds, so the object of this second call sits at index 1.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->GetX(), 32767.0f);
  EXPECT_EQ(made[1]->GetY(), -32767.0f);
  try {
    GetGameObjectLoader().Parse(ObjectFileBytes("[text Same none]\n[text SAME none]\n"), list, made);
    FAIL() << "duplicate accepted";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Error: Object with duplicate name 'SAME'\n");
  }
}

TEST(GameObjectListTest, SortedByDepthNewcomerFirstAmongEquals) {
  std::vector<std::unique_ptr<TextObject>> objects;
  GameObjectList list;
  // The depth is set before Add because it decides the place: a, then b in front (ba), c before
  // its equal a (bca), and d with the lowest depth last (bcad).
  for (auto [name, z] : {std::pair{"a", 5}, std::pair{"b", 9}, std::pair{"c", 5}, std::pair{"d", 1}}) {
    objects.push_back(std::make_unique<TextObject>(name, "courier", 10));
    objects.back()->SetZ(z);
    list.Add(objects.back().get());
  }
  std::string order;
  for (GenericObject* object : list) order += object->GetName();
  EXPECT_EQ(order, "bcad");
  list.Remove(objects[0].get());
  // Removing an object that is no longer listed changes nothing, so the count drops from four to
  // three once.
  list.Remove(objects[0].get());
  EXPECT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(list.FindByName(nullptr), nullptr);
}

// Takes another object out of the list from inside its own Update, that is, while the list is
// being walked.
class SelfRemover : public TextObject {
 public:
  SelfRemover(const char* name, GameObjectList& list) : TextObject(name, "courier", 10), list_(list) {}
  void Update() override {
    ++updates;
    if (victim) list_.Remove(victim);
  }
  GenericObject* victim = nullptr;
  int updates = 0;

 private:
  GameObjectList& list_;
};

TEST(GameObjectListTest, WalkSurvivesRemovalOfTheNextObject) {
  GameObjectList list;
  SelfRemover first("first", list), second("second", list), third("third", list);
  first.SetZ(3);
  second.SetZ(2);
  third.SetZ(1);
  list.Add(&first);
  list.Add(&second);
  list.Add(&third);
  // The victim is the very next object of the walk, so a walk that had already fetched its
  // successor would still update it or lose its way to the third.
  first.victim = &second;
  list.UpdateAll();
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(second.updates, 0);
  EXPECT_EQ(third.updates, 1);
  EXPECT_EQ(list.GetCount(), 2u);
}

}  // namespace
