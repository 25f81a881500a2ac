// playsound: plays a sound resource of the game's databases through the engine's
// sound manager, the way the game plays it, and reports its duration.
//
//   playsound [--root FOLDER] [--language NAME] [--database NAME]... [--stream]
//             [--disk FILE] NAME
//
// --root       the hard-disk root holding the language and "universal" folders
//              (default "resources")
// --language   the language folder (default "eng_usa")
// --database   a database to mount (default "Global" and "Music"); may repeat
// --stream     stream the sound through a one-second ring, as music is
// --disk FILE  write the samples to FILE (SDL's disk driver) instead of the speakers

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "QelSDK/src/resources/DatabaseManager.h"
#include "audio/engine/Sound.h"
#include "audio/engine/SoundManager.h"
#include "audio/engine/WinSoundManager.h"
#include "audio/sounds/Sound.h"
#include "platform/sound/SoundDevice.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: playsound [--root FOLDER] [--language NAME] [--database NAME]... [--stream] "
               "[--disk FILE] NAME\n");
  return 64;
}

// The duration in milliseconds from the sound's PCM length and format.
int DurationMs(Qel::Sound& sound) {
  if (!sound.sound) return 0;
  uint32_t bytes = 0;
  sound.sound->GetLength(bytes);
  auto buffer = static_cast<Audio::Sound&>(*sound.sound).GetBuffer();
  Platform::WaveFormat format;
  if (!buffer || Platform::Failed(buffer->GetFormat(format)) || format.avgBytesPerSec == 0) return 0;
  return static_cast<int>(uint64_t(bytes) * 1000 / format.avgBytesPerSec);
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = "resources";
  std::string language = "eng_usa";
  std::vector<std::string> databases;
  std::string disk;
  std::string name;
  bool stream = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--root" || arg == "--language" || arg == "--database" || arg == "--disk") {
      const char* v = value();
      if (!v) return Usage();
      if (arg == "--root") root = v;
      if (arg == "--language") language = v;
      if (arg == "--database") databases.push_back(v);
      if (arg == "--disk") disk = v;
    } else if (arg == "--stream") {
      stream = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (name.empty()) {
      name = arg;
    } else {
      return Usage();
    }
  }
  if (name.empty()) return Usage();
  if (databases.empty()) databases = {"Global", "Music"};

  Qel::DatabaseManager* databaseManager = Qel::GetDatabaseManager();
  if (!databaseManager->Init("", root, language)) {
    std::fprintf(stderr, "playsound: no resource folder at %s\n", root.c_str());
    return 1;
  }
  for (const auto& database : databases) databaseManager->AddDatabase(database);

  if (!disk.empty()) Platform::SoundDevice::SelectDriver("disk", disk);
  auto* manager = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  if (!manager || manager->Initialize(nullptr) != 0) {
    std::fprintf(stderr, "playsound: no sound output could be opened\n");
    return 1;
  }

  int result = 0;
  {
    auto sound = std::make_shared<Qel::Sound>(name, stream);
    if (sound->nameHash == 0) {
      std::fprintf(stderr, "playsound: no sound named %s in the databases\n", name.c_str());
      result = 1;
    } else {
      const int duration = DurationMs(*sound);
      std::printf("%s: %d ms%s\n", name.c_str(), duration, stream ? " (streamed)" : "");
      std::fflush(stdout);
      if (!manager->PlaySound(sound, false)) {
        std::fprintf(stderr, "playsound: %s did not start\n", name.c_str());
        result = 1;
      } else {
        // The frame loop's part: one update every 20 ms until the channel is free.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(duration * 2 + 3000);
        while (sound->channel >= 0 && std::chrono::steady_clock::now() < limit) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          manager->Update();
        }
        if (sound->channel >= 0) {
          std::fprintf(stderr, "playsound: %s did not finish in time\n", name.c_str());
          result = 1;
        }
      }
    }
  }
  manager->Shutdown();
  return result;
}
