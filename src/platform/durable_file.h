#pragma once
// File operations that survive a kill or a power cut at any moment: a file is replaced whole
// (temporary file, flush, rename, flush of the folder) or not at all.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace platform {

using engine::Status;
using engine::StatusCode;

// Creates the folder and its parents when missing.
Status EnsureFolder(const std::string& folder);

// Replaces `path` with `bytes` through a temporary file of a unique name, `path` + ".XXXXXX.tmp"
// in the same folder, renamed onto it once flushed.
Status ReplaceFileDurably(const std::string& path, std::string_view bytes);

// Flushes the folder's entries (renames, creations) to disk.
Status SyncFolder(const std::string& folder);

// Flushes one file's contents to disk; a missing file is not an error.
Status SyncFile(const std::string& path);

enum class ReadOutcome { Ok, Missing, TooLarge, Failed };
// Reads a whole file of at most `maxBytes`.
ReadOutcome ReadWholeFile(const std::string& path, size_t max_bytes, std::string& out,
                          std::string& error);

bool FileExists(const std::string& path);

}  // namespace platform
