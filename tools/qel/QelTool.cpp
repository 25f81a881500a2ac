/*
 * Runs the subcommands of a command-line tool for the game's resource archives. Run picks a
 * handler by the first argument and passes it the rest; results go to one stream and messages to
 * the other, and the return value is the process's exit status. Listing reads an archive's
 * directory directly, while cat mounts databases through the engine's managers and so has to tear
 * them down again. Both find a resource's identity the same way, from the hash of its base name
 * and a packed code of its extension.
 */
#include "tools/qel/QelTool.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "QelSDK/src/resources/DatabaseManager.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/resources/ResourceTree.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tools/qel/SaveCommand.h"
#include "tools/qel/SpriteCommand.h"
#include "tools/qel/ZipWriter.h"

namespace Qel {
namespace {

// Printed to the normal output when help is asked for, and to the error stream by Usage, which
// also returns the usage status.
constexpr const char* kUsageText =
    "usage: qel hash NAME\n"
    "       qel pack FOLDER OUT.qel\n"
    "       qel list ARCHIVE.qel\n"
    "       qel cat [--hd ROOT] [--cd ROOT] [--lang LANG] --db NAME [--db NAME ...] FILE.EXT\n"
    "       qel sprite FILE.qela | --png INDEX OUT.png FILE.qela | --build DESCRIPTION.txt OUT.qela\n"
    "       qel save FILE.sav\n"
    "\n"
    "  hash  prints the resource-name hash of NAME\n"
    "  pack  packs the files below FOLDER into an archive (deflated where that is smaller)\n"
    "  list  lists the members of an archive as JSON\n"
    "  cat   mounts the databases as the game does (the last named is searched first)\n"
    "        and writes the bytes of one resource to standard output\n"
    "        (defaults: --cd \"\", --hd resources, --lang eng_usa)\n"
    "  sprite  prints a sprite file as JSON, writes one of its images as a PNG,\n"
    "        or builds a version-7 sprite file from a description and PNG images\n"
    "  save  prints a save game as JSON, as the game loads it (a line on standard\n"
    "        error for each thing the game would not have written, such as a short\n"
    "        file; status 2, with the reason, for a file without the magic number)\n";

// Valid UTF-8 passes through; any other byte is taken as Latin-1.
void WriteJsonString(std::ostream& out, std::string_view text) {
  out << '"';
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out << '\\' << static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out << escaped;
      ++i;
    } else if (c < 0x80) {
      out << static_cast<char>(c);
      ++i;
    } else {
      // The lead byte gives the length of the sequence; 0 marks a byte that cannot start one, such
      // as a stray continuation byte.
      size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
      bool valid = length > 0 && i + length <= text.size();
      for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
      if (valid) {
        out << text.substr(i, length);
        i += length;
      } else {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        out << escaped;
        ++i;
      }
    }
  }
  out << '"';
}

// Releases the engine singletons that `cat` set up, so that in-process callers
// start from nothing the next time.
struct ManagerReset {
  ~ManagerReset() {
    DestroyDatabaseManager(GetDatabaseManager());
    DestroyResourceManager(GetResourceManager());
  }
};

}  // namespace

int QelTool::Usage(std::ostream& err) {
  err << kUsageText;
  return kExitUsage;
}

int QelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err);
  const std::string& command = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "-h" || command == "--help" || command == "help") {
    out << kUsageText;
    return kExitOk;
  }
  if (command == "hash") return Hash(rest, out, err);
  if (command == "pack") return Pack(rest, out, err);
  if (command == "list") return List(rest, out, err);
  if (command == "cat") return Cat(rest, out, err);
  if (command == "sprite") return SpriteCommand::Run(rest, out, err);
  if (command == "save") return SaveCommand::Run(rest, out, err);
  err << "qel: unknown command \"" << command << "\"\n";
  return Usage(err);
}

int QelTool::Hash(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return Usage(err);
  out << HashName(args[0]) << '\n';
  return kExitOk;
}

int QelTool::Pack(const std::vector<std::string>& args, std::ostream& /*out*/, std::ostream& err) {
  if (args.size() != 2) return Usage(err);
  ZipWriter writer;
  // WriteTo runs only when the whole folder was added; whichever step fails leaves its reason in
  // the writer. Two files with the same key count as damaged input, other failures as a plain
  // failure.
  if (!writer.AddFolder(args[0]) || !writer.WriteTo(args[1])) {
    err << "qel: " << writer.GetProblem() << '\n';
    return writer.WasDuplicateKey() ? kExitDamaged : kExitFailed;
  }
  return kExitOk;
}

