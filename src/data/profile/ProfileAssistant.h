#pragma once
// Holds the profile in use for one engine: loads it at start-up and can
// discard it (the boot's clear-all switch).
#include <memory>

namespace ink {

class CurrentUser;
class Engine;

class ProfileAssistant {
 public:
  explicit ProfileAssistant(Engine& engine) : engine_(engine) {}
  static ProfileAssistant& I();
  static ProfileAssistant& Of(Engine& engine);

  // Reads the stored profile and makes it the one in use (once; later calls keep it).
  void Load();
  bool loaded() const { return main_ != nullptr; }
  // Deletes the stored profile and starts a fresh one (not written until something saves it).
  void ClearData();

  CurrentUser& main();
  void SetMain(std::shared_ptr<CurrentUser> user);

 private:
  Engine& engine_;
  std::shared_ptr<CurrentUser> main_;
};

}  // namespace ink
