/*
 * Shows a hero's rank steps as a sliding strip with one step enlarged in the middle of attention.
 * Setup fills the slots and chooses the starting step, WalkIn then moves the strip there, and the
 * next and previous buttons move it on through OnGoTo. OnGoTo is where the step changes after
 * that, so the position, the sizes and the visibility of the buttons stay in agreement. The step
 * is kept in index, with a copy in index_start that outlives one showing.
 */
#include "meta/InforRankDialog.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/HeroUIManager.h"

namespace ink {

REGISTER_COMPONENT(InforRankDialog);

namespace {
constexpr float kSlide = 0.5f;

// Ends any scaling still running on the object before starting another, so that quick presses do
// not leave two tweens writing the same scale. The new one starts from wherever the old one
// stopped.
void TweenScale(TweenManager& tw, GameObject* g, float s) {
  if (!g) return;
  tw.Kill(g->transform());
  tw.Scale(g->transform(), s, kSlide).SetEase(Ease::OutCubic).SetRealTime();
}
}  // namespace

void InforRankDialog::Awake() {
  BaseDialog::Awake();
  Bind();
}

// Finds the widgets and attaches the button listeners. The bound_ latch matters here: a second
// pass would add each listener again and one press would move two steps.
void InforRankDialog::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  for (int i = 0; i < kSlots; ++i) {
    HeroData& d = heroes[static_cast<size_t>(i)];
    d.root = ui_find::Node(r, "Hero" + std::to_string(i));
    // A slot missing from the template keeps its null pointers, and Setup and OnGoTo pass over it.
    if (!d.root) continue;
    d.heroUI = ui_find::Get<HeroUIManager>(d.root, "heroUI");
    d.imgLock = ui_find::Node(d.root, "imgLock");
    d.imgrank = ui_find::Get<ui::Image>(d.root, "imgrank");
    d.objMe = ui_find::Node(d.root, "objMe");
    d.objRank = ui_find::Node(d.root, "objRank");
  }
  rectTf = ui_find::Node(r, "rectTf");
  txtName = ui_find::Get<ui::Text>(r, "txtName");
  auto bind = [&](const char* node, const char* action, std::function<void()> fn) {
    auto* b = ui_find::Get<ui::Button>(r, node);
    if (!b) {
      log::Warn("InforRankDialog: no button \"{}\" in its template", node);
      return b;
    }
    b->action = action;
    b->AddListener(std::move(fn));
    return b;
  };
  btnNext = bind("btnNext", "OnNext", [this] { OnNext(); });
  btnPrev = bind("btnPrev", "OnPrev", [this] { OnPrev(); });
  btnBack = bind("btnBack", "OnBack", [this] { OnBack(); });
}

// Fills the slots for the given hero, or for hero 0 when the parameters are absent or of another
// type. An unknown hero leaves the dialog as it was.
void InforRankDialog::Setup(std::shared_ptr<DialogParams> p) {
  Bind();
  auto params = std::dynamic_pointer_cast<InforRankParams>(p);
  if (!params) log::Error("InforRankDialog: no hero given; showing hero 0");
  const int id = params ? params->ID : 0;
  const HeroDataRecord* hero = HeroRecord(id);
  if (!hero) return;
  if (id != idHero) index_start = 0;  // the last step shown belongs to another hero
  idHero = id;
  if (txtName) txtName->SetText(format::Upper(hero->name));
  totalRank = static_cast<int>(hero->ranks.size());
  const bool unlocked = hero->getUnlocked();
  const int step = hero->getRank_Upped();
  GameManager* gm = GameManager::I();
  for (int i = 0; i < kSlots; ++i) {
    HeroData& d = heroes[static_cast<size_t>(i)];
    if (!d.root) continue;
    // Slots beyond the hero's last rank are hidden: with three ranks, Hero3 and Hero4 go off.
    d.root->SetActive(i < totalRank);
    if (i >= totalRank) continue;
    const int rank = static_cast<int>(hero->ranks[static_cast<size_t>(i)]);
    if (d.heroUI) d.heroUI->OnShowRank(id, rank, i);
    if (d.imgrank) d.imgrank->SetSprite(GameManager::RankPicture(gm->spriteRanks, rank));
    // Steps up to and including the current one are open. With step 2 of an unlocked hero, slots 0
    // to 2 are open, 3 and 4 are locked, and objMe marks slot 2; a locked hero has every step
    // locked and no mark.
    const bool locked = !unlocked || i > step;
    if (d.imgLock) d.imgLock->SetActive(locked);
    if (d.heroUI) d.heroUI->SetDimmed(locked);
    if (d.objMe) d.objMe->SetActive(unlocked && i == step);
  }
  // An unlocked hero opens at its current step. A locked one has none, so it reopens at the step
  // last viewed, or at 0 if another hero was shown in between.
  if (unlocked) index_start = step;
  // The inner max keeps the upper bound at 0 for a hero without ranks, since clamp needs its
  // bounds in order.
  index_start = std::clamp(index_start, 0, std::max(0, totalRank - 1));
  index = index_start;
}

// The slide starts here and not in Setup, which only picks the step.
void InforRankDialog::WalkIn() {
  BaseDialog::WalkIn();
  OnGoTo(index);
}

// Makes step i the current one. Values outside the strip are pulled to its ends, so OnNext and
// OnPrev can pass index + 1 or index - 1 unchecked.
void InforRankDialog::OnGoTo(int i) {
  index = std::clamp(i, 0, std::max(0, totalRank - 1));
  // Remembered for the next Setup of the same hero while it is locked.
  index_start = index;
  if (btnPrev) btnPrev->gameObject()->SetActive(index > 0);
  if (btnNext) btnNext->gameObject()->SetActive(index < totalRank - 1);
  auto& tw = engine().Service<TweenManager>();
  if (rectTf)
    if (auto* rt = rectTf->GetComponent<ui::RectTransform>()) {
      // The position's address is the tween's key: SetTarget below registers it under the same
      // address, which lets this Kill find the previous slide.
      tw.Kill(&rt->anchoredPosition);
      // Moves the strip left by 420 for each step, so step 2 goes to x = -840; y is kept.
      tw.Vec2(&rt->anchoredPosition, {pos[static_cast<size_t>(index)], rt->anchoredPosition.y}, kSlide)
          .SetEase(Ease::OutCubic)
          .SetRealTime()
          .SetTarget(&rt->anchoredPosition);
    }
  // Every used slot is updated, not just the two that change, so the one left behind shrinks back
  // and sinks to y = 0.
  for (int k = 0; k < kSlots && k < totalRank; ++k) {
    HeroData& d = heroes[static_cast<size_t>(k)];
    const bool on = k == index;
    if (d.heroUI) TweenScale(tw, d.heroUI->gameObject(), on ? 1.2f : 0.9f);
    if (d.objRank) TweenScale(tw, d.objRank, on ? 1.1f : 0.9f);
    if (d.root)
      if (auto* rt = d.root->GetComponent<ui::RectTransform>()) {
        tw.Kill(&rt->anchoredPosition);
        tw.Vec2(&rt->anchoredPosition, {rt->anchoredPosition.x, on ? 20.0f : 0.0f}, kSlide)
            .SetEase(Ease::OutCubic)
            .SetRealTime()
            .SetTarget(&rt->anchoredPosition);
      }
  }
}

void InforRankDialog::OnNext() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  OnGoTo(index + 1);
}

void InforRankDialog::OnPrev() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  OnGoTo(index - 1);
}

void InforRankDialog::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  DialogManager::Hide(this);
}

}  // namespace ink
