#pragma once
// The settings: sound, music, vibration, notifications and fullscreen
// switches (each stored at once), a page of the controls for keyboard,
// gamepad and touch, the credits and the game's social page.
#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {

class SettingView : public ShellView {
 public:
  static constexpr const char* kNotificationKey = "EnableNotification";
  static constexpr const char* kFullscreenKey = "Fullscreen";

  ui::Toggle* tglSound = nullptr;
  ui::Toggle* tglMusic = nullptr;
  ui::Toggle* tglVibrate = nullptr;
  ui::Toggle* tglNotification = nullptr;
  ui::Toggle* tglFullscreen = nullptr;
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  ui::Text* txtVersion = nullptr;
  GameObject* controlsPage = nullptr;

  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;
  void OnBack() override;

  void OnSound(bool on);
  void OnMusic(bool on);
  void OnVibrate(bool on);
  void OnNotification(bool on);
  void OnFullscreen(bool on);
  void OnCredit();
  void OnControls();
  void OnCloseControls();
  void OnSocial();

  // The text of the controls page: one column per device.
  static std::string KeyboardColumn(Engine& engine);
  static std::string GamepadColumn(Engine& engine);
  static std::string TouchColumn();

 protected:
  void OnBackKey() override;

 private:
  void ShowBalances();
  void FillControls();
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
