#pragma once
// Application and quality settings. Quitting and opening web pages are recorded, never carried
// out by a headless run.
#include <string>
#include <vector>

namespace engine {

struct Application {
  std::string persistentDataPath;  // the player's progress (a setting)
  std::string dataPath;            // the game's read-only data: scenes, prefabs, animators
  int targetFrameRate = -1;
  // Graphics quality, 0 (the highest) to 3; a headless run starts at the highest.
  int qualityLevel = 0;
  static constexpr int kQualityLevels = 4;
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool keepScreenAwake = false;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;
  bool headless = true;

  void Quit();
  void OpenURL(const std::string& url);
  void SetQualityLevel(int level);  // clamped to 0..3
};

// The default data folder for progress: $XDG_DATA_HOME/borough when that is an absolute path,
// else ~/.local/share/borough.
std::string DefaultPersistentDataPath();
// The game's data/ folder: $BOROUGH_DATA, else the one beside the build's sources.
std::string DefaultDataPath();

}  // namespace engine
