#pragma once
// Opening outside pages and quitting: headless runs record and log them, nothing is launched.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace platform {

class AppServices {
 public:
  void OpenURL(std::string_view url) {
    opened_.emplace_back(url);
    engine::Log::Infof("OpenURL {}", url);
  }
  // The frame loop ends the run once it sees the request.
  void Quit() {
    quit_requested_ = true;
    engine::Log::Info("Quit requested");
  }

  const std::vector<std::string>& openedUrls() const { return opened_; }
  bool quitRequested() const { return quit_requested_; }

 private:
  std::vector<std::string> opened_;
  bool quit_requested_ = false;
};

}  // namespace platform
