#pragma once
// The loaded scene: a world root and a UI canvas root, node creation, templates, the camera and the
// per-frame walk of component hooks. Structural changes never invalidate the walk in progress.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Node.h"

namespace plat {

// A template builds a fresh node (with children and components) under the given parent.
struct NodeTemplate {
    std::function<Node*(Node* parent)> build;
    Node* Instantiate(Node* parent) const { return build ? build(parent) : nullptr; }
};

class Scene {
  public:
    Scene(int screenWidth, int screenHeight);
    ~Scene();

    Node* worldRoot() { return world_.get(); }
    Node* uiRoot() { return ui_.get(); }
    // New world node (parent nullptr: the world root).
    Node* CreateNode(const std::string& name, Node* parent = nullptr);
    // New UI node (parent nullptr: the canvas root).
    Node* CreateUiNode(const std::string& name, Node* parent = nullptr);

    Camera& camera() { return camera_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    // The window changed size: the camera follows (its height in world units is set again by the game).
    void SetScreenSize(int width, int height);

    // Runs Start of components not started yet, then Update of every component on an active node.
    void UpdateComponents();
    // Runs Start of the components on active nodes not started yet, as the next walk would, without any
    // Update: a build spread over passes starts what it made in a pass of its own, so that its first
    // frame is not also the frame of every start-up.
    void StartComponents();
    // Destroys every root child not kept alive across scene loads.
    void ClearForLoad();

    // Every change that alters what is drawn bumps this; the loop renders only when it moved.
    uint64_t revision() const { return revision_; }
    void Touch() { ++revision_; }

    uint64_t NextOrder() { return ++order_; }
    void VisitActive(const std::function<void(Node&)>& fn);
    // Nodes tell the scene when one goes or may have left the active tree, so the per-frame walk needs to
    // look again only after such a change.
    void NoteDestroyed() {
        ++destroyed_;
        ++structure_;
    }
    void NoteDeactivated() {
        ++deactivated_;
        ++structure_;
    }
    // A node made or switched on, or a component added: the walk's list is collected again.
    void NoteStructure() { ++structure_; }

  private:
    struct Hook {
        Component* component;
        uint64_t nodeOrder;  // the node's creation order: unique, so a new node at a freed address differs
    };
    // Whether a listed component's node is still there, none having gone since destroyedAt = destroyed_.
    bool Alive(const Hook& h, uint64_t destroyedAt);
    static void Collect(Node& n, std::vector<Hook>& out);
    void StartListed(const std::vector<Hook>& list, uint64_t destroyedAt);

    int width_, height_;
    Camera camera_;
    uint64_t order_ = 0;
    uint64_t revision_ = 1;
    uint64_t destroyed_ = 0, deactivated_ = 0;
    uint64_t structure_ = 0;            // bumped by every change of which components the walk meets
    std::vector<Hook> hooks_;           // kept frame to frame while the structure stays the same
    uint64_t hooksAt_ = ~0ull;          // structure_ when hooks_ was collected
    std::vector<uint64_t> liveOrders_;  // sorted, when a node went during the walk
    uint64_t liveOrdersAt_ = ~0ull;     // destroyed_ when liveOrders_ was taken
    std::unique_ptr<Node> world_;
    std::unique_ptr<Node> ui_;
};

}  // namespace plat