int QelTool::List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return Usage(err);
  StreamPtr archive = OpenFile(CreateFileSpec(args[0]), kFileRead | kFileOpenExisting);
  if (!archive) {
    err << "qel: " << args[0] << ": the archive does not open (no such file)\n";
    return kExitDamaged;
  }
  ZipDirectory directory;
  if (!directory.Read(*archive)) {
    err << "qel: " << args[0] << ": the archive does not open (" << directory.GetProblem() << ")\n";
    return kExitDamaged;
  }
  out << '[';
  bool first = true;
  for (const ZipDirectory::Member& member : directory.GetMembers()) {
    std::string_view baseName;
    std::string_view extension;
    ZipDirectory::SplitName(member.name, baseName, extension);
    std::string type;
    const uint32_t code = PackTypeCode(extension);
    // Unpacks the code from its highest byte down and then trims the padding: 0x504E4720 gives
    // "PNG " and then "PNG". The output therefore shows the type as lookups see it, not the
    // extension as spelled in the member name.
    for (int shift = 24; shift >= 0; shift -= 8) type.push_back(static_cast<char>((code >> shift) & 0xFF));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    out << (first ? "\n  " : ",\n  ") << "{\"name\": ";
    WriteJsonString(out, member.name);
    out << ", \"type\": ";
    WriteJsonString(out, type);
    // The hash leaves out folder and extension, so it is the same number that cat looks up.
    out << ", \"hash\": " << HashName(baseName) << ", \"method\": " << member.entry.method
        << ", \"size\": " << member.entry.uncompressedSize << ", \"packed\": " << member.entry.compressedSize << '}';
    first = false;
  }
  // With no members the bracket closes on the same line, giving "[]".
  out << (first ? "]\n" : "\n]\n");
  return kExitOk;
}

int QelTool::Cat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string cdPath;
  std::string hdPath = "resources";
  std::string language = "eng_usa";
  std::vector<std::string> databases;
  std::string resource;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--hd" || arg == "--cd" || arg == "--lang" || arg == "--db";
    if (takesValue) {
      // The next argument is taken as the value whatever it looks like, even if it starts with a
      // dash; an empty one is accepted too.
      if (i + 1 >= args.size()) return Usage(err);
      const std::string& value = args[++i];
      if (arg == "--hd") hdPath = value;
      if (arg == "--cd") cdPath = value;
      if (arg == "--lang") language = value;
      if (arg == "--db") databases.push_back(value);
    } else if (arg.size() > 1 && arg.front() == '-') {
      // A lone "-" does not get here: it is taken as the resource name.
      err << "qel: unknown option \"" << arg << "\"\n";
      return Usage(err);
    } else if (resource.empty()) {
      resource = arg;
    } else {
      return Usage(err);
    }
  }
  if (databases.empty() || resource.empty()) return Usage(err);

  // Folders in the name are ignored, as the archives ignore them.
  std::string_view name = resource;
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // The last dot splits the name: "art/hero.big.png" gives "hero.big" and "png". Without a dot,
  // substr takes the whole name and the extension stays empty.
  const size_t dot = name.rfind('.');
  const std::string_view baseName = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  const uint32_t nameHash = HashName(baseName);
  const uint32_t typeCode = PackTypeCode(extension);

  // Declared before the stream so that it is destroyed after it: the managers go away only once
  // the open resource has been released, on every return below.
  ManagerReset reset;
  DatabaseManager* databaseManager = GetDatabaseManager();
  databaseManager->Init(cdPath, hdPath, language);
  // Mounted in the order given, because a later database takes precedence over an earlier one.
  for (const std::string& database : databases) databaseManager->AddDatabase(database);

  ResourceManager* resources = GetResourceManager();
  StreamPtr stream = resources->Open(nameHash, typeCode);
  if (!stream) {
    const auto& files = resources->GetFiles();
    // Open gives the same null for a missing resource and an unreadable one. Asking the mounted
    // sources whether they list the key tells the two apart, and with them the exit status; a
    // source that is neither a zip file nor a tree counts as not listing it.
    const bool listed = std::any_of(files.begin(), files.end(), [&](const ResourceFilePtr& file) {
      if (const auto* zip = dynamic_cast<const ResourceZipfile*>(file.get())) return zip->Contains(nameHash, typeCode);
      if (const auto* tree = dynamic_cast<const ResourceTree*>(file.get())) return tree->Contains(nameHash, typeCode);
      return false;
    });
    if (listed) {
      err << "qel: " << resource << ": the resource is listed but does not open (damaged data)\n";
      return kExitDamaged;
    }
    err << "qel: " << resource << ": no source has this resource\n";
    return kExitFailed;
  }

  const int size = stream->GetSize();
  std::vector<char> buffer(64 * 1024);
  int64_t done = 0;
  // Copies in pieces of at most 64 KiB: 150000 bytes go out as 65536, 65536 and 18928. A resource
  // of size 0 skips the loop and succeeds with no output.
  while (done < size) {
    const auto want = static_cast<uint32_t>(std::min<int64_t>(int64_t(buffer.size()), size - done));
    // Read takes the wanted size in count and leaves there the number of bytes it delivered.
    uint32_t count = want;
    const bool ok = stream->Read(buffer.data(), count);
    // Written before the result is checked, so the bytes that came before a read error still reach
    // the output.
    out.write(buffer.data(), count);
    done += count;
    if (!ok || count < want) {
      err << "qel: " << resource << ": the data is damaged (read error " << stream->TakeError() << " after " << done
          << " of " << size << " bytes)\n";
      return kExitDamaged;
    }
  }
  // Flushing first brings out write errors still hidden in the buffer, such as a full disk, so
  // that the check below sees them.
  out.flush();
  if (!out) {
    err << "qel: the output cannot be written\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace Qel
