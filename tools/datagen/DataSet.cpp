/*
 * Collects generated resource files in memory and lays them out on disk in one go. Text and drawn
 * sprites both pass through AddFile, which files the bytes under a folder and database and refuses
 * a second file with the same key. Failures add a reason to errors_ instead of stopping the run,
 * and nothing clears that list, so Write returns false if any earlier add was refused, even when
 * every file reached the disk. SetForm and the adds must come before Write.
 */
#include "tools/datagen/DataSet.h"

#include <filesystem>
#include <fstream>

#include "QelSDK/src/streams/ResourceKey.h"
#include "tools/datagen/SpriteArt.h"
#include "tools/qel/ZipWriter.h"

namespace {

// Splits at the last dot, so "a.b.qela" gives the type code of "qela" and the hash of "a.b". A
// name without a dot is hashed whole, with an empty extension.
std::pair<uint32_t, uint32_t> KeyOf(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
  return {Qel::PackTypeCode(extension), Qel::HashName(base)};
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

void DataSet::SetForm(const std::string& folder, const std::string& database, Form form) {
  databases_[{folder, database}].form = form;
}

// Naming a database for the first time creates it in archive form. The name is checked before
// that, so a bad name leaves no empty database behind.
bool DataSet::AddFile(const std::string& folder, const std::string& database, const std::string& fileName,
                      std::vector<uint8_t> bytes) {
  if (fileName.empty() || fileName.find('.') == 0) {
    errors_.push_back("bad resource file name '" + fileName + "' in " + folder + "/" + database);
    return false;
  }
  Database& db = databases_[{folder, database}];
  const auto key = KeyOf(fileName);
  // emplace keeps the first owner of a key, so the later file is refused and the message can name
  // both. Adding the same name twice counts as a collision too.
  const auto [it, inserted] = db.keys.emplace(key, fileName);
  if (!inserted) {
    errors_.push_back("resource key collision in " + folder + "/" + database + ": '" + fileName + "' and '" +
                      it->second + "'");
    return false;
  }
  db.files.emplace_back(fileName, std::move(bytes));
  return true;
}

bool DataSet::AddText(const std::string& folder, const std::string& database, const std::string& fileName,
                      const std::string& text) {
  return AddFile(folder, database, fileName, std::vector<uint8_t>(text.begin(), text.end()));
}

bool DataSet::AddSprite(const std::string& folder, const std::string& database, const SpriteSpec& spec) {
  const std::string problem = SpriteArt::CheckLabels(spec);
  if (!problem.empty()) {
    errors_.push_back("sprite '" + spec.name + "': " + problem);
    return false;
  }
  // Noted before drawing, so GetSprites also lists a sprite whose file then fails.
  sprites_.push_back(AddedSprite{database, spec});
  if (notesOnly_) return true;
  bool ok = true;
  for (int variant = 0; variant < (spec.sdlVariant ? 2 : 1); ++variant) {
    const bool withAlpha = variant == 0;
    std::string error;
    std::vector<uint8_t> bytes = SpriteArt::WriteSprite(spec, withAlpha, &error);
    const std::string fileName = spec.name + (withAlpha ? "" : "_sdl") + ".qela";
    if (bytes.empty()) {
      errors_.push_back("sprite '" + fileName + "': " + error);
      ok = false;
      continue;
    }
    // AddFile stands left of && so that it still runs after the other variant has failed.
    ok = AddFile(folder, database, fileName, std::move(bytes)) && ok;
  }
  return ok;
}

const std::vector<uint8_t>* DataSet::FindFile(const std::string& folder, const std::string& database,
                                              const std::string& fileName) const {
  const auto db = databases_.find({folder, database});
  if (db == databases_.end()) return nullptr;
  for (const auto& [name, bytes] : db->second.files) {
    if (name == fileName) return &bytes;
  }
  return nullptr;
}

// Databases come in the sorted order of the map; only the files within one database keep the order
// they were added in.
std::vector<std::pair<std::string, std::string>> DataSet::ListFiles(const std::string& folder) const {
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& [where, db] : databases_) {
    if (where.first != folder) continue;
    for (const auto& file : db.files) names.emplace_back(where.second, file.first);
  }
  return names;
}

void DataSet::AddRootFile(const std::string& fileName, std::vector<uint8_t> bytes) {
  rootFiles_.emplace_back(fileName, std::move(bytes));
}

size_t DataSet::GetResourceCount() const {
  size_t count = 0;
  for (const auto& entry : databases_) count += entry.second.files.size();
  return count;
}

// The filesystem calls take an error code so that they do not throw. A file that fails is noted
// and the rest are still written.
bool DataSet::Write(const std::string& outDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root(outDir);
  fs::create_directories(root, ec);
  for (const auto& [name, bytes] : rootFiles_) {
    if (keepOptions_ && name == kOptionsFile && fs::exists(root / name, ec)) continue;
    if (!WriteBytes(root / name, bytes)) errors_.push_back("cannot write " + (root / name).string());
  }
  for (const auto& [where, db] : databases_) {
    const fs::path folder = root / "resources" / where.first;
    fs::create_directories(folder, ec);
    const fs::path archive = folder / (where.second + ".qel");
    const fs::path tree = folder / where.second;
    // Both forms are removed first, so a database that changed form leaves no stale copy beside
    // the new one. Databases on disk that this set does not name stay untouched.
    fs::remove(archive, ec);
    fs::remove_all(tree, ec);
    if (db.form == Form::kArchive) {
      Qel::ZipWriter zip;
      for (const auto& [fileName, bytes] : db.files) {
        if (!zip.Add(fileName, bytes)) errors_.push_back(archive.string() + ": " + zip.GetProblem());
      }
      if (!zip.WriteTo(archive.string())) errors_.push_back("cannot write " + archive.string());
    } else {
      fs::create_directories(tree, ec);
      for (const auto& [fileName, bytes] : db.files) {
        if (!WriteBytes(tree / fileName, bytes)) errors_.push_back("cannot write " + (tree / fileName).string());
      }
    }
  }
  return errors_.empty();
}
