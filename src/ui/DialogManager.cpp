/*
 * Shows pooled modal dialogs as a stack, pays out coin and gem claims as flying pieces, and routes
 * the back key. Showing spawns a dialog, sets it up and puts it on top; hiding accepts only the
 * current one and walks in the one beneath. Claim splits an amount into pieces that each pay their
 * share into the save on landing, while inFlight_ lists what is still unpaid so that OnDestroy can
 * settle it.
 */
#include "ui/DialogManager.h"

#include <algorithm>

#include "data/save/DataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/util/ThisPlatform.h"
#include "ui/Fx_ClampItem.h"
#include "services/AudioManager.h"

namespace ink {
namespace {
constexpr const char* kPoolName = "DialogManager";
constexpr DialogIndex kAllDialogs[] = {
    DialogIndex::MessageDialog,   DialogIndex::ExitGameDialog, DialogIndex::BuyGoldDialog,
    DialogIndex::MessageWithOptionDialog, DialogIndex::BuyDiamondDialog, DialogIndex::YesNoDialog,
    DialogIndex::BoosterDialog,   DialogIndex::AchievementDialog, DialogIndex::RatingDialog,
    DialogIndex::NoelGiftDialog,  DialogIndex::PopupShowReward, DialogIndex::PopupShop,
    DialogIndex::PopupConvert,    DialogIndex::PopupUnlock,   DialogIndex::PopupInforRank,
    DialogIndex::PopupShowCardHero, DialogIndex::PopupDailyGift};
}  // namespace

void DialogManager::Reflect(FieldVisitor& v) {
  v("fxClaimCoin", fxClaimCoin);
  v("fxClaimDiamond", fxClaimDiamond);
  v.Ref("tfTargetCoin", tfTargetCoin);
  v.Ref("tfTargetDiamond", tfTargetDiamond);
}

void DialogManager::Start() { StartSequence(StartRoutine()); }

Sequence DialogManager::StartRoutine() {
  co_await WaitEndOfFrame{};
  // Called for its side effect: the dialog templates are registered now rather than at the first
  // showing.
  pool();
  dialogStack.clear();
  currentDialog = nullptr;
  if (ThisPlatform::IsIphoneX() && tfTargetCoin) {
    Vector3 p = tfTargetCoin->localPosition();
    tfTargetCoin->SetLocalPosition({-190, p.y, p.z});
  }
}

SpawnPool& DialogManager::pool() {
  SpawnPool* p = Pools().GetPool(kPoolName);
  if (dialogDictionary.empty())
    for (DialogIndex id : kAllDialogs) dialogDictionary[id] = DialogTemplate(id);
  // Runs on every call, but adds only templates the pool lacks and the resources have. A dialog
  // without a resource is passed over here and reported by _Show when someone asks for it.
  for (auto& [id, name] : dialogDictionary) {
    std::string path = "UI/" + name;
    if (!p->HasTemplate(name) && engine().Service<ResourceStore>().Exists(path)) p->AddTemplate(path, 0);
  }
  return *p;
}

BaseDialog* DialogManager::_Show(DialogIndex id, std::shared_ptr<DialogParams> params) {
  SpawnPool& p = pool();
  auto it = dialogDictionary.find(id);
  std::string name = it == dialogDictionary.end() ? "" : it->second;
  GameObject* go = name.empty() || !p.HasTemplate(name) ? nullptr : p.Spawn(name, transform());
  BaseDialog* d = go ? go->GetComponent<BaseDialog>() : nullptr;
  // Nothing has touched the stack yet, so a failed showing leaves the current dialog as it was. An
  // object without a BaseDialog goes back to the pool.
  if (!d) {
    if (go) p.Despawn(go);
    log::Error("View prefab not found {}", DialogName(id));
    return nullptr;
  }
  // A pooled dialog starts each showing without the previous caller's close actions.
  d->onClose = nullptr;
  go->transform()->SetParent(transform(), false);
  go->transform()->SetLocalScale({1, 1, 1});
  go->transform()->SetLocalPosition({0, 0, 0});
  d->dialogID = id;
  // Setup runs while currentDialog still names the previous dialog; WalkIn follows once the new
  // one is on top of the stack and drawn last among its siblings.
  d->Setup(std::move(params));
  dialogStack.push_back(d);
  currentDialog = d;
  go->transform()->SetAsLastSibling();
  currentDialog->WalkIn();
  return d;
}

void DialogManager::_Hide(BaseDialog* dialog, Action callback) {
  if (!dialog) return;
  // Only the current dialog can be hidden; any other request is logged and dropped, and its
  // callback does not run.
  if (dialog != currentDialog) {
    log::Error("[DialogManager] Hide wrong dialog!!!");
    log::Error("Current dialog: {}", currentDialog ? static_cast<int>(currentDialog->dialogID) : -1);
    log::Error("Hide dialog: {}", static_cast<int>(dialog->dialogID));
    return;
  }
  currentDialog->WalkOut();
  // Taken off the stack before the despawn, because the close actions that follow deactivation may
  // show another dialog.
  std::erase(dialogStack, dialog);
  if (SpawnPool* p = Pools().PoolOf(dialog->gameObject()); p && p->IsSpawned(dialog->gameObject()))
    p->Despawn(dialog->gameObject());
  // When the stack runs empty, currentDialog keeps pointing at the dialog just hidden. Callers
  // therefore have to test isShow as well as the pointer, as HandleBackKey does.
  if (!dialogStack.empty()) {
    currentDialog = dialogStack.back();
    currentDialog->WalkIn();
  }
  if (callback) callback();
}

// The pieces add up to the value. 57 has a unit of 5, giving nine pieces of 5 and a last one of 5
// + 7 = 12. Values from 1 to 10 become that many ones, and 0 or less gives no pieces.
std::vector<int> DialogManager::SplitClaim(int value) {
  std::vector<int> pieces;
  if (value <= 0) return pieces;
  if (value > 10) {
    int unit = value / 10;
    pieces.assign(9, unit);
    pieces.push_back(unit + value % 10);
  } else {
    pieces.assign(static_cast<size_t>(value), 1);
  }
  return pieces;
}

void DialogManager::OnClaimCoin(int value, const std::string& location, Vector3 from, Vector3 to, Action oneDone,
                                Action allDone) {
  Claim(false, value, location, from, to, std::move(oneDone), std::move(allDone));
}

void DialogManager::OnClaimDiamond(int value, const std::string& location, Vector3 from, Vector3 to, Action oneDone,
                                   Action allDone) {
  Claim(true, value, location, from, to, std::move(oneDone), std::move(allDone));
}

void DialogManager::Claim(bool gems, int value, const std::string& location, Vector3 from, Vector3 to,
                          Action oneDone, Action allDone) {
  std::vector<int> pieces = SplitClaim(value);
  // A claim of 0 or less ends here, and neither oneDone nor allDone is called.
  if (pieces.empty()) return;
  // Shared by the landing callbacks, which run after this method has returned.
  auto landed = std::make_shared<int>(0);
  const int count = static_cast<int>(pieces.size());
  const std::string& tmpl = gems ? fxClaimDiamond : fxClaimCoin;
  for (int i = 0; i < count; ++i) {
    GameObject* go = nullptr;
    if (!tmpl.empty()) {
      AssetErrors errors;
      go = engine().Service<ResourceStore>().Instantiate(engine(), tmpl, transform(), errors);
    }
    if (!go) go = engine().CreateObject(gems ? "ClaimGem" : "ClaimCoin", transform());
    Vector3 start = from + Vector3{static_cast<float>(engine().random().Range(-50, 50)),
                                   static_cast<float>(engine().random().Range(-50, 50)), 0};
    go->transform()->SetPosition(start);
    int worth = pieces[static_cast<size_t>(i)];
    uint64_t piece = nextPiece_++;
    // Recorded before the flight starts, so the amount is already accounted for if the manager is
    // destroyed on the way.
    inFlight_.push_back({piece, gems, worth, location});
    auto land = [this, piece, gems, worth, location, landed, count, oneDone, allDone] {
      // Leaves the list before it is paid, so OnDestroy cannot pay the same piece a second time.
      std::erase_if(inFlight_, [piece](const InFlight& f) { return f.id == piece; });
      ++*landed;
      DataManager* dm = DataManager::I();
      if (gems) dm->AddDiamond(worth, location);
      else dm->AddGold(worth, location);
      AudioManager::I()->PlaySound(MenuSoundIndex::COIN);
      if (oneDone) oneDone();
      // The piece that completes the count triggers allDone, after its own oneDone.
      if (*landed == count && allDone) allDone();
    };
    // Pieces start 0.05 s apart, so the tenth sets off after 0.45 s and its one-second flight ends
    // at about 1.45 s.
    const float delay = 0.05f * static_cast<float>(i);
    // A piece made from a flying-item template flies (and goes) by itself.
    if (auto* fx = go->GetComponent<Fx_ClampItem>()) {
      fx->OnRun(start, to, 1.0f, delay, land, worth);
      continue;
    }
    engine()
        .Service<TweenManager>()
        .Move(go->transform(), to, 1.0f)
        .SetDelay(delay)
        .SetOwner(go)
        .OnComplete([this, go, land] {
          land();
          engine().Destroy(go);
        });
  }
}

void DialogManager::OnDestroy() {
  // Pays what had not landed yet, so leaving the scene mid-flight loses nothing. There is no sound
  // here, and oneDone and allDone are not called.
  std::vector<InFlight> pending;
  pending.swap(inFlight_);
  for (auto& f : pending) {
    DataManager* dm = DataManager::I();
    if (f.gems) dm->AddDiamond(f.worth, f.location);
    else dm->AddGold(f.worth, f.location);
  }
}

// The first taker wins: a running tutorial, then the open dialog, then the screen. A tutorial uses
// up the key even without a nextTutorial, and a dialog with isSkipDevice swallows it, so the
// screen beneath does not react.
BackKeyResult HandleBackKey(const std::function<bool()>& tutorialRunning, const std::function<void()>& nextTutorial,
                            const std::function<void()>& screenBack) {
  if (tutorialRunning && tutorialRunning()) {
    if (nextTutorial) nextTutorial();
    return BackKeyResult::Tutorial;
  }
  BaseDialog* d = DialogManager::CurrentDialog();
  if (d && d->isShow) {
    if (d->isSkipDevice) return BackKeyResult::IgnoredByDialog;
    DialogManager::Hide(d);
    return BackKeyResult::ClosedDialog;
  }
  if (screenBack) screenBack();
  return BackKeyResult::ScreenBack;
}

REGISTER_COMPONENT(DialogManager);

}  // namespace ink
