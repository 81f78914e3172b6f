#pragma once
// The mission clear file: one record per mission, named after the mission.
#include <optional>
#include <string_view>

#include "platform/record_files.h"

class serialized_data {
 public:
  bool mission_clear_data = false;

  platform::Record ToRecord() const;
  // Empty when the record lacks a field or holds one of another type.
  static std::optional<serialized_data> FromRecord(const platform::Record& record);

  // A file that is missing, or exists but cannot be read, reads as missing (and is logged), so
  // its owner writes it anew.
  static std::optional<serialized_data> Read(const platform::RecordFiles& files,
                                             std::string_view name);
  platform::Status Write(platform::RecordFiles& files, std::string_view name) const;
};
