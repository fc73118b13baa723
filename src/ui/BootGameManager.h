#pragma once
// Brings the game up in the boot scene: tables, save data, match
// configuration, a short wait, then the version check against the remote
// values, and then the main menu (or the first-run tutorial fight, once the
// game has one). The boot screen shows how far it has got.
#include <string>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui

class BootGameManager : public Component {
 public:
  static constexpr const char* kFirstRunKey = "stick.first";
  static constexpr const char* kUpdateMessage =
      "We update the game regularly so we can make it better for you. Please UPDATE the last version!";
  // Story chapters --unlock-levels opens (the campaign has chapters 0 to 10).
  static constexpr int kStoryChapters = 11;
  static constexpr int kLevelsPerChapter = 15;

  // Developer options (set from the command line through DevOptions).
  bool ClearCache = false;
  bool _isTest = false;
  bool isUnlockLevel = false;
  // This build's number, compared with the remote "version_current".
  int version_current = INKSTRIKE_BUILD;
  ui::Text* txtVersion = nullptr;
  ui::Text* txtProgress = nullptr;
  ui::Image* imgProgress = nullptr;
  float waitSeconds = 3.0f;

  // Whether the first-run tutorial is skipped (--skip-tutorial), for this engine.
  static bool isTest();

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  // Where the boot is: "tables", "save", "config", "wait", "update", "menu", "tutorial", "failed".
  const std::string& stage() const { return stage_; }

  // Every level of every chapter on both difficulties opened, completed with three stars.
  static void UnlockAllLevels();
  // Whether an update is asked for, and whether it blocks: remote "version_current" and "lock_update".
  struct UpdateCheck {
    bool prompt = false;
    bool locked = false;
  };
  static UpdateCheck CheckVersion(int buildVersion, double remoteVersion, double lockUpdate);

 private:
  Sequence BootSequence();
  void SetProgress(float fraction, const char* what);
  void VersionCheck();
  void Fail(const std::string& message);
  std::string stage_ = "tables";
  float shownProgress_ = 0;
};

}  // namespace ink
