#pragma once
// The gun state file: one record per gun, named after the gun's object.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/record_files.h"

class serialized_objects {
 public:
  int32_t gun_prize_data = 0;
  int32_t total_bullets_data = 0;
  int32_t clip_size_data = 0;
  int32_t damage_data = 0;
  int32_t gun_range_data = 0;
  bool equipped_or_not = false;

  platform::Record ToRecord() const;
  // Empty when the record lacks a field, holds one of another type, or a value out of range.
  static std::optional<serialized_objects> FromRecord(const platform::Record& record);

  // A file that is missing, or exists but cannot be read, reads as missing (and is logged), so
  // its owner writes it anew.
  static std::optional<serialized_objects> Read(const platform::RecordFiles& files,
                                                std::string_view name);
  platform::Status Write(platform::RecordFiles& files, std::string_view name) const;

  bool operator==(const serialized_objects&) const = default;
};
