#pragma once
// The game's access to the progress store and the record files.
//
// Save_Playerpref is static: the game calls it from anywhere, without an instance. It forwards to
// the store it is bound to: a World's platform service binds its store and files once, when it
// starts (unless a store is bound already), and unbinds them when it goes; Bind(store, files)
// binds any store the caller owns, for as long as the caller keeps it. A fresh World clears the
// binding. Calls while unbound log once and act on nothing: reads give the defaults, writes are
// dropped.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/progress_store.h"
#include "platform/record_files.h"

// Holds the name of the money key.
class Enum_save_var {
 public:
  static constexpr const char* score = "score";
};

class Save_Playerpref {
 public:
  static void Save_int(std::string_view key, int32_t value);
  static void Save_string(std::string_view key, std::string_view value);
  static int32_t Get_Save_int(std::string_view key);
  static std::string Get_Save_string(std::string_view key);
  static void delete_playerpref(std::string_view key);

  // The rest of the store as the game uses it directly.
  static int32_t Get_Save_int(std::string_view key, int32_t def);
  static void Save_float(std::string_view key, float value);
  static float Get_Save_float(std::string_view key, float def = 0.0f);
  static std::string Get_Save_string(std::string_view key, std::string_view def);
  static bool Has_key(std::string_view key);
  // Writes the store out to disk now (the daily reward's credit); Ok when unbound is not.
  static platform::Status Flush();

  // Money and gems never wrap: a credit or debit that would pass the 32-bit limits stops at them.
  static int32_t Saturating_add(int32_t balance, int64_t amount);
  // Read-modify-write of an integer balance under `key`, saturating; returns the new balance.
  static int32_t Add_to_balance(std::string_view key, int64_t amount);

  static void Bind(platform::ProgressStore* store, platform::RecordFiles* files);
  static void Unbind();
  // Null while unbound.
  static platform::ProgressStore* store() { return store_; }
  static platform::RecordFiles* files() { return files_; }
  static bool bound() { return store_ != nullptr; }

 private:
  static platform::ProgressStore* Store();  // logs the first unbound use
  static inline platform::ProgressStore* store_ = nullptr;
  static inline platform::RecordFiles* files_ = nullptr;
  static inline bool warned_ = false;
};
