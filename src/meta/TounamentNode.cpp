/*
 * Draws the slots of a bracket. The view binds a column, which gathers its slots, and then calls
 * one of the two show methods on them. Both bind the slot's widgets on first use and set icon,
 * frame and line afresh, so a slot can go from locked to empty or filled and back.
 */
#include "meta/TounamentNode.h"

#include "battle/HeroProgress.h"
#include "data/save/TournamentData.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFind.h"

namespace ink {

REGISTER_COMPONENT(TounamentNode);
REGISTER_COMPONENT(TounamentRoundUI);

namespace {
// An index past the end gives an empty name instead of a bad read; the static string keeps the
// returned reference valid.
const std::string& At(const std::vector<std::string>& v, size_t i) {
  static const std::string kNone;
  return i < v.size() ? v[i] : kNone;
}
}  // namespace

void TounamentNode::Reflect(FieldVisitor& v) {
  v("eround", eround, FieldOpt::Optional)("spriteBgs", spriteBgs, FieldOpt::Optional);
}

void TounamentNode::Awake() { Bind(); }

void TounamentNode::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* root = gameObject();
  imgBg = ui_find::Get<ui::Image>(root, "imgBg");
  imgIcon = ui_find::Get<ui::Image>(root, "imgIcon");
  imgLine = ui_find::Node(root, "imgLine");
}

void TounamentNode::OnShowUnlocked(const std::vector<std::string>& spriteDefault, const std::string& sprite_player,
                                   const TournamentNodeData& nodeData) {
  (void)spriteDefault;
  Bind();
  if (imgIcon) imgIcon->gameObject()->SetActive(true);
  if (imgBg) imgBg->SetSprite(At(spriteBgs, nodeData.CharId < 0 ? 0 : 1));
  if (nodeData.isUser) {
    // The player's slot takes the filled frame even when its CharId is below 0.
    if (imgBg) imgBg->SetSprite(At(spriteBgs, 1));
    if (imgIcon) imgIcon->SetSprite(sprite_player);
  } else if (nodeData.CharId < 0) {
    if (imgIcon) imgIcon->gameObject()->SetActive(false);
  } else if (imgIcon) {
    // The opponent table's own portraits stand for the bracket's pictures of the fighters.
    const ConfigFighterRecord* o = OpponentRecord(nodeData.CharId);
    imgIcon->SetSprite(o ? o->image : std::string());
  }
  if (imgLine) imgLine->SetActive(nodeData.isWin);
}

void TounamentNode::OnShowLocked(const std::vector<std::string>& spriteDefault) {
  Bind();
  if (imgIcon) imgIcon->gameObject()->SetActive(false);
  // A negative eround uses the first background; one past the list gives an empty name through At.
  if (imgBg) imgBg->SetSprite(At(spriteDefault, static_cast<size_t>(eround < 0 ? 0 : eround)));
  if (imgLine) imgLine->SetActive(false);
}

void TounamentRoundUI::Awake() { Bind(); }

void TounamentRoundUI::Bind() {
  if (bound_) return;
  bound_ = true;
  nodes.clear();
  // Children without the component are skipped, so an index counts slots, not children.
  for (Transform* ch : transform()->children())
    if (auto* n = ch->gameObject()->GetComponent<TounamentNode>()) nodes.push_back(n);
}

}  // namespace ink
