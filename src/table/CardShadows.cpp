#include "table/CardShadows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "art/ShadowArt.h"
#include "engine/GameData.h"
#include "platform/Async.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Timers.h"
#include "table/Card.h"
#include "table/Table.h"

namespace {
constexpr int kCards = GameData::NUMBER_CARD;
constexpr float kBehind = 0.005f;  // in front of the next card down, behind the card itself
constexpr float kSame = 0.005f;    // world units (half a pixel): two cards lie at the same spot
// A card lifted for a drag lies at -DEPT and below.
constexpr float kLiftedZ = -GameData::DEPT + 0.5f;
constexpr size_t kKeptCuts = 16;
constexpr size_t kSpareBuffers = 4;

uint64_t Mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 0x100000001b3ull;
}
}  // namespace

bool CardShadows::Attach() {
    Table* table = Table::m_Instance;
    if (!table) return false;
    for (int v = 0; v < kCards; ++v)
        if (!table->Cards[v] || !table->Cards[v]->node()) return false;
    for (int v = 0; v < kCards; ++v) {
        nodes_[v] = table->Cards[v]->node()->CreateChild("Shadow");
        nodes_[v]->AddComponent<plat::Sprite>();
        nodes_[v]->SetActive(false);
    }
    return true;
}

CardShadows::Pair CardShadows::Draw(int cardW, int cardH) {
    auto drawn = [&](const art::ShadowLook& look, const char* name) {
        art::CardShadow s = art::DrawCardShadow(cardW, cardH, look);
        const float w = s.image.width / static_cast<float>(cardW),
                    h = s.image.height / static_cast<float>(cardW);
        auto cutter = std::make_shared<const art::ShadowCutter>(s.image);
        return Drawn{plat::MakePicture(name, std::move(s.image), w, h), s.cardX, s.cardY, std::move(cutter)};
    };
    return {drawn(art::kRestingShadow, "shadow"), drawn(art::kLiftedShadow, "shadowLifted")};
}

void CardShadows::DrawBeside(int cardW, int cardH) {
    if (cardW <= 0 || cardH <= 0 || beside_.valid()) return;
    besideW_ = cardW;
    besideH_ = cardH;
    beside_ = std::async(plat::kBeside, [cardW, cardH] { return Draw(cardW, cardH); });
}

