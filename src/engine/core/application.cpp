/*
 * Records quit and URL requests without acting on them, limits the quality level, and derives
 * default folders from environment variables with fixed fallbacks.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

#ifndef BOROUGH_SOURCE_DATA
#define BOROUGH_SOURCE_DATA "data"
#endif

namespace engine {

void Application::Quit() {
  quitRequested = true;
  Log::Info("Application.Quit");
}

void Application::OpenURL(const std::string& url) {
  openedUrls.push_back(url);
  Log::Infof("Application.OpenURL {}", url);
}

void Application::SetQualityLevel(int level) {
  qualityLevel = std::clamp(level, 0, kQualityLevels - 1);
}

std::string DefaultPersistentDataPath() {
  // A relative XDG_DATA_HOME is invalid by the convention and is ignored.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/')
    return std::string(x) + "/borough";
  // An empty HOME counts as unset; the last resort is a relative path, which depends on the
  // working directory.
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/borough";
  return "borough-data";
}

std::string DefaultDataPath() {
  // A non-empty BOROUGH_DATA overrides the path fixed at build time.
  if (const char* d = std::getenv("BOROUGH_DATA"); d && *d) return d;
  return BOROUGH_SOURCE_DATA;
}

}  // namespace engine
