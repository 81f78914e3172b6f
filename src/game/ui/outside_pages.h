#pragma once
// The addresses of the outside pages the menus open. Fixed here, never taken from outside input.
namespace outside_pages {

inline constexpr const char* kStoreListing = "https://borough.example/store";
inline constexpr const char* kPrivacyPolicy = "https://borough.example/privacy";
inline constexpr const char* kMoreGames = "https://borough.example/games";
inline constexpr const char* kPrivacyDocument = "https://borough.example/privacy.html";
inline constexpr const char* kVideoChannel = "https://borough.example/videos";

}  // namespace outside_pages
