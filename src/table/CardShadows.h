#pragma once
// Gives every card view a soft drop shadow (a child picture just behind the card) and keeps each one
// showing only what can show: a card lying exactly under another casts none, a card partly covered by
// the next one of a column or of the waste fan keeps only the strip of shadow beside its visible part,
// so stacked cards never build up a dark smear. A lifted card (dragged, in front of everything) casts a
// larger shadow further off. Decided from where the cards are each frame, whatever moved them.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Picture.h"

namespace plat {
class Node;
}
namespace art {
class ShadowCutter;
}

class CardShadows : public plat::Component {
  public:
    ~CardShadows() override;
    void Start() override;
    void Update() override;
    // Starts drawing the shadows for cards of this many pixels beside the main thread, while the scene is
    // built: the frame the cards are first laid out then has them ready.
    void DrawBeside(int cardW, int cardH);

    // What a card's shadow shows: nothing, or its shadow less what the shadow of the card lying `h`
    // pixels lower (a column) or `w` pixels to the right (the waste fan) already darkens (-1: no such
    // card), resting or lifted.
    struct Shape {
        bool shown = false;
        bool lifted = false;
        int w = -1, h = -1;
        bool operator==(const Shape&) const = default;
    };
    Shape ShapeOf(int value) const { return shapes_[value]; }
    plat::Node* ShadowOf(int value) const { return nodes_[value]; }

  private:
    bool Attach();
    void Prepare(int cardW, int cardH);
    void Show(int value, const Shape& shape);
    void Hide(plat::Node* shadow);
    plat::PictureRef Picture(const Shape& shape);
    // A cut picture nothing else holds any more gives its pixel buffer to the next cut.
    void Recycle(plat::PictureRef picture);

    plat::Node* nodes_[52] = {};
    Shape shapes_[52];
    int cardW_ = 0, cardH_ = 0;  // card picture size the shadows are drawn for
    struct Drawn {
        plat::PictureRef whole;  // shown as it is by every card nothing lies on
        int cardX = 0, cardY = 0;
        std::shared_ptr<const art::ShadowCutter> cutter;  // cuts of it
    };
    struct Pair {
        Drawn resting, lifted;
    };
    static Pair Draw(int cardW, int cardH);
    Drawn resting_, lifted_;
    std::future<Pair> beside_;
    std::optional<Pair> besideTaken_;  // what beside_ gave, until the cards show their size
    int besideW_ = 0, besideH_ = 0;
    // Cut shadows by shape, with the update they were last asked for: the one longest unused goes first.
    struct Cut {
        plat::PictureRef picture;
        uint64_t used = 0;
    };
    std::map<std::tuple<bool, int, int>, Cut> cut_;
    // Buffers of cut pictures let go of, for the next cuts: a card sliding along a column or the waste
    // fan needs a new shape every frame. Kept only while cards move.
    std::vector<plat::Image::Pixels> spare_;
    uint64_t uses_ = 0;
    uint64_t settle_ = 0;  // a frame wait that keeps frames coming until the shadows have caught up
    int framesToSettle_ = 0;
    uint64_t lastSignature_ = 0;  // of the card positions last seen
    uint64_t shapesFor_ = 0;      // the signature the shapes were last worked out for
    bool shapesValid_ = false;    // false until then, and again once the pictures are drawn anew
};
