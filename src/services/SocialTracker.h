#pragma once
// The social-network SDK's start-up. The desktop has no such SDK: starting
// logs its state and the app activation, as the phone build reports them.
namespace ink {

class SocialTracker {
 public:
  void Start();
  bool isInitialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

}  // namespace ink
