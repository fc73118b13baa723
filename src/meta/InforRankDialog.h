#pragma once
// The rank overview of one hero: a strip of its rank steps, each with the
// hero's model in that step's skin and rank idle, its rank badge, and a lock
// on the steps not reached yet; previous and next slide the strip. Widgets:
// slots "Hero0".."Hero4" (each with heroUI, imgLock, imgrank, objMe, objRank),
// the strip "rectTf", btnNext, btnPrev, btnBack, txtName.
#include <array>
#include <memory>

#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class HeroUIManager;

struct InforRankParams : DialogParams {
  int ID = 0;  // hero index
};

class InforRankDialog : public BaseDialog {
 public:
  struct HeroData {
    GameObject* root = nullptr;
    HeroUIManager* heroUI = nullptr;
    GameObject* imgLock = nullptr;
    ui::Image* imgrank = nullptr;
    GameObject* objMe = nullptr;
    GameObject* objRank = nullptr;
  };
  static constexpr int kSlots = 5;
  std::array<HeroData, kSlots> heroes{};
  GameObject* rectTf = nullptr;
  ui::Button* btnNext = nullptr;
  ui::Button* btnPrev = nullptr;
  ui::Button* btnBack = nullptr;
  ui::Text* txtName = nullptr;
  int idHero = 0;
  int totalRank = 0;
  int index_start = 0;
  int index = 0;
  std::array<float, kSlots> pos{0, -420, -840, -1260, -1680};

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void WalkIn() override;
  void OnGoTo(int index);
  void OnNext();
  void OnPrev();
  void OnBack();

 private:
  void Bind();
  bool bound_ = false;
};

}  // namespace ink
