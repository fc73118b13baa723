#pragma once
// Starts the desktop services of a run: analytics (and with it the remote
// values), the advert controller over the simulated ad network, and the audio
// manager. The app calls InstallServices once, after the settings store.
#include <string>
#include <vector>

namespace ink {

class Engine;

// How the simulated ad network answers (--ads).
enum class AdsMode {
  Simulated,  // fill rate and latency from the settings; the player closes each advert
  Finished,   // every advert loads and plays to its end by itself
  Skipped,    // every advert loads and is closed early by itself
  Failed,     // every load fails
  None,       // no ad service: nothing loads or shows, requests answer Finished at once
};
// "finished", "skipped", "failed", "none"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& out);
const char* AdsModeName(AdsMode m);

struct ServicesOptions {
  AdsMode ads = AdsMode::Simulated;
  bool noAnalytics = false;
  std::string remoteConfigFile;  // empty: <data dir>/remote_config.json
  std::string dataDir;           // empty: analytics in memory only, no remote file
};

// The options the run was started with (what InstallServices was given).
struct ServicesConfig {
  ServicesOptions options;
};

// Settings keys of the simulated ad network.
inline constexpr const char* kAdsFillRateKey = "ads.fill_rate";    // percent of loads that succeed (100)
inline constexpr const char* kAdsLatencyKey = "ads.latency_ms";    // milliseconds a load takes (600)

void InstallServices(Engine& engine, const ServicesOptions& options);

// Content the services read: the audio lists (every index a record, every
// clip one the engine has) and the advert templates. Adds one message per problem.
void CheckServicesContent(Engine& engine, std::vector<std::string>& problems);

}  // namespace ink
