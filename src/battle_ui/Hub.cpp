/*
 * Keeps one fighter's panel in step with the fight. Announcements arrive for both sides, are
 * filtered by the followed side, and end in setters that store the value first and then push it to
 * the widgets that exist. The trailing damage bar is the one part that moves by itself, advanced
 * by the frame update. Widgets are looked up once, on waking or on the first avatar request,
 * whichever comes first.
 */
#include "battle_ui/Hub.h"

#include <algorithm>

#include "battle/BaseCharacter.h"
#include "battle/HeroProgress.h"
#include "battle_ui/FighterPortrait.h"
#include "battle_ui/UiFind.h"
#include "data/ConfigDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ink {

REGISTER_COMPONENT(Hub);

void Hub::Awake() { Bind(); }

void Hub::Bind() {
  if (bound_) return;
  bound_ = true;
  IMG_AVATAR = ui_find::Get<FighterPortrait>(gameObject(), "IMG_AVATAR");
  IMG_HP = ui_find::Get<ui::Image>(gameObject(), "IMG_HP");
  IMG_DELAYHP = ui_find::Get<ui::Image>(gameObject(), "IMG_DELAYHP");
  IMG_KI = ui_find::Get<ui::Image>(gameObject(), "IMG_KI");
  TXT_KI = ui_find::Get<ui::Text>(gameObject(), "TXT_KI");
  TXT_NAME = ui_find::Get<ui::Text>(gameObject(), "TXT_NAME");
  Show();
}

void Hub::Update() { Tick(engine().time().deltaTime); }

// Ends the subscription so that the fight no longer announces to a destroyed panel.
void Hub::OnDestroy() { subscription_.Reset(); }

void Hub::Follow(bool playerSide) {
  // The side is stored before subscribing because the handlers filter by it.
  playerSide_ = playerSide;
  subscription_.Start(engine(), this);
}

void Hub::OnFighterJoined(const BaseCharacter& f, int charId) {
  if (f.isPlayerSide() == playerSide_) SetAvatar(charId, playerSide_);
}

void Hub::OnHpChanged(const BaseCharacter& f, int32_t hp, int32_t maxHp) {
  if (f.isPlayerSide() != playerSide_) return;
  // Testing the maximum as well avoids a division by zero; a fighter with no valid maximum shows
  // an empty bar.
  SetHp(hp > 0 && maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f);
}

void Hub::OnKiChanged(const BaseCharacter& f, float ki, float maxKi) {
  if (f.isPlayerSide() == playerSide_) SetKi(ki, maxKi);
}

void Hub::Tick(float dt) {
  mLastTime -= dt;
  // The trail moves only after the delay has run out. From 1.0 down to 0.4 it takes 0.6 / 0.3 = 2
  // seconds, and the maximum stops it exactly at the HP level.
  if (mLastTime < 0 && delay_ > hp_) {
    delay_ = std::max(hp_, delay_ - TrailSpeed * dt);
    if (IMG_DELAYHP) IMG_DELAYHP->SetFill(delay_);
  }
}

// Hits of 0.2 each within the delay take HP from 1.0 to 0.8 to 0.6 while the trail stays at 1.0,
// and each hit restarts the wait. After a heal the trail is below HP, so the next change lifts it
// to the healed level first.
void Hub::SetHp(float hp) {
  // The trailing bar keeps the level from before a run of quick hits.
  if (hp_ > delay_ || mLastTime < 0) delay_ = hp_;
  mLastTime = DelayTime;
  hp_ = math::Clamp01(hp);
  Show();
}

void Hub::SetKi(float ki, float maxKi) {
  ki_ = ki;
  kiText_ = std::to_string(static_cast<int>(ki));  // truncates: 99.9 shows 99
  kiFill_ = maxKi > 0 ? math::Clamp01(ki / maxKi) : 0.0f;
  Show();
}

void Hub::Show() {
  if (IMG_HP) IMG_HP->SetFill(hp_);
  if (IMG_DELAYHP) IMG_DELAYHP->SetFill(delay_);
  if (IMG_KI) IMG_KI->SetFill(kiFill_);
  if (TXT_KI) TXT_KI->SetText(kiText_);
}

void Hub::SetAvatar(int charId, bool isPlayer) {
  Bind();
  std::string skin, shown;
  if (isPlayer) {
    if (const HeroDataRecord* hero = HeroRecord(charId)) {
      skin = HeroSkin(*hero);
      shown = hero->name;
    }
  } else if (auto& table = ConfigDataManager::configFighterNPC();
             table && charId >= 0 && charId < static_cast<int>(table->records.size())) {
    const ConfigFighterRecord& r = table->records[static_cast<size_t>(charId)];
    skin = r.skin_name;
    shown = r.name_show;
  }
  if (skin.empty()) {
    log::Warn("Hub {}: no portrait for {} {}; the avatar stays as it was", name(), isPlayer ? "hero" : "opponent",
              charId);
    return;
  }
  // A refused skin leaves the id and name untouched too, so they keep matching the portrait.
  // Without a portrait widget both are still updated.
  if (IMG_AVATAR && !IMG_AVATAR->SetSkin(skin)) return;
  avatar_ = charId;
  if (TXT_NAME && !shown.empty()) {
    std::string upper = shown;
    // The cast to unsigned char is required: toupper is undefined for negative values, which bytes
    // outside ASCII can have.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    TXT_NAME->SetText(upper);
  }
}

void Hub::SetAvatar(const std::string& skinName) {
  Bind();
  if (IMG_AVATAR) IMG_AVATAR->SetSkin(skinName);
}

}  // namespace ink
