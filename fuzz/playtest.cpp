// The playtest parser: a playtest file's text, read and checked as `borough script` does before
// anything runs.
#include "app/script.h"
#include "engine/reflect/json_text.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  engine::Value doc;
  if (!engine::ParseJsonText(fuzz::Text(data, size), "", doc)) return 0;
  (void)app::ValidateScript(doc);
  return 0;
}
