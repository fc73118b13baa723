#pragma once
// What every menu view of the shell shares: buttons bound by node name (each
// tagged with the operation it runs, for scripts), the click sound, the fade
// and slide of walking in and out, uncovering the screen once walked in, the
// menu backdrop, and the device back key handled the common way.
#include <functional>
#include <string>

#include "ui/View.h"

namespace ink {
namespace ui {
class Button;
class CanvasGroup;
class Text;
class Toggle;
}  // namespace ui

class ShellView : public View {
 public:
  // The backdrop style shown behind this view ("menu", "plain").
  std::string backdrop = "plain";

  void Reflect(FieldVisitor& v) override;
  bool PreWalkIn() override;
  float WalkIn() override;
  float WalkOut() override;
  void WalkedIn() override;
  void Update() override;

  // Whether this view is the manager's current one and has walked in.
  bool isCurrent() const;

 protected:
  // The button named node below this view, bound to fn behind the click sound
  // (silent: no sound) and tagged with action. Null, after a warning, when missing.
  ui::Button* BindButton(const char* node, const char* action, std::function<void()> fn, bool silent = false);
  ui::Toggle* BindToggle(const char* node, const char* action, std::function<void(bool)> fn);
  ui::Text* FindText(const char* node);
  GameObject* FindNode(const char* node);
  // Shows or hides a node (a button whose screen does not exist yet is hidden).
  void ShowNode(const char* node, bool show);
  // The back key, once this view is current: advance a tutorial overlay, else close
  // the shown dialog, else OnBack. Views with more to close first override it.
  virtual void OnBackKey();
  // Whether a view, dialog or popup template exists (later screens arrive as templates).
  bool HasTemplate(const std::string& name);

 private:
  ui::CanvasGroup* group();
  ui::CanvasGroup* group_ = nullptr;
};

}  // namespace ink
