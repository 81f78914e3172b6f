#pragma once
// A Picture drawn headless by SDL's software renderer: into pixels, or into a PNG file. Needs no
// display and no video driver.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/picture.h"

namespace engine::render {

// A surface of `width` x `height` pixels to draw Pictures on again and again (its fonts and
// texts stay cached between pictures, as a window's do).
class SoftwareTarget {
 public:
  // Null with `status` saying why when the size is outside 1..16384 a side or SDL fails.
  static std::unique_ptr<SoftwareTarget> Create(int width, int height, Status& status);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  void Draw(const Picture& picture);
  // The pixels drawn, row by row from the top, each 0xRRGGBBAA.
  void Pixels(std::vector<uint32_t>& out) const;
  // An error names the file and what failed.
  Status SavePng(const std::string& path) const;

 private:
  struct Impl;
  explicit SoftwareTarget(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// One picture into pixels (as SoftwareTarget::Pixels) or into a PNG file.
Status RenderPixels(const Picture& picture, int width, int height, std::vector<uint32_t>& out);
Status SavePng(const Picture& picture, int width, int height, const std::string& path);

}  // namespace engine::render
