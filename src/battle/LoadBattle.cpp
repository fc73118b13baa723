/*
 * Runs the battle's loading cover. EnterBattle resets the progress, fills the title and fades the
 * cover in; only once it is opaque does SceneLoad start loading the battle scene and update the
 * progress values until the load ends. HideLoadBattle fades it out again. These steps change only
 * the plain state fields and the two title texts, and LateUpdate copies the state into whichever
 * widgets are bound.
 */
#include "battle/LoadBattle.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "battle/GameManager.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ink {

REGISTER_COMPONENT(LoadBattle);

namespace {
std::string Upper(std::string s) {
  // toupper accepts only values that fit an unsigned char; where char is signed, a non-ASCII byte
  // would reach it as a negative number.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

LoadBattle* LoadBattle::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindObjectOfType<LoadBattle>(true) : nullptr;
}

void LoadBattle::Reflect(FieldVisitor& v) {
  v.Ref("group", group);
  v.Ref("picture", picture);
  v.Ref("progressText", progressText);
  v.Ref("progressBar", progressBar);
  v.Ref("title", title);
  v.Ref("subtitle", subtitle);
}

void LoadBattle::LateUpdate() {
  if (group) {
    group->alpha = canv;
    group->blocksRaycasts = shown;  // a cover takes the taps meant for what it hides
  }
  if (picture) picture->color.a = LoadingImage;
  if (progressText) progressText->SetText(progressTx);
  if (progressBar) progressBar->SetFill(imgProgress);
}

void LoadBattle::FillTitle() {
  GameManager* gm = GameManager::Exists() ? GameManager::I() : nullptr;
  if (!gm) return;
  std::string hero, opponent, arena;
  if (auto& t = ConfigDataManager::configHeroData();
      t && gm->player() >= 0 && static_cast<size_t>(gm->player()) < t->records.size())
    hero = t->records[static_cast<size_t>(gm->player())].name;
  if (auto& t = ConfigDataManager::configFighterNPC();
      t && gm->npc >= 0 && static_cast<size_t>(gm->npc) < t->records.size())
    opponent = t->records[static_cast<size_t>(gm->npc)].name_show;
  if (auto& t = ConfigDataManager::configBattleMap();
      t && gm->map >= 0 && static_cast<size_t>(gm->map) < t->records.size())
    arena = t->records[static_cast<size_t>(gm->map)].name;
  // A name stays empty when its table is absent or its index is out of range. The title then keeps
  // its earlier text, while the subtitle below is cleared.
  if (title && !hero.empty() && !opponent.empty())
    title->SetText(Upper(hero) + "  <color=#FFC83D>VS</color>  " + Upper(opponent));
  if (subtitle) subtitle->SetText(arena.empty() ? "" : Upper(arena));
}

// Starts from the present alpha, so a fade begun at 0.4 does not jump. The clamp makes the last
// step land exactly on the target, and done runs after that.
Sequence LoadBattle::Fade(float to, std::function<void()> done) {
  const float from = canv;
  for (float t = 0; t < 0.3f;) {
    co_await NextFrame{};
    // Real time: the cover fades whatever the game's time scale is.
    t += engine().time().unscaledDeltaTime;
    canv = LoadingImage = math::Lerp(from, to, math::Clamp01(t / 0.3f));
  }
  if (done) done();
}

void LoadBattle::EnterBattle(std::function<void()> callback) {
  shown = true;
  progressTx = "0%";
  imgProgress = 0;
  FillTitle();
  StartSequence(Fade(1.0f, [this, cb = std::move(callback)] {
    // The callback runs once loading has been started, not once it has finished.
    StartSequence(SceneLoad());
    if (cb) cb();
  }));
}

Sequence LoadBattle::SceneLoad() {
  std::shared_ptr<AsyncOperation> op = engine().LoadSceneAsync(SceneIndex::Battle);
  for (;;) {
    const int percent = static_cast<int>(op->progress * 100);
    progressTx = std::to_string(percent) + "%";
    // Uses the truncated percentage so bar and text agree: progress 0.456 shows "45%" and fills
    // 0.45.
    imgProgress = static_cast<float>(percent) / 100.0f;
    if (percent > 99 || op->isDone) break;
    co_await NextFrame{};
  }
}

void LoadBattle::HideLoadBattle() {
  // Cleared only after the fade, so the cover still blocks taps while it is partly visible.
  StartSequence(Fade(0.0f, [this] { shown = false; }));
}

}  // namespace ink
