#include "app/GameArea.h"

#include "art/ArtSheet.h"
#include "art/CardArt.h"
#include "platform/Sprite.h"

namespace app {

// Until the table exists the main scene shows the felt with the art sheet on it.
void RegisterScenes(plat::Runtime& rt, const GameOptions& options) {
    rt.RegisterScene(kMainScene, [](plat::Runtime& r) {
        plat::Scene& s = r.scene();
        const int w = s.screenWidth(), h = s.screenHeight();
        auto* felt = s.CreateNode("Felt");
        felt->SetWorldPosition({0, 0, 100});
        felt->AddComponent<plat::Sprite>(plat::MakePicture("felt", art::Felt(w, h), w / 100.f, h / 100.f));
        plat::Image sheet = art::BuildArtSheet(w, h);
        const float scale = std::min(1.f, std::min(w * 0.96f / sheet.width, h * 0.96f / sheet.height));
        const float sw = sheet.width * scale / 100.f, sh = sheet.height * scale / 100.f;
        auto* node = s.CreateNode("ArtSheet");
        node->SetWorldPosition({0, 0, 0});
        node->AddComponent<plat::Sprite>(plat::MakePicture("artSheet", std::move(sheet), sw, sh));
    });
}

}  // namespace app
