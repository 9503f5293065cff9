#include "app/TableScene.h"

#include <future>
#include <string>

#include "art/CardArt.h"
#include "engine/Compute.h"
#include "platform/Async.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/TouchArea.h"
#include "play/DealSave.h"
#include "table/Card.h"
#include "table/DrawCard.h"
#include "table/GameControl.h"
#include "table/Table.h"
#include "table/UIManage.h"

namespace app {
namespace {
constexpr float kCardWorldWidth = 1.0f;  // at scale 1; the screen set-up scales it with the window
constexpr float kCardWorldHeight = 1.4f;
constexpr float kFeltDepth = 100.0f;
constexpr float kBorderDepth = -0.0005f;  // just in front of the card it marks
constexpr float kCardTemplateScale = 1.0f;

plat::PictureRef CardPicture(std::string name, plat::Image image) {
    return plat::MakePicture(std::move(name), std::move(image), kCardWorldWidth, kCardWorldHeight);
}

plat::Node* AddBorder(plat::Node* owner, const plat::PictureRef& picture) {
    plat::Node* border = owner->CreateChild("Border");
    border->AddComponent<plat::Sprite>(picture);
    border->SetLocalPosition({0, 0, kBorderDepth});
    border->SetActive(false);
    return border;
}
}  // namespace

TableArt DrawTableArt(int screenWidth, int screenHeight) {
    // The felt is as much work as all the cards on a large screen: it is drawn beside them. Packed, a
    // byte a pixel: it is the largest picture the game holds.
    auto felt = std::async(plat::kBeside, art::PackedFelt, screenWidth, screenHeight);
    art::CardArt cards = art::DrawCardArt(screenWidth / 8);
    return {std::move(cards), felt.get()};
}

TableScene BuildTableScene(plat::Scene& scene) {
    return BuildTableScene(scene, DrawTableArt(scene.screenWidth(), scene.screenHeight()));
}

TablePictures MakeTablePictures(TableArt art, int screenWidth, int screenHeight) {
    TablePictures out;
    art::CardArt& cardArt = art.cards;
    const int px = cardArt.cardPx > 0 ? cardArt.cardPx : 1;
    for (int v = 0; v < art::kFaceCount; ++v)
        out.faces.push_back(CardPicture("face" + std::to_string(v), std::move(cardArt.faces[v])));
    for (int b = 0; b < art::kBackCount; ++b)
        out.backs.push_back(CardPicture("back" + std::to_string(b), std::move(cardArt.backs[b])));
    out.emptyStock = CardPicture("emptyStock", std::move(cardArt.emptyStock));
    out.slot = CardPicture("slotFrame", std::move(cardArt.slotFrame));
    out.hint = plat::MakePicture("hintBorder", std::move(cardArt.hintBorder),
                                 static_cast<float>(cardArt.hintWidthPx) / px,
                                 static_cast<float>(cardArt.hintHeightPx) / px);
    out.felt = plat::MakePicture("felt", std::move(art.felt), screenWidth / 100.f, screenHeight / 100.f);
    return out;
}

void SetTableTemplates(plat::Scene& scene, Table& table, const TablePictures& pictures) {
    table.m_CardTemplate.build = [&scene, faces = pictures.faces, backs = pictures.backs,
                                  hint = pictures.hint](plat::Node* parent) {
        plat::Node* n = scene.CreateNode("Card", parent);
        n->AddComponent<plat::Sprite>(backs[0]);
        n->AddComponent<plat::TouchArea>(plat::Vec2{kCardWorldWidth, kCardWorldHeight});
        plat::Node* border = AddBorder(n, hint);
        Card* card = n->AddComponent<Card>();
        card->m_SpriteCard = faces;
        card->CardBacks = backs;
        card->m_Border = border;
        return n;
    };
    table.m_BG.build = [&scene, slot = pictures.slot](plat::Node* parent) {
        plat::Node* n = scene.CreateNode("Slot", parent);
        n->AddComponent<plat::Sprite>(slot);
        return n;
    };
}

TableScene BuildTableScene(plat::Scene& scene, TableArt art) {
    TableScene out;
    TablePictures pictures = MakeTablePictures(std::move(art), scene.screenWidth(), scene.screenHeight());
    out.faces = pictures.faces;
    out.backs = pictures.backs;
    const plat::PictureRef emptyStock = pictures.emptyStock, hint = pictures.hint;

    plat::Node* felt = scene.CreateNode("Felt");
    felt->SetWorldPosition({0, 0, kFeltDepth});
    out.felt = felt->AddComponent<plat::Sprite>(pictures.felt);

    // A card picture that is never drawn: the screen set-up measures the card size on it.
    plat::Node* measure = scene.CreateNode("CardMeasure");
    measure->SetActive(false);
    plat::Sprite* cardSprite = measure->AddComponent<plat::Sprite>(out.faces[0]);

    plat::Node* control = scene.CreateNode("GameControl");
    out.gameControl =
        control->AddComponent<GameControl>(cardSprite, kCardTemplateScale, &scene.camera(), out.felt);

    out.compute = scene.CreateNode("Compute")->AddComponent<Compute>();

    plat::Node* tableNode = scene.CreateNode("Table");
    out.table = tableNode->AddComponent<Table>();
    // Keeps the deal in progress in the store and brings it back at the next start.
    scene.CreateNode("DealSave")->AddComponent<DealSave>();
    SetTableTemplates(scene, *out.table, pictures);

    plat::Node* stockNode = scene.CreateNode("Stock", tableNode);
    stockNode->AddComponent<plat::Sprite>(out.backs[0]);
    stockNode->AddComponent<plat::TouchArea>(plat::Vec2{kCardWorldWidth, kCardWorldHeight});
    plat::Node* stockBorder = AddBorder(stockNode, hint);
    out.stock = stockNode->AddComponent<DrawCard>();
    out.stock->m_Background = {out.backs[0], emptyStock};
    out.stock->CardBacks = out.backs;
    out.stock->m_Border = stockBorder;
    out.table->m_CardDraw = out.stock;

    out.uiManage = scene.CreateNode("UIManage")->AddComponent<UIManage>();
    return out;
}

}  // namespace app
