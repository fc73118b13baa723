#pragma once
// A multicast event without arguments: screens subscribe while shown.
#include <functional>
#include <vector>

namespace ink {

class Event {
 public:
  using Token = int;
  Token Subscribe(std::function<void()> fn) {
    handlers_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void Unsubscribe(Token t) {
    for (auto& h : handlers_)
      if (h.token == t) h.fn = nullptr;
  }
  // Handlers may subscribe or unsubscribe while the event runs.
  void Invoke() {
    const size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i)
      if (handlers_[i].fn) {
        auto fn = handlers_[i].fn;
        fn();
      }
    std::erase_if(handlers_, [](const Handler& h) { return !h.fn; });
  }
  size_t size() const { return handlers_.size(); }

 private:
  struct Handler {
    Token token;
    std::function<void()> fn;
  };
  std::vector<Handler> handlers_;
  Token next_ = 1;
};

}  // namespace ink
