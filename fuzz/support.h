#pragma once
// What the fuzz targets share: a scratch folder of the process, files written into it, and a
// quiet log.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process, under /dev/shm when there is one (the targets write a file per
// input), removed at exit.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::exists("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("borough-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d, ec);
    static struct Cleanup {
      std::filesystem::path p;
      ~Cleanup() {
        std::error_code e;
        std::filesystem::remove_all(p, e);
      }
    } cleanup{d};
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// The engine's log keeps quiet: every refused input would print a line.
inline void Quiet() {
  static const bool once = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)once;
}

}  // namespace fuzz
