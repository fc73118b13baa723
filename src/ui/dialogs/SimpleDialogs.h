#pragma once
// The small shared dialogs: a message, yes/no, a message with an extra option,
// the exit prompt and the star rating. Every button plays the menu click first
// (except the exit prompt's OK) and hides its dialog before any callback runs.
// Widgets are bound by node name: TXT_MSG, BtnOk, BtnYes, BtnNo, BtnOption,
// BtnBack (buttons with a "Label" text child), Star0..Star4.
#include <functional>
#include <string>
#include <vector>

#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

struct MessageDialogParams : DialogParams {
  std::string msg;
};

struct YesNoDialogParams : DialogParams {
  std::string msg;
  std::function<void()> OnYesOption;
  std::function<void()> OnNoOption;
};

struct MessageWithOptionDialogParams : DialogParams {
  std::string msg;
  std::function<void()> OnOptionButton;
  std::function<void()> OnBackButton;
  std::string option;         // caption of the option button
  std::string defaultOption;  // caption of the back button; empty keeps the template's
};

// Shared plumbing: binding by name and the click-then-hide-then-run order.
class SimpleDialog : public BaseDialog {
 public:
  void Awake() override;

 protected:
  virtual void Bind() {}
  ui::Button* Btn(const char* node);
  ui::Text* Txt(const char* node);
  void SetMessage(const std::string& msg);
  // Binds a button to: click sound (unless silent), hide this dialog, then run fn.
  void OnClick(ui::Button* b, std::function<void()> fn, bool silent = false);
  // The same as one action, for buttons whose listeners are rebound per showing.
  void ClickHideRun(const std::function<void()>& fn, bool silent = false);
  ui::Text* txtMsg = nullptr;
};

class MessageDialog : public SimpleDialog {
 public:
  void Setup(std::shared_ptr<DialogParams> p) override;

 protected:
  void Bind() override;
};

class YesNoDialog : public SimpleDialog {
 public:
  void Setup(std::shared_ptr<DialogParams> p) override;

 protected:
  void Bind() override;

 private:
  std::function<void()> yes_, no_;
};

class MessageWithOptionDialog : public SimpleDialog {
 public:
  ui::Button* btnOption = nullptr;
  ui::Button* btnBack = nullptr;
  void Setup(std::shared_ptr<DialogParams> p) override;

 protected:
  void Bind() override;

 private:
  std::function<void()> back_;
  std::string templateBackCaption_;
};

class ExitGameDialog : public SimpleDialog {
 protected:
  void Bind() override;
};

class RatingDialog : public SimpleDialog {
 public:
  std::vector<ui::Image*> imgStars;
  std::string spriteStar = "star_lit";
  std::string spriteStarBlack = "star_dark";
  int starRated = 4;
  // Opens the store page; replaceable (tests). The default opens the link in the
  // settings key "store.url" in the browser when it is a plain http(s) link, and
  // otherwise only logs.
  static inline std::function<void(const std::string& url)> openStorePage;
  static void OpenStorePage();
  static constexpr const char* kAppId = "com.inkstrike.game";

  void Reflect(FieldVisitor& v) override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void OnStar(int id);
  void OnYes();
  void OnNo();
  // The store link: the settings key "store.url", else the game's configured
  // link (content Config/Links); empty when none (or an unsafe one) is set.
  static std::string StoreUrl();
  static bool SafeUrl(const std::string& url);

 protected:
  void Bind() override;
};

}  // namespace ink
