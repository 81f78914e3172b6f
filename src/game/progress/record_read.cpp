/*
 * Helpers behind ReadRecordFile that tell a missing record file from an unreadable one, so that
 * only the latter is logged.
 */
#include "game/progress/record_read.h"

#include <filesystem>

#include "engine/core/log.h"

namespace progress_detail {

bool FileOnDisk(const platform::RecordFiles& files, std::string_view name) {
  std::optional<std::string> path = files.PathFor(name);
  std::error_code ec;
  // The error_code overload does not throw; a failed lookup counts as no file.
  return path && std::filesystem::exists(*path, ec);
}

void LogUnreadable(const platform::RecordFiles& files, std::string_view name, const char* what) {
  std::optional<std::string> path = files.PathFor(name);
  engine::Log::Warningf("Record file {} {}; it counts as missing and is written anew",
                        path ? *path : std::string(name), what);
}

}  // namespace progress_detail
