#pragma once
// Scenes own their objects. Scenes are registered by build index with a builder
// that fills them, and loaded asynchronously over a few frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ink {

class Engine;
class GameObject;

class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  // Objects in creation order. Destroyed ones linger until the frame ends.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  void RootObjects(std::vector<GameObject*>& out) const;

 private:
  friend class Engine;
  int buildIndex_;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Engine&, Scene&)>;

// Progress of an asynchronous scene load.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
};

}  // namespace ink
