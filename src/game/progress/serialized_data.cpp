/*
 * Converts the one-flag mission record to and from its file form: Write passes ToRecord's output
 * to the files, and Read applies FromRecord to what it loads.
 */
#include "game/progress/serialized_data.h"

#include "game/progress/record_read.h"

platform::Record serialized_data::ToRecord() const {
  platform::Record r;
  r.Add("mission_clear_data", mission_clear_data);
  return r;
}

std::optional<serialized_data> serialized_data::FromRecord(const platform::Record& record) {
  // An absent flag differs from a stored false: the first gives an empty result, the second a
  // valid object.
  std::optional<bool> cleared = record.GetBool("mission_clear_data");
  if (!cleared) return std::nullopt;
  serialized_data d;
  d.mission_clear_data = *cleared;
  return d;
}

std::optional<serialized_data> serialized_data::Read(const platform::RecordFiles& files,
                                                     std::string_view name) {
  return progress_detail::ReadRecordFile<serialized_data>(files, name, &FromRecord);
}

platform::Status serialized_data::Write(platform::RecordFiles& files, std::string_view name) const {
  return files.Write(name, ToRecord());
}
