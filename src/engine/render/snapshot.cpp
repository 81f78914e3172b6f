/*
 * Renders a Picture in memory: a Painter draws through a software renderer into an RGBA surface,
 * which is then copied out as pixels or written as a PNG. Create makes surface, renderer and
 * Painter in that order, since each is built on the one before. Draw has to come before Pixels or
 * SavePng, as both read whatever the surface holds at that moment. RenderPixels and the free
 * SavePng run that sequence once on a target of their own.
 */
#include "engine/render/snapshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/painter.h"

namespace engine::render {

struct SoftwareTarget::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
  // Tears down in reverse order of creation: the Painter works through the renderer, and the
  // renderer draws on the surface. The null tests let a half-built Impl from a failed Create be
  // destroyed too.
  ~Impl() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

SoftwareTarget::SoftwareTarget(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SoftwareTarget::~SoftwareTarget() = default;

std::unique_ptr<SoftwareTarget> SoftwareTarget::Create(int width, int height, Status& status) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    status = Status::Error("a picture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels is outside 1..16384 a side");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!impl->surface) {
    status = Status::Error(std::string("no surface: ") + SDL_GetError());
    return nullptr;
  }
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) {
    status = Status::Error(std::string("no software renderer: ") + SDL_GetError());
    return nullptr;
  }
  impl->painter = std::make_unique<Painter>(impl->renderer);
  status = Status::Ok();
  return std::unique_ptr<SoftwareTarget>(new SoftwareTarget(std::move(impl)));
}

void SoftwareTarget::Draw(const Picture& picture) {
  impl_->painter->Draw(picture);
  SDL_RenderPresent(impl_->renderer);
}

void SoftwareTarget::Pixels(std::vector<uint32_t>& out) const {
  SDL_Surface* s = impl_->surface;
  out.resize(static_cast<size_t>(s->w) * s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, which counts bytes and may be larger than 4 * w, so one copy of
    // the whole block could pick up padding.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<size_t>(y) * s->pitch);
    std::copy(row, row + s->w, out.begin() + static_cast<ptrdiff_t>(y) * s->w);
  }
  SDL_UnlockSurface(s);
}

Status SoftwareTarget::SavePng(const std::string& path) const {
  if (IMG_SavePNG(impl_->surface, path.c_str()) != 0)
    return Status::Error(path + ": cannot write the PNG: " + SDL_GetError());
  return Status::Ok();
}

Status RenderPixels(const Picture& picture, int width, int height, std::vector<uint32_t>& out) {
  Status status;
  auto target = SoftwareTarget::Create(width, height, status);
  if (!target) return status;
  target->Draw(picture);
  target->Pixels(out);
  return Status::Ok();
}

Status SavePng(const Picture& picture, int width, int height, const std::string& path) {
  Status status;
  auto target = SoftwareTarget::Create(width, height, status);
  // Create knows no file name, so the path is put in front of its message here.
  if (!target) return Status::Error(path + ": " + status.message);
  target->Draw(picture);
  return target->SavePng(path);
}

}  // namespace engine::render
