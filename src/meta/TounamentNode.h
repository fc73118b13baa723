#pragma once
// One slot of the tournament bracket on screen, and one round's column of
// them. A slot shows the fighter its data holds (the player's portrait on the
// player's slot, an opponent's otherwise), an empty frame while it waits for a
// fighter, a locked frame for a round not reached yet, and its won line when
// its fighter won the round. Widgets bound by node name: imgBg, imgIcon, imgLine.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Image;
}

struct TournamentNodeData;

class TounamentNode : public Component {
 public:
  int32_t eround = 0;  // the round column the slot belongs to (an ETounamentRound)
  ui::Image* imgBg = nullptr;
  ui::Image* imgIcon = nullptr;
  GameObject* imgLine = nullptr;                                    // the won line to the next round; optional
  std::vector<std::string> spriteBgs{"slot_empty", "slot_filled"};  // [0] empty slot, [1] filled slot

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  // spriteDefault: the locked backgrounds per round; sprite_player: the player's portrait.
  void OnShowUnlocked(const std::vector<std::string>& spriteDefault, const std::string& sprite_player,
                      const TournamentNodeData& nodeData);
  void OnShowLocked(const std::vector<std::string>& spriteDefault);

 private:
  void Bind();
  bool bound_ = false;
};

// A round's column: its slots in the order of the round's data.
class TounamentRoundUI : public Component {
 public:
  std::vector<TounamentNode*> nodes;

  void Awake() override;
  // Collects the slots from the children, in order (Awake does).
  void Bind();

 private:
  bool bound_ = false;
};

}  // namespace ink
