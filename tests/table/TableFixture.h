#pragma once
// The real table, stock and board model built as the game builds them, in a headless runtime, with no
// play screen. Helpers lay out a chosen position (model and views agree), press and drag like a finger,
// and read what the player would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/TableScene.h"
#include "art/SoundSynth.h"
#include "engine/Compute.h"
#include "engine/Config.h"
#include "engine/GameData.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/TouchArea.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSource.h"
#include "play/AudioController.h"
#include "support/TestRuntime.h"
#include "table/Card.h"
#include "table/DrawCard.h"
#include "table/Table.h"

namespace table_test {

inline int C(int rank, int suit) {
    return rank * 4 + suit;
}

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::Log::SetEcho(false);
        plat::Random::Seed(11);
        GameData::MODEDRAW = GameData::eModeDraw::ThreeCard;
        Table::Result.clear();  // shared by every table; a test may end with a run still in flight
        t = std::make_unique<testing_support::TestRuntime>();
        refs = app::BuildTableScene(t->scene());
        t->Frames(1);
        Config::IsClickCard = true;
    }
    void TearDown() override {
        Config::IsClickCard = false;
        GameData::MODEDRAW = GameData::eModeDraw::ThreeCard;
        t.reset();
        plat::Log::SetEcho(true);
    }

    Table& table() { return *refs.table; }
    Compute& model() { return *refs.compute; }
    DrawCard& stock() { return *refs.stock; }
    Card& card(int v) { return *table().Cards[v]; }
    plat::Vec3 At(int v) { return card(v).node()->WorldPosition(); }
    float ScaleX(int v) { return card(v).node()->localScale().x; }
    bool Touchable(int v) { return card(v).m_Box->enabled(); }
    std::string Picture(int v) { return card(v).Background->picture()->name; }
    plat::Vec2 Base(int c) { return model().PosCollums[c]; }

    void Wait(double seconds) { t->Frames(static_cast<int>(std::lround(seconds * 60))); }
    void Frames(int n) { t->Frames(n); }

    // The first deal, landed and settled.
    void Deal() {
        table().InitTable();
        table().CHIABAI();
        Wait(2.5);
    }

    // A chosen position: places 0..10 and the waste as listed (`flip`: face-down count per tableau
    // column); every other card goes to the stock in ascending value, the highest on top.
    void LayOut(std::vector<std::vector<int>> places, std::vector<int> flip = {},
                std::vector<int> waste = {}) {
        table().InitTable();
        places.resize(GameData::TOTAL_COLLUM);
        flip.resize(GameData::NUMBER_COLLUM, 0);
        std::vector<bool> used(GameData::NUMBER_CARD, false);
        for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
            model().Collums[c] = places[c];
            for (int i = 0; i < static_cast<int>(places[c].size()); ++i) {
                const int v = places[c][i];
                used[v] = true;
                card(v).SetCollum(c);
                card(v).SetIndex(i);
                card(v).SetisFlip(c >= GameData::NUMBER_COLLUM || i >= flip[c]);
            }
        }
        for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) model().CardFlip[c] = flip[c];
        model().UpdateAllCollum();
        for (int v : waste) used[v] = true;
        std::vector<int> rest;
        for (int v = 0; v < GameData::NUMBER_CARD; ++v)
            if (!used[v]) rest.push_back(v);
        for (int k = 0; k < static_cast<int>(rest.size()); ++k) {
            Card& c = card(rest[k]);
            c.ResetCard();
            c.node()->SetWorldPosition({model().PositionOrigin, 0});
            c.SetIndex(k);
        }
        stock().InitCardDraw(rest);
        for (int k = 0; k < static_cast<int>(waste.size()); ++k) {
            Card& c = card(waste[k]);
            c.ResetCard();
            c.node()->SetWorldPosition({model().PositionDraw, 0});
            c.SetIndex(k);
            c.Open();
        }
        stock().ListCardDrawed = waste;
        for (Card* c : table().Cards) c->TurnInteractable(true);
        for (size_t k = 0; k + 1 < waste.size(); ++k) card(waste[k]).TurnInteractable(false);
        stock().SortListCardDraw(table().Cards);
        stock().EnableDraw(true);
        if (rest.empty()) stock().EndDraw();
        model().m_Undo.clear();
        table().HandleOndone();  // a position laid out is a deal that has landed
        Wait(0.3);
    }

    plat::Vec2 Screen(plat::Vec2 world) { return t->scene().camera().WorldToScreen(world); }
    // Where a finger finds the card: the strip near its top edge, which stays visible in a column.
    plat::Vec2 ScreenOf(int v) {
        const plat::Vec3 at = At(v);
        return Screen({at.x, at.y + GameData::CARD_HEIGHT / 2 - GameData::CARD_RATIO / 2});
    }

    // A finger tap on the card: down, `heldFrames` frames held still, up.
    void TapCard(int v, int heldFrames = 0) {
        const plat::Vec2 p = ScreenOf(v);
        t->Down(p.x, p.y);
        Frames(1 + heldFrames);
        t->Up(p.x, p.y);
        Frames(1);
    }
    void TapStock() {
        const plat::Vec2 p = Screen(model().PositionOrigin);
        t->Down(p.x, p.y);
        Frames(1);
        t->Up(p.x, p.y);
        Frames(1);
    }
    // Presses the card, drags it to the world point and holds it there for a frame.
    void PressAndDrag(int v, plat::Vec2 to) {
        const plat::Vec2 p = ScreenOf(v);
        t->Down(p.x, p.y);
        Frames(1);
        const plat::Vec2 q = Screen(to);
        t->Move(q.x, q.y);
        Frames(2);
    }
    void Release(plat::Vec2 to) {
        const plat::Vec2 q = Screen(to);
        t->Up(q.x, q.y);
        Frames(1);
    }

    // Sound: the real controller over the synthesised clips, recording.
    void WithSound() {
        clips = art::SynthesiseGameClips();
        plat::Node* n = t->scene().CreateNode("Audio");
        auto* source = n->AddComponent<plat::SoundSource>();
        std::vector<const plat::AudioClip*> ptrs;
        for (auto& c : clips) ptrs.push_back(&c);
        n->AddComponent<AudioController>(source, ptrs);
        plat::AudioOutput::Get().TakeRecorded();
    }
    int SoundCount(const std::string& clip) {
        int n = 0;
        for (auto& r : plat::AudioOutput::Get().TakeRecorded())
            if (r.clip == clip) ++n;
        return n;
    }

    std::unique_ptr<testing_support::TestRuntime> t;
    app::TableScene refs;
    std::vector<plat::AudioClip> clips;
};

inline void ExpectAt(plat::Vec3 got, plat::Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

}  // namespace table_test
