// The scene loader: a scene file's text, read and built as a scene, then three frames played.
#include "engine/core/engine.h"
#include "engine/reflect/json_text.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  engine::WorldOptions options;
  options.dataPath = BOROUGH_SOURCE_DIR "/data";
  options.persistentDataPath = fuzz::Scratch().string();
  engine::World world(options);
  engine::Value doc;
  if (!engine::ParseJsonText(fuzz::Text(data, size), "fuzz.json", doc)) return 0;
  if (!world.scenes().LoadFromJson(doc, "fuzz.json")) return 0;
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  return 0;
}
