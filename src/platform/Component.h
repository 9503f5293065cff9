#pragma once
// Base of everything attached to a scene node: creation, start and per-frame hooks.

namespace plat {

class Node;

class Component {
  public:
    virtual ~Component() = default;
    // Called once when the component is added to its node.
    virtual void Awake() {}
    // Called once before the component's first Update.
    virtual void Start() {}
    // Called every frame while the node is active in the hierarchy. Reached here only by a component
    // without an Update of its own: the per-frame walk leaves it out from then on.
    virtual void Update() { updates_ = false; }

    Node* node() const { return node_; }
    bool started() const { return started_; }
    bool updatesEachFrame() const { return updates_; }

  private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool started_ = false;
    bool updates_ = true;
};

}  // namespace plat
