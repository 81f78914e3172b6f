#pragma once
// What the two record files share: reading a file that must count as missing when it cannot be
// read, and saying so.
#include <optional>
#include <string_view>

#include "platform/record_files.h"

namespace progress_detail {

// The record under `name`, or empty. A file that is there but unreadable (corrupt, truncated,
// foreign, or without the fields `from_record` wants) is logged and reads as missing.
template <class T, class FromRecord>
std::optional<T> ReadRecordFile(const platform::RecordFiles& files, std::string_view name,
                                FromRecord from_record);

void LogUnreadable(const platform::RecordFiles& files, std::string_view name, const char* what);
bool FileOnDisk(const platform::RecordFiles& files, std::string_view name);

template <class T, class FromRecord>
std::optional<T> ReadRecordFile(const platform::RecordFiles& files, std::string_view name,
                                FromRecord from_record) {
  std::optional<platform::Record> record = files.Read(name);
  if (!record) {
    if (FileOnDisk(files, name)) LogUnreadable(files, name, "cannot be read");
    return std::nullopt;
  }
  std::optional<T> value = from_record(*record);
  if (!value) LogUnreadable(files, name, "does not hold the expected fields and values");
  return value;
}

}  // namespace progress_detail
