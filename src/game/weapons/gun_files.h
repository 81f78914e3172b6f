#pragma once
// The per-gun files of a gun list: what the player controller's Load and Save_ALL do with its
// `guns` array, and its start-up pass over them. One file per gun, named after the gun's object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/weapons/guns.h"
#include "platform/record_files.h"

namespace gun_files {

// Reads the file `filename` into every gun of that name and shows the values in its market
// widgets. False when the file is missing or unreadable (then nothing changes).
bool Load(const platform::RecordFiles& files, std::vector<Guns>& guns, std::string_view filename);

// Creates or replaces the file `filename` with these six values.
platform::Status Save_ALL(platform::RecordFiles& files, std::string_view filename,
                          int32_t gun_prize, int32_t total_bullets, int32_t clip_size,
                          int32_t damage, int32_t gun_range, bool equipped);

// The gun's six saved values under its own name.
platform::Status Save(platform::RecordFiles& files, const Guns& gun);

// Start-up of the catalogue, in array order: load each gun's file; a gun without one has its
// scene values written and loaded back. Afterwards every named gun has a file.
void Load_all(platform::RecordFiles& files, std::vector<Guns>& guns);

// The market read-outs of one gun, and its buttons by whether it is owned. Absent widgets are
// skipped.
void Show_in_market(const Guns& gun);

}  // namespace gun_files
