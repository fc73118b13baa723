#pragma once
// The push-messaging hook. The desktop has no push service: it only reports that messaging is ready.
namespace ink {

class MessagingHook {
 public:
  void OnInit();
  bool isReady() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace ink
