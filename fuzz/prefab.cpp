// Prefab instantiation: a prefab file among the game's own (which it may name), loaded as a
// template, instantiated twice, played for three frames, and one copy destroyed.
#include "engine/core/engine.h"
#include "fuzz/support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::error_code ec;
  fs::create_directories(fuzz::Scratch() / "prefabs", ec);
  for (const auto& e : fs::directory_iterator(BOROUGH_SOURCE_DIR "/data/prefabs", ec))
    fs::copy_file(e.path(), fuzz::Scratch() / "prefabs" / e.path().filename(),
                  fs::copy_options::overwrite_existing, ec);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  fuzz::WriteFile(fuzz::Scratch() / "prefabs" / "Fuzz.json", fuzz::Text(data, size));
  engine::WorldOptions options;
  options.dataPath = fuzz::Scratch().string();
  options.persistentDataPath = fuzz::Scratch().string();
  engine::World world(options);
  std::string error;
  engine::GameObject* templ = world.scenes().Prefab("Fuzz", error);
  if (!templ) return 0;
  engine::GameObject* a = world.Instantiate(*templ);
  world.Instantiate(*templ, engine::Vector3(1, 2, 3), engine::Quaternion::identity());
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  world.Destroy(a);
  world.Step(1.0f / 60);
  return 0;
}
