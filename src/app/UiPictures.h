#pragma once
// The interface's pictures are drawn for a unit: pixels to the design pixel of a 540-wide screen. When the
// window takes another width they are drawn again for the new unit, in place: the same picture object
// gets its new pixels, so every node and every controller holding it shows them, and nothing drawn for
// the old size stays alive.
#include <cstdint>
#include <functional>
#include <string>

#include "art/Slices.h"
#include "platform/Component.h"
#include "platform/render/Picture.h"

namespace plat {
class Node;
class Scene;
}  // namespace plat

namespace app {

using DrawAtUnit = std::function<plat::Image(float u)>;
using SlicesAtUnit = std::function<art::Slices(float u)>;

// Pixels for `design` design pixels at `u` pixels to the design pixel, at least one.
int Px(float design, float u);

// A picture drawn now for `u`, and again whenever the scene's interface takes a new unit.
plat::PictureRef UnitPicture(plat::Scene& scene, std::string name, float u, DrawAtUnit draw);
// The same drawn only when first shown (see plat::MakeLazyPicture).
plat::PictureRef LazyUnitPicture(plat::Scene& scene, std::string name, float u, DrawAtUnit draw);

// Every live picture of the scene forgets its pixels and is drawn for `u` when next shown: what is on
// screen is drawn by the next frame, what is hidden costs nothing until it shows. A picture drawn now
// becomes one drawn on demand.
void RedrawUnitPictures(const plat::Scene& scene, float u);
// The pictures of the scene still alive (for tests).
size_t LiveUnitPictures(const plat::Scene& scene);

// Keeps a sliced picture's pieces (the children "Left", "Middle" and "Right" made by UiKit::AddSlices)
// drawn for the unit: Redraw draws them for a new one and places the pieces by their new pixels.
class UnitSlices : public plat::Component {
  public:
    UnitSlices(std::string pictureName, SlicesAtUnit draw)
        : name_(std::move(pictureName)), draw_(std::move(draw)) {}
    ~UnitSlices() override;
    // Sets the pieces on the node, making them the first time.
    void Redraw(float u);
    // Makes the pieces now, empty, and has their pixels drawn on a worker while the scene draws slices
    // beside (DrawSlicesBeside); a Redraw asked for meanwhile wins over it. A plain Redraw otherwise.
    void RedrawBeside(float u);

  private:
    friend struct SlicesBeside;
    void MakePieces();
    void Place(art::Slices pieces);
    std::string name_;
    SlicesAtUnit draw_;
    uint64_t asked_ = 0;  // draws asked for: one from beside that is not the last is dropped
};

// While the window builds its screens a pass at a time, drawing the panels and buttons' pieces is most
// of the work: with this on, UiKit::AddSlices has them drawn on worker threads while the next passes run
// (StartSlicesBeside after each pass hands over what it asked for), and PlaceSlicesBeside, before the
// screens first show, waits for what is left and puts the pixels in. Off where there are no threads.
void DrawSlicesBeside(const plat::Scene& scene, bool on);
void StartSlicesBeside(const plat::Scene& scene);
void PlaceSlicesBeside(const plat::Scene& scene);
// Hands over what is queued and says whether every piece asked for beside is drawn (true when none is
// drawn beside), so the build can wait a pass at a time instead of blocking one pass on the workers.
bool SlicesBesideDrawn(const plat::Scene& scene);

}  // namespace app
