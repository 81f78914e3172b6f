// The store opening: the input is the store's file; opening it, reading, writing and saving
// must either work or move the file aside and start a fresh store.
#include "fuzz/support.h"
#include "platform/progress_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  const fs::path dir = fuzz::Scratch() / "store";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  fuzz::WriteFile(dir / platform::ProgressStore::kFileName, fuzz::Text(data, size));
  platform::ProgressStore store;
  if (!store.Open(dir.string()).ok()) return 0;
  (void)store.GetInt("score");
  (void)store.GetString("Combo2");
  store.SetInt("score", store.GetInt("score") + 1);
  store.SetString("fuzz", "x");
  (void)store.Save();
  store.Close();
  return 0;
}
