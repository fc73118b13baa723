#pragma once
// Base of every modal dialog. Dialogs come from the "DialogManager" pool.
#include <functional>
#include <memory>

#include "platform/util/CachedComponent.h"
#include "ui/ViewIndex.h"

namespace ink {

struct DialogParams {
  virtual ~DialogParams() = default;
};

class BaseDialog : public CachedComponent {
 public:
  // Runs every time the dialog is deactivated (hidden, or with its scene).
  std::function<void()> onClose;
  DialogIndex dialogID = DialogIndex::None;
  Transform* contentRect = nullptr;  // child "Content", when there is one
  bool isShow = false;
  bool isSkipDevice = false;  // the device back key leaves this dialog open

  virtual void Setup(std::shared_ptr<DialogParams>) {}
  virtual void WalkIn() { isShow = true; }
  virtual void WalkOut() {}

  // Chains an action after whatever onClose already does.
  void AddOnClose(std::function<void()> fn);

  void Awake() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override { v("isSkipDevice", isSkipDevice); }
};

}  // namespace ink
