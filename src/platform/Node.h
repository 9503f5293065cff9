#pragma once
// A named scene node: parent and children, local position and scale, activation and components.
// World nodes live in world units (y up); UI nodes carry an anchored rectangle in canvas pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Types.h"

namespace plat {

class Scene;

// Anchored rectangle of a UI node, in pixels, y up: the node's centre sits at the parent rect's anchor
// point plus anchoredPosition (plus the node's local position, which screens use to move out of view).
struct UiRect {
    Vec2 anchor{0.5f, 0.5f};  // 0..1 inside the parent rect, (0,0) = lower left
    Vec2 anchoredPosition{};  // pixels from the anchor to the node's centre
    Vec2 size{};              // pixels
};

class Node {
  public:
    Node(Scene* scene, std::string name, bool ui);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    std::string Path() const;  // names from the root, joined by '/'
    Scene* scene() const { return scene_; }
    bool isUi() const { return ui_; }
    uint64_t creationOrder() const { return order_; }

    // Hierarchy
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* CreateChild(const std::string& name);
    // Moves this node under newParent (nullptr: scene root of its layer); keepWorld keeps the world position.
    void SetParent(Node* newParent, bool keepWorld = true);
    Node* Find(const std::string& path);  // relative path of child names, '/' separated

    // Activation
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    // Transform (world nodes: world units; UI nodes: pixels, for the local position offset)
    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p);
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec2 WorldScale() const;

    // UI rectangle (UI nodes only)
    UiRect& rect() { return rect_; }
    const UiRect& rect() const { return rect_; }
    void SetAnchoredPosition(Vec2 p);
    void SetSize(Vec2 s);
    // The node's rectangle on the canvas in pixels, y up, origin lower left of the window, scale applied.
    Rect CanvasRect() const;
    // Product of the alpha of every UI group from the root down to this node.
    float EffectiveAlpha() const;
    // False when this node or an ancestor has a UI group with touches switched off.
    bool TouchesAllowed() const;

    // Components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        // The compositor asks every shown node each frame for kinds most nodes lack (a group, a button, a
        // scroll view): a kind found missing is remembered until a component is added.
        const int bit = ComponentKindBit<T>();
        const uint64_t mask = bit < 64 ? uint64_t{1} << bit : 0;
        if (absent_ & mask) return nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        absent_ |= mask;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Keeps this root node alive when another scene is loaded.
    void DontDestroyOnLoad() { keepOnLoad_ = true; }
    bool keptOnLoad() const { return keepOnLoad_; }

    std::weak_ptr<int> lifeToken() const { return life_; }

  private:
    friend class Scene;
    // A small number for each kind of component asked for, in the order first asked (64 and on: none).
    static int NextComponentKindBit();
    template <typename T>
    static int ComponentKindBit() {
        static const int bit = NextComponentKindBit();
        return bit;
    }
    void Attach(std::unique_ptr<Component> c);
    Rect CanvasRectAndScale(Vec2& scale) const;  // scale: WorldScale()
    // This node and its parents may hold something for the component walk again (see walkQuiet_).
    void NoteWalkable();

    Scene* scene_;
    std::string name_;
    bool ui_;
    uint64_t order_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool keepOnLoad_ = false;
    // Set by the component walk when nothing under this node needed a Start or an Update, so that the
    // next collection passes it by; cleared up the chain by whatever could change that (a child or a
    // component added, a node switched on or moved under it).
    bool walkQuiet_ = false;
    // Kinds of component GetComponent found missing here, by ComponentKindBit; cleared by Attach. Nodes
    // are only ever used from the main thread.
    mutable uint64_t absent_ = 0;
    Vec3 localPos_{};
    Vec2 localScale_{1, 1};
    UiRect rect_{};
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace plat
