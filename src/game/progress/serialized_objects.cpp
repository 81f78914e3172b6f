/*
 * Turns a gun's state into a named-field record and back, checking it on the way in. Write stores
 * what ToRecord builds, while Read hands FromRecord to the shared file reader, so a record that
 * fails a check never becomes an object.
 */
#include "game/progress/serialized_objects.h"

#include "game/progress/record_read.h"

platform::Record serialized_objects::ToRecord() const {
  platform::Record r;
  // These names must match the ones FromRecord looks up; a field renamed on one side only makes
  // every saved gun read as empty.
  r.Add("gun_prize_data", gun_prize_data)
      .Add("total_bullets_data", total_bullets_data)
      .Add("clip_size_data", clip_size_data)
      .Add("damage_data", damage_data)
      .Add("gun_range_data", gun_range_data)
      .Add("equipped_or_not", equipped_or_not);
  return r;
}

std::optional<serialized_objects> serialized_objects::FromRecord(const platform::Record& record) {
  serialized_objects o;
  struct IntField {
    const char* name;
    int32_t serialized_objects::*member;
  };
  // Pairs each integer's record name with its member so one loop loads them all. A new integer
  // field needs an entry here, a line in ToRecord and, if limited, a range test below.
  static constexpr IntField kInts[] = {
      {"gun_prize_data", &serialized_objects::gun_prize_data},
      {"total_bullets_data", &serialized_objects::total_bullets_data},
      {"clip_size_data", &serialized_objects::clip_size_data},
      {"damage_data", &serialized_objects::damage_data},
      {"gun_range_data", &serialized_objects::gun_range_data},
  };
  // One missing integer rejects the whole record, so a half-filled gun is never returned.
  for (const auto& f : kInts) {
    std::optional<int32_t> v = record.GetInt(f.name);
    if (!v) return std::nullopt;
    o.*f.member = *v;
  }
  std::optional<bool> equipped = record.GetBool("equipped_or_not");
  if (!equipped) return std::nullopt;
  o.equipped_or_not = *equipped;
  // No gun has a negative price, stock, damage or range, nor a magazine of less than one bullet:
  // such a file was not written by the game and counts as unreadable.
  if (o.gun_prize_data < 0 || o.total_bullets_data < 0 || o.clip_size_data < 1 ||
      o.damage_data < 0 || o.gun_range_data < 0)
    return std::nullopt;
  return o;
}

std::optional<serialized_objects> serialized_objects::Read(const platform::RecordFiles& files,
                                                           std::string_view name) {
  return progress_detail::ReadRecordFile<serialized_objects>(files, name, &FromRecord);
}

platform::Status serialized_objects::Write(platform::RecordFiles& files,
                                           std::string_view name) const {
  return files.Write(name, ToRecord());
}
