#pragma once
// A list of handlers raised together, as the advert SDK and the daily reward expose them.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for Remove.
  int Add(Handler h) {
    handlers_.push_back({next_id_, std::move(h)});
    return next_id_++;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  // A handler may add or remove handlers: the raise walks a copy.
  void Raise(Args... args) const {
    const std::vector<Entry> copy = handlers_;
    for (const Entry& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  int next_id_ = 1;
};

}  // namespace platform
