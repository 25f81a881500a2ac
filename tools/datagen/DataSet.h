#pragma once
// The generated data set: resource databases in the folders "universal" and
// "eng_usa" (each written as a ".qel" archive or as a folder), plus files at
// the top of the run folder ("Tuli.ini", "TuliStr.txt"). Tables fill it; Write
// lays it out:
//   OUT/Tuli.ini, OUT/TuliStr.txt
//   OUT/resources/<folder>/<Database>.qel    (archive form)
//   OUT/resources/<folder>/<Database>/...    (folder form)
// Every resource added is checked against the others of its database: two
// names with the same type code and name hash are refused.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/SpriteSpec.h"

class DataSet {
 public:
  static constexpr const char* kUniversal = "universal";
  static constexpr const char* kLanguage = "eng_usa";
  // The game's options file, which TuliConfig writes the player's choices into.
  static constexpr const char* kOptionsFile = "Tuli.ini";

  enum class Form { kArchive, kFolder };

  // The form a database gets (archives unless said otherwise).
  void SetForm(const std::string& folder, const std::string& database, Form form);
  // A resource file ("Name.ext"); false, with the reason in GetErrors, on a key
  // collision or an empty name.
  bool AddFile(const std::string& folder, const std::string& database, const std::string& fileName,
               std::vector<uint8_t> bytes);
  bool AddText(const std::string& folder, const std::string& database, const std::string& fileName,
               const std::string& text);
  // The sprite "<name>.qela" and, when `spec` asks for it, "<name>_sdl.qela";
  // false, with the reason, when a label would be cut off or holds a
  // character the generated font lacks.
  bool AddSprite(const std::string& folder, const std::string& database, const SpriteSpec& spec);
  // A reason why the data set is not whole (a table that could not make a file).
  void AddError(const std::string& error) { errors_.push_back(error); }
  // A file at the top of the run folder.
  void AddRootFile(const std::string& fileName, std::vector<uint8_t> bytes);
  // Whether Write leaves an options file that is already there as it is.
  void KeepExistingOptions(bool keep) { keepOptions_ = keep; }
  // A data set that only notes its sprites (checked, not drawn), for readers
  // of their labels and sizes; Write then leaves them out.
  void NoteSpritesOnly(bool only) { notesOnly_ = only; }

  // Writes everything below `outDir` (created as needed; databases written
  // before are replaced). False with reasons in GetErrors.
  bool Write(const std::string& outDir);

  const std::vector<std::string>& GetErrors() const { return errors_; }
  // Every sprite added, with the database it went into, in the order added.
  struct AddedSprite {
    std::string database;
    SpriteSpec spec;
  };
  const std::vector<AddedSprite>& GetSprites() const { return sprites_; }
  // A resource file's bytes as added; null when the database has no such file.
  const std::vector<uint8_t>* FindFile(const std::string& folder, const std::string& database,
                                       const std::string& fileName) const;
  // The names of the resource files of every database of `folder` (database,
  // file name), in the order added.
  std::vector<std::pair<std::string, std::string>> ListFiles(const std::string& folder) const;
  // Number of resource files in all databases.
  size_t GetResourceCount() const;

 private:
  struct Database {
    Form form = Form::kArchive;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    std::map<std::pair<uint32_t, uint32_t>, std::string> keys;  // (type, hash) -> file name
  };

  std::map<std::pair<std::string, std::string>, Database> databases_;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> rootFiles_;
  std::vector<std::string> errors_;
  std::vector<AddedSprite> sprites_;
  bool keepOptions_ = false;
  bool notesOnly_ = false;
};