void CardShadows::Start() {
    // Taking the shadows drawn beside joins their thread: done here, in the main scene's start-ups, when
    // they are ready, rather than in the frame the first deal lays out the cards.
    if (beside_.valid() && beside_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        besideTaken_ = beside_.get();
}

void CardShadows::Prepare(int cardW, int cardH) {
    if (cardW == cardW_ && cardH == cardH_) return;
    cardW_ = cardW;
    cardH_ = cardH;
    Pair p;
    if (beside_.valid() || besideTaken_) {
        // Drawn beside for the size the cards were going to have; taken only if they have it.
        p = besideTaken_ ? std::move(*besideTaken_) : beside_.get();
        besideTaken_.reset();
        if (besideW_ != cardW || besideH_ != cardH) p = Draw(cardW, cardH);
    } else {
        p = Draw(cardW, cardH);
    }
    resting_ = std::move(p.resting);
    lifted_ = std::move(p.lifted);
    cut_.clear();
    spare_.clear();
    shapesValid_ = false;
    for (int v = 0; v < kCards; ++v) {  // shown again with the new pictures
        shapes_[v] = {};
        nodes_[v]->SetActive(false);
    }
}

plat::PictureRef CardShadows::Picture(const Shape& shape) {
    const Drawn& d = shape.lifted ? lifted_ : resting_;
    if (shape.w < 0 && shape.h < 0) return d.whole;
    ++uses_;
    auto key = std::make_tuple(shape.lifted, shape.w, shape.h);
    if (auto it = cut_.find(key); it != cut_.end()) {
        it->second.used = uses_;
        return it->second.picture;
    }
    // A card passing straight over a column meets it at every distance: keep the cache small (shown
    // pictures stay alive with their sprites), letting go of the shape unused longest, so the few shapes
    // a table shows are never cut twice.
    if (cut_.size() >= kKeptCuts) {
        auto oldest = std::min_element(cut_.begin(), cut_.end(), [](const auto& a, const auto& b) {
            return a.second.used < b.second.used;
        });
        plat::PictureRef gone = std::move(oldest->second.picture);
        cut_.erase(oldest);
        Recycle(std::move(gone));
    }
    plat::Image img;
    if (!spare_.empty()) {
        img.pixels = std::move(spare_.back());
        spare_.pop_back();
    }
    // Room for any cut of this shadow, so that the buffer serves every later cut as well.
    img.pixels.reserve(d.whole->image.pixels.size());
    d.cutter->Cut(shape.h, shape.w, img);
    // A buffer much larger than its cut would hold memory for nothing while the cut is kept.
    if (img.pixels.capacity() > 2 * img.pixels.size()) {
        plat::Image::Pixels exact(img.pixels.begin(), img.pixels.end());
        std::swap(exact, img.pixels);
        if (spare_.size() < kSpareBuffers) spare_.push_back(std::move(exact));
    }
    const float px = static_cast<float>(cardW_);
    const float w = img.width / px, h = img.height / px;
    auto pic = plat::MakePicture(shape.lifted ? "shadowLifted" : "shadow", std::move(img), w, h);
    cut_[key] = {pic, uses_};
    return pic;
}

void CardShadows::Recycle(plat::PictureRef picture) {
    if (!picture || picture.use_count() != 1 || spare_.size() >= kSpareBuffers) return;
    if (picture == resting_.whole || picture == lifted_.whole) return;
    spare_.push_back(std::move(picture->image.pixels));
}

void CardShadows::Hide(plat::Node* n) {
    // A hidden shadow lets go of its cut: the cards piled on the foundations kept one each, some 40 cuts
    // of 85 KB at 1080x1920 held for nothing once the game is won.
    n->SetActive(false);
    plat::Sprite* sprite = n->GetComponent<plat::Sprite>();
    plat::PictureRef before = sprite->picture();
    if (!before || before == resting_.whole || before == lifted_.whole) return;
    sprite->SetPicture(nullptr);
    Recycle(std::move(before));
}

void CardShadows::Show(int value, const Shape& shape) {
    if (shape == shapes_[value]) return;
    shapes_[value] = shape;
    plat::Node* n = nodes_[value];
    if (!shape.shown) {
        Hide(n);
        return;
    }
    const plat::PictureRef pic = Picture(shape);
    if (pic->image.Empty()) {  // nothing of it shows
        Hide(n);
        return;
    }
    const Drawn& d = shape.lifted ? lifted_ : resting_;
    // The picture is drawn centred on its node: move the node so that the card's corner falls on the
    // card's own corner (local units: one card width per cardW_ pixels, y up).
    const float px = static_cast<float>(cardW_);
    const float cx = pic->image.width / 2.f - d.cardX - cardW_ / 2.f;
    const float cy = pic->image.height / 2.f - d.cardY - cardH_ / 2.f;
    n->SetLocalPosition({cx / px, -cy / px, kBehind});
    plat::Sprite* sprite = n->GetComponent<plat::Sprite>();
    plat::PictureRef before = sprite->picture();
    sprite->SetPicture(pic);
    n->SetActive(true);
    Recycle(std::move(before));
}

void CardShadows::Update() {
    Table* table = Table::m_Instance;
    if (!table) return;
    if (!nodes_[0] && !Attach()) return;
    const plat::Sprite* face = table->Cards[0]->Background;
    if (!face || !face->picture() || face->picture()->image.Empty()) return;
    Prepare(face->picture()->image.width, face->picture()->image.height);
    if (!resting_.whole || !lifted_.whole || resting_.whole->image.Empty() || lifted_.whole->image.Empty())
        return;

    struct At {
        float x, y, z;
        bool whole;  // at its full width (not half-way through a turn)
    };
    At at[kCards];
    uint64_t signature = 0xcbf29ce484222325ull;
    for (int v = 0; v < kCards; ++v) {
        plat::Node* n = table->Cards[v]->node();
        const plat::Vec3 p = n->WorldPosition();
        const float sx = n->WorldScale().x;
        at[v] = {p.x, p.y, p.z, std::fabs(sx) >= GameData::CARD_SCALE * 0.98f};
        signature = Mix(Mix(Mix(Mix(Mix(signature, p.x), p.y), p.z), sx), n->activeInHierarchy() ? 1.f : 0.f);
    }
    const float artPerWorld = cardW_ / GameData::CARD_WIDTH;  // shadow picture pixels per world unit
    const float cw = GameData::CARD_WIDTH, ch = GameData::CARD_HEIGHT;

    // The shapes follow from the cards' places alone: while none moves (most frames), they stand.
    const bool reshape = !shapesValid_ || signature != shapesFor_;
    shapesFor_ = signature;
    shapesValid_ = true;
    if (!reshape) spare_.clear();  // at rest: no cut is coming
    for (int a = 0; a < kCards && reshape; ++a) {
        Shape s;
        s.shown = table->Cards[a]->node()->activeInHierarchy();
        s.lifted = at[a].z <= kLiftedZ;
        float downBy = 1e9f, rightBy = 1e9f;
        for (int b = 0; b < kCards && s.shown; ++b) {
            if (b == a || !at[b].whole || at[b].z >= at[a].z) continue;  // only cards in front cover
            const float dx = at[b].x - at[a].x, dy = at[a].y - at[b].y;
            const bool sameX = std::fabs(dx) < kSame, sameY = std::fabs(dy) < kSame;
            if (sameX && sameY)
                s.shown = false;  // wholly covered
            else if (sameX && dy > 0 && dy < ch)
                downBy = std::min(downBy, dy);  // the next card of a column
            else if (sameY && dx > 0 && dx < cw)
                rightBy = std::min(rightBy, dx);  // the next card of the waste fan
        }
        // Where the covering card's own shadow lies, this one adds only what that one lacks.
        if (downBy < 1e8f) s.h = std::max(1, static_cast<int>(std::lround(downBy * artPerWorld)));
        if (rightBy < 1e8f) s.w = std::max(1, static_cast<int>(std::lround(rightBy * artPerWorld)));
        Show(a, s);
    }

    // Tweens move cards after this update: while anything moves, keep frames coming so that the frame
    // after the last move puts the shadows right.
    if (signature != lastSignature_) {
        lastSignature_ = signature;
        framesToSettle_ = 2;
        if (!plat::Timers::Get().IsRunning(settle_))
            settle_ = plat::Timers::Get()
                          .StartSequence(this)
                          .WaitWhile([this] { return framesToSettle_ > 0; })
                          .id();
    } else if (framesToSettle_ > 0) {
        --framesToSettle_;
    }
}

CardShadows::~CardShadows() {
    plat::Timers::Get().CancelOwned(this);
    if (beside_.valid()) beside_.wait();
}
