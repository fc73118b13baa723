#pragma once
// What the game needs of an advertising service: three slots (banner,
// interstitial, rewarded video), each loaded, shown and closed, reporting back
// through events. Events arrive on the main thread, from the engine's frame.
// The desktop build plays adverts on a simulated network (SimulatedAdNetwork).
#include <functional>
#include <string>

namespace ink::ads {

enum class AdKind { Banner = 0, Interstitial = 1, Rewarded = 2 };
const char* AdKindName(AdKind kind);

struct AdRequest {
  // Without the player's consent banner requests ask for non-personalised adverts ("npa" = "1").
  bool nonPersonalised = false;
};

struct AdEvents {
  std::function<void(AdKind)> loaded;
  std::function<void(AdKind, const std::string& error)> failedToLoad;
  std::function<void(AdKind)> opening;   // the advert covers the game
  std::function<void(AdKind)> started;   // a video starts playing
  std::function<void(AdKind)> rewarded;  // the player has earned the reward
  std::function<void(AdKind)> closed;    // the advert has gone (banners: the player closed it)
  std::function<void(AdKind)> leftApplication;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // Replaces the receiver of every event; empty functions drop that event.
  virtual void SetEvents(AdEvents events) = 0;
  // Starts loading the slot with a unit id; one of loaded / failedToLoad follows later.
  virtual void Load(AdKind kind, const std::string& unitId, const AdRequest& request) = 0;
  virtual bool IsLoaded(AdKind kind) const = 0;
  virtual bool IsShowing(AdKind kind) const = 0;
  // Shows a loaded slot; false (and nothing shown) when it is not loaded.
  virtual bool Show(AdKind kind) = 0;
  // Hides a banner (interstitials and videos are closed by the player).
  virtual void Hide(AdKind kind) = 0;
  // Drops a slot's advert (loaded or not).
  virtual void Destroy(AdKind kind) = 0;
};

}  // namespace ink::ads
