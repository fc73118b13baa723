#pragma once
// The desktop's advert network: loads take a set latency and succeed at a set
// fill rate; a shown advert is an overlay drawn with the UI kit (AdOverlay) —
// a rewarded video counting down on real time, an interstitial, a banner
// strip. A forced answer makes every advert end the same way by itself, for
// tests and headless runs.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "platform/services/AdService.h"

namespace ink {
class Engine;
class GameObject;
}  // namespace ink

namespace ink::ads {

class AdOverlay;

enum class ForcedAnswer { None, Finished, Skipped, Failed };

struct SimulatedAdOptions {
  float fillRate = 1;           // share of loads that succeed, 0..1
  float latencySeconds = 0.6f;  // real seconds from a load request to its answer
  ForcedAnswer forced = ForcedAnswer::None;
  float videoSeconds = 5;       // the rewarded video's countdown
  float forcedCloseSeconds = 1; // how long a forced interstitial, or a forced early close, stays up
  uint64_t seed = 0;            // fill-rate draws (their own source: fights are not disturbed)
};

class SimulatedAdNetwork : public AdService {
 public:
  SimulatedAdNetwork(Engine& engine, SimulatedAdOptions options);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void Load(AdKind kind, const std::string& unitId, const AdRequest& request) override;
  bool IsLoaded(AdKind kind) const override { return slot(kind).loaded; }
  bool IsShowing(AdKind kind) const override { return slot(kind).showing; }
  bool Show(AdKind kind) override;
  void Hide(AdKind kind) override;
  void Destroy(AdKind kind) override;

  const SimulatedAdOptions& options() const { return options_; }
  SimulatedAdOptions& options() { return options_; }
  // Load requests made so far for a kind (tests).
  int loadsRequested(AdKind kind) const { return slot(kind).requests; }
  bool lastRequestNonPersonalised(AdKind kind) const { return slot(kind).nonPersonalised; }
  // The overlay object (created on the first show), or null.
  AdOverlay* overlay() const { return overlay_; }

  // From the overlay: the video reached its end / the player closed the advert.
  void OverlayRewarded();
  void OverlayClosed(AdKind kind);
  void OverlayGone() { overlay_ = nullptr; }

 private:
  struct Slot {
    bool loading = false, loaded = false, showing = false;
    double answerAt = 0;
    bool willFill = false;
    bool nonPersonalised = false;
    int requests = 0;
    std::string unit;
  };
  Slot& slot(AdKind k) { return slots_[static_cast<size_t>(k)]; }
  const Slot& slot(AdKind k) const { return slots_[static_cast<size_t>(k)]; }
  void Tick();
  AdOverlay& EnsureOverlay();
  double Now() const;

  Engine& engine_;
  SimulatedAdOptions options_;
  AdEvents events_;
  std::array<Slot, 3> slots_{};
  std::mt19937_64 rng_;
  int hook_ = 0;
  AdOverlay* overlay_ = nullptr;
};

}  // namespace ink::ads
