/*
 * Keeps one object per name in a table held by the engine: a newcomer takes the place of the kept
 * one, except for "!EventSystem", where the first stays and the newcomer is destroyed.
 */
#include "battle/GlobalData.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(GlobalData);

namespace {
struct GlobalDataCache {
  std::map<std::string, GameObject*> objects;
};
}  // namespace

std::map<std::string, GameObject*>& GlobalData::cache() { return Engine::Get().Service<GlobalDataCache>().objects; }

void GlobalData::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  auto& c = cache();
  const std::string& n = gameObject()->name();
  if (auto it = c.find(n); it != c.end() && it->second != gameObject()) {
    if (n == "!EventSystem") {
      engine().Destroy(gameObject());
      return;
    }
    GameObject* old = it->second;
    c.erase(it);
    engine().Destroy(old);
  }
  c[n] = gameObject();
}

void GlobalData::OnDestroy() {
  auto& c = cache();
  // Erases only its own entry: an object replaced in Awake is torn down while its name already
  // belongs to the newcomer.
  if (auto it = c.find(gameObject()->name()); it != c.end() && it->second == gameObject()) c.erase(it);
}

}  // namespace ink
