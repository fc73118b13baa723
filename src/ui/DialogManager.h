#pragma once
// Stacks modal dialogs over the current view, and pays coins and gems out as
// flying pieces that credit the balance as they land.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "ui/BaseDialog.h"

namespace ink {

class SpawnPool;

class DialogManager : public SingletonMono<DialogManager> {
 public:
  using Action = std::function<void()>;

  std::map<DialogIndex, std::string> dialogDictionary;
  std::vector<BaseDialog*> dialogStack;
  BaseDialog* currentDialog = nullptr;
  std::string fxClaimCoin, fxClaimDiamond;  // templates of the flying pieces (may be empty)
  Transform* tfTargetCoin = nullptr;
  Transform* tfTargetDiamond = nullptr;

  static BaseDialog* Show(DialogIndex id) { return I()->_Show(id, nullptr); }
  static BaseDialog* Show(DialogIndex id, std::shared_ptr<DialogParams> p) { return I()->_Show(id, std::move(p)); }
  static void Hide() { I()->_Hide(I()->currentDialog, nullptr); }
  static void Hide(BaseDialog* d) { I()->_Hide(d, nullptr); }
  static void HideAndRun(BaseDialog* d, Action cb) { I()->_Hide(d, std::move(cb)); }
  static BaseDialog* CurrentDialog() { return I()->currentDialog; }

  // Pays value coins (gems) in flying pieces from -> to; oneDone after each, allDone after the last.
  void OnClaimCoin(int value, const std::string& location, Vector3 from, Vector3 to, Action oneDone, Action allDone);
  void OnClaimDiamond(int value, const std::string& location, Vector3 from, Vector3 to, Action oneDone,
                      Action allDone);
  // How a claim of value is split: pieces and the worth of each.
  static std::vector<int> SplitClaim(int value);

  void Start() override;
  // Pieces still flying when the manager goes (a scene change) are credited at once.
  void OnDestroy() override;
  void Reflect(FieldVisitor& v) override;
  BaseDialog* _Show(DialogIndex id, std::shared_ptr<DialogParams> p);
  void _Hide(BaseDialog* d, Action cb);

 private:
  Sequence StartRoutine();
  SpawnPool& pool();
  struct InFlight {
    uint64_t id;
    bool gems;
    int worth;
    std::string location;
  };
  std::vector<InFlight> inFlight_;
  uint64_t nextPiece_ = 1;
  void Claim(bool gems, int value, const std::string& location, Vector3 from, Vector3 to, Action oneDone,
             Action allDone);
};

// The device back key, as every view and full-screen popup handles it: advance a
// running tutorial, else close the shown dialog (unless it skips the key), else
// run the screen's own back action. Returns what it did.
enum class BackKeyResult { Tutorial, ClosedDialog, IgnoredByDialog, ScreenBack };
BackKeyResult HandleBackKey(const std::function<bool()>& tutorialRunning, const std::function<void()>& nextTutorial,
                            const std::function<void()>& screenBack);

}  // namespace ink
