// libFuzzer target: arbitrary bytes as an object definition file. The reader
// makes every object its headers ask for (any sprite name finds the same small
// sprite) and hands each its key lines; the objects then move for a few steps.
// A value the game cannot use is refused (Qel::DataValueError), a duplicate
// name or a missing sprite ends the game (FatalError); nothing may read
// outside its buffers or overflow.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQEL_BUILD_FUZZERS=ON -DQEL_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_ObjectFileFuzzer
//   cd build-fuzz && mkdir -p corpus/ObjectFileFuzzer   (found inputs go there, not among the seeds)
//   bin/fuzz_ObjectFileFuzzer -max_total_time=60 corpus/ObjectFileFuzzer ../tests/fuzz/corpus/ObjectFileFuzzer

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "QelSDK/src/resources/IResourceFile.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "base/DataValueError.h"
#include "game/framework/objects/GameObjectList.h"
#include "game/framework/objects/GameObjectLoader.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/shell/FatalError.h"
#include "tests/fuzz/SilentDebugLog.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace {

// One small sprite of two animations under every sprite name.
class AnySprite : public Qel::IResourceFile {
 public:
  AnySprite() {
    Qel::SpriteWriter::Description description;
    Qel::SpriteWriter::Image image;
    image.width = 4;
    image.height = 3;
    image.argb.assign(12, 0xFF336699u);
    description.images = {image, image};
    description.animations.resize(2);
    Qel::SpriteWriter::Frame first;
    Qel::SpriteWriter::Frame second;
    second.image = 2;
    description.animations[0].frames = {first, second};
    description.animations[1].frames = {second};
    description.animations[1].endMode = Qel::SpriteWriter::Animation::kLoop;
    bytes_ = Qel::SpriteWriter::Write(description);
  }
  Qel::MemoryBlockPtr Load(uint32_t /*nameHash*/, uint32_t typeCode) override {
    return typeCode == Qel::SpriteLoader::kResourceType ? Qel::MemoryBlock::FromBytes(bytes_) : nullptr;
  }
  Qel::StreamPtr Open(uint32_t nameHash, uint32_t typeCode) override {
    Qel::MemoryBlockPtr block = Load(nameHash, typeCode);
    return block ? std::make_shared<Qel::MemStream>(std::move(block)) : nullptr;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceDebugLog();
  static const bool ready = [] {
    Qel::GetResourceManager()->AddFile(std::make_shared<AnySprite>(), Qel::ResourceManager::kAtFront, 0);
    return true;
  }();
  (void)ready;
  GameObjectList list;
  std::vector<std::unique_ptr<GenericObject>> made;
  try {
    GetGameObjectLoader().Parse(std::span<const uint8_t>(data, size), list, made);
  } catch (const Qel::DataValueError&) {
  } catch (const FatalError&) {}
  for (int step = 0; step < 3; ++step) list.UpdateAll();
  return 0;
}
