/*
 * Resolves the asset names of question documents against the packaged resource folders. Image and
 * Sound first check the name, then look for a file, and only then ask the engine service for the
 * asset; In wraps both as the callbacks that quiz_xml calls while reading.
 */
#include "game/minigames/quiz/quiz_assets.h"

#include <filesystem>
#include <string>

#include "engine/core/file_name.h"
#include "engine/core/log.h"

namespace quiz_assets {

namespace {

constexpr const char* kImageExtensions[] = {"png", "jpg"};
constexpr const char* kSoundExtensions[] = {"json", "wav", "ogg"};

// Names come from outside (a fetched document): only a plain file name is taken.
bool Acceptable(std::string_view kind, std::string_view name) {
  // The second test refuses ".." anywhere in the name, even inside one such as "a..b".
  if (engine::IsSafeFileName(name) && name.find("..") == std::string_view::npos) return true;
  engine::Log::Warningf("Quiz {} \"{}\" is refused: it is not a plain name of the {} folder", kind,
                        name, kind == "picture" ? "Images" : "Sounds");
  return false;
}

template <size_t N>
bool Exists(engine::World& world, std::string_view folder, std::string_view name,
            const char* const (&extensions)[N]) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(world.app.dataPath) / "Resources" / std::string(folder);
  // With an error code, a file system error counts as not found instead of throwing.
  std::error_code ec;
  // The name is tried as written first, so "cat.png" matches directly and "cat" goes on to the
  // extensions.
  if (fs::is_regular_file(dir / std::string(name), ec)) return true;
  for (const char* ext : extensions)
    if (fs::is_regular_file(dir / (std::string(name) + "." + ext), ec)) return true;
  return false;
}

}  // namespace

bool Packaged(engine::World& world, std::string_view folder, std::string_view name) {
  if (folder == "Images") return Exists(world, folder, name, kImageExtensions);
  return Exists(world, folder, name, kSoundExtensions);
}

engine::Ref<engine::Sprite> Image(engine::World& world, std::string_view name) {
  // The order matters: a refused name never becomes part of a path.
  if (!Acceptable("picture", name) || !Packaged(world, "Images", name)) return {};
  return world.Service<engine::UIService>().GetSprite(name);
}

engine::Ref<engine::AudioClip> Sound(engine::World& world, std::string_view name) {
  if (!Acceptable("sound", name) || !Packaged(world, "Sounds", name)) return {};
  return world.Service<engine::AudioService>().Clip(name);
}

quiz_xml::Assets In(engine::World& world) {
  quiz_xml::Assets a;
  // The callbacks hold the World by reference and must not outlive it.
  a.image = [&world](std::string_view n) { return Image(world, n); };
  a.sound = [&world](std::string_view n) { return Sound(world, n); };
  return a;
}

}  // namespace quiz_assets
