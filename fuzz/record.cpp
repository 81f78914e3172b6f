// The record reader: a record file's bytes decoded, read as a gun's and a mission's record,
// and a decoded record encoded again must decode to the same record.
#include <cstdlib>

#include "fuzz/support.h"
#include "game/progress/serialized_data.h"
#include "game/progress/serialized_objects.h"
#include "platform/record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::string error;
  std::optional<platform::Record> record = platform::DecodeRecord(fuzz::Text(data, size), error);
  if (!record) return 0;
  (void)serialized_objects::FromRecord(*record);
  (void)serialized_data::FromRecord(*record);
  std::optional<platform::Record> again =
      platform::DecodeRecord(platform::EncodeRecord(*record), error);
  if (!again || !(*again == *record)) std::abort();
  return 0;
}
