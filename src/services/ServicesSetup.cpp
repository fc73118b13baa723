/*
 * Wires the services to the engine at start-up and checks the content they depend on.
 * InstallServices goes in a fixed order: options, remote values, analytics, the fetch, the social
 * tracker, then ads and audio. The run's options decide which backends are created, and the ad
 * network also takes its fill rate and latency from the settings. CheckServicesContent is
 * separate: it compares the audio lists with the enumerations and registered clips, validates the
 * ad templates, and appends what it finds to the caller's list.
 */
#include "services/ServicesSetup.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/FileRemoteConfig.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/settings/SettingsStore.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/RemoteConfig.h"
#include "services/SocialTracker.h"

namespace ink {

// On unknown text it returns false and leaves out untouched, so the caller's earlier value stands.
// "simulated" is not accepted here, although AdsModeName can return it.
bool ParseAdsMode(const std::string& text, AdsMode& out) {
  if (text == "finished") out = AdsMode::Finished;
  else if (text == "skipped") out = AdsMode::Skipped;
  else if (text == "failed") out = AdsMode::Failed;
  else if (text == "none") out = AdsMode::None;
  else return false;
  return true;
}

const char* AdsModeName(AdsMode m) {
  switch (m) {
    case AdsMode::Simulated: return "simulated";
    case AdsMode::Finished: return "finished";
    case AdsMode::Skipped: return "skipped";
    case AdsMode::Failed: return "failed";
    case AdsMode::None: return "none";
  }
  // Reached only by a value outside the enumeration, such as one made by a cast.
  return "?";
}

namespace {

std::shared_ptr<ads::SimulatedAdNetwork> MakeAdNetwork(Engine& engine, AdsMode mode) {
  SettingsStore& s = Settings(engine);
  ads::SimulatedAdOptions o;
  // The setting is a percentage, clamped before scaling: 85 becomes 0.85 and 250 becomes 1.0.
  o.fillRate = static_cast<float>(std::clamp(s.GetInt(kAdsFillRateKey, 100), 0, 100)) / 100.0f;
  // Milliseconds become seconds: the default 600 gives 0.6, and anything above 60000 is held at
  // 60.
  o.latencySeconds = static_cast<float>(std::clamp(s.GetInt(kAdsLatencyKey, 600), 0, 60000)) / 1000.0f;
  // Taking the engine's own seed ties the simulated ads to the run's seed.
  o.seed = engine.random().seed();
  switch (mode) {
    case AdsMode::Finished: o.forced = ads::ForcedAnswer::Finished; break;
    case AdsMode::Skipped: o.forced = ads::ForcedAnswer::Skipped; break;
    case AdsMode::Failed: o.forced = ads::ForcedAnswer::Failed; break;
    // Simulated lands here and forces no answer. AdsMode::None doesn't arrive from
    // InstallServices, which skips this function for it.
    default: o.forced = ads::ForcedAnswer::None; break;
  }
  return std::make_shared<ads::SimulatedAdNetwork>(engine, o);
}

}  // namespace

void InstallServices(Engine& engine, const ServicesOptions& options) {
  engine.Service<ServicesConfig>().options = options;

  // Remote values first: the analytics start and the boot's version check read them.
  RemoteConfig& remote = engine.Service<RemoteConfig>();
  // Remembers whether the path was given explicitly or derived from the data folder; the reader is
  // told which when it is created below.
  const bool named = !options.remoteConfigFile.empty();
  std::string remoteFile = named ? options.remoteConfigFile
                                 : (options.dataDir.empty() ? std::string()
                                                            : (std::filesystem::path(options.dataDir) / "remote_config.json").string());
  // With neither a file nor a data folder no service is set, so reads answer their defaults and
  // the fetch below finishes immediately.
  if (!remoteFile.empty()) remote.SetService(std::make_shared<remote::FileRemoteConfig>(engine, remoteFile, named));

  AnalyticsManager& analytics = engine.Service<AnalyticsManager>();
  if (options.noAnalytics) {
    log::Info("analytics off for this run (--no-analytics)");
  } else {
    std::string file = options.dataDir.empty() ? std::string()
                                               : (std::filesystem::path(options.dataDir) / "analytics.jsonl").string();
    analytics.Start(std::make_shared<analytics::JsonLinesAnalytics>(file));
  }
  remote.FetchDataAsync();
  engine.Service<SocialTracker>().Start();

  // With None, no ad service is registered here at all, which differs from Failed, where a network
  // exists and is forced to answer with failure.
  if (options.ads != AdsMode::None) {
    std::shared_ptr<ads::AdService> network = MakeAdNetwork(engine, options.ads);
    engine.SetService<ads::AdService>(network);
  }
  log::Info("ads: {}", options.ads == AdsMode::Simulated ? "simulated network (fill rate and latency from the settings)"
                                                         : AdsModeName(options.ads));
  // The results are dropped on purpose: these calls make the first use happen here, after the ad
  // service has been registered.
  AdsController::Instance();
  AudioManager::I();
}

void CheckServicesContent(Engine& engine, std::vector<std::string>& problems) {
  std::vector<MenuSound> sounds;
  std::vector<Music> musics;
  AssetErrors errors;
  if (!AudioManager::ReadLists(engine, sounds, musics, errors)) {
    for (auto& m : errors.messages) problems.push_back(m);
    // Makes sure a failed read yields at least one problem even when the reader gave no message.
    if (errors.empty()) problems.push_back(std::string(AudioManager::kAssetPath) + ": cannot be read");
  } else {
    auto& system = engine.Service<audio::AudioSystem>();
    const std::string file = engine.Service<ResourceStore>().FilePath(AudioManager::kAssetPath);
    // Goes from the enumeration to the records, so a missing record is caught. None needs no
    // record. The clips must already be registered with the audio system, or every record found is
    // reported as naming no clip.
    for (auto& [index, name] : EnumNames<MenuSoundIndex>::List()) {
      if (index == MenuSoundIndex::None) continue;
      const MenuSoundIndex want = index;  // clang 14 lambdas cannot capture a structured binding
      // The search stops at the first record for the index, so that record's clip is the one
      // checked.
      auto it = std::find_if(sounds.begin(), sounds.end(), [&](const MenuSound& r) { return r.soundIndex == want; });
      if (it == sounds.end()) problems.push_back(file + ": sounds: no record for " + name);
      else if (!system.HasClip(it->clip)) problems.push_back(file + ": sounds: " + name + " names no clip \"" + it->clip + "\"");
    }
    for (auto& [index, name] : EnumNames<MusicIndex>::List()) {
      if (index == MusicIndex::None) continue;
      const MusicIndex want = index;
      auto it = std::find_if(musics.begin(), musics.end(), [&](const Music& r) { return r.musicIndex == want; });
      if (it == musics.end()) problems.push_back(file + ": musics: no record for " + name);
      else if (!system.HasClip(it->clip)) problems.push_back(file + ": musics: " + name + " names no clip \"" + it->clip + "\"");
    }
  }
  // Runs even when the audio lists could not be read, so one pass reports both kinds of problem.
  for (const char* path : {ads::AdOverlay::kVideoTemplate, ads::AdOverlay::kInterstitialTemplate, ads::AdOverlay::kBannerTemplate}) {
    // A fresh collector for each template keeps earlier messages from being appended again.
    AssetErrors t;
    if (!engine.Service<ResourceStore>().Validate(engine, path, t))
      for (auto& m : t.messages) problems.push_back(m);
  }
}

}  // namespace ink
