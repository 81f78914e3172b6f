#pragma once
// The device's network reachability, set by scenarios and the command line (online by default).
namespace platform {

enum class Reachability { Offline, Online };

class Network {
 public:
  Reachability reachability() const { return reachability_; }
  bool online() const { return reachability_ == Reachability::Online; }
  void Set(Reachability r) { reachability_ = r; }
  void SetOnline(bool on) { reachability_ = on ? Reachability::Online : Reachability::Offline; }

 private:
  Reachability reachability_ = Reachability::Online;
};

}  // namespace platform
