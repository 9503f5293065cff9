// The per-frame walk of component hooks when a hook changes the tree under it: a component whose node went,
// was switched off or was moved under a switched-off node in this frame does not run; one added in this
// frame starts in the next; the rest run in tree order, every frame. And a node's answer to which
// component of a kind it holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

struct Hook : plat::Component {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onUpdate;
    Hook(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Start() override { log->push_back(name + " start"); }
    void Update() override {
        log->push_back(name);
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST(SceneWalk, AHookChangingTheTreeStopsOnlyWhatItTookAwayThisFrame) {
    struct Case {
        const char* what;
        std::function<void(plat::Scene&)> change;  // run by the first hook's first update
        std::vector<std::string> firstFrame, secondFrame;
    };
    const std::vector<Case> cases{
        {"nothing", [](plat::Scene&) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"switches the next one's parent off",
         [](plat::Scene& s) { s.worldRoot()->Find("P")->SetActive(false); },
         {"a", "c"},
         {"a", "c"}},
        {"moves the next one under a switched-off node",
         [](plat::Scene& s) { s.worldRoot()->Find("P/B")->SetParent(s.worldRoot()->Find("Off")); },
         {"a", "c"},
         {"a", "c"}},
        {"adds a node",
         [](plat::Scene& s) { s.CreateNode("D")->AddComponent<Hook>("d", nullptr); },
         {"a", "b", "c"},
         {"d start", "a", "b", "c", "d"}},
        {"clears the scene", [](plat::Scene& s) { s.ClearForLoad(); }, {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Scene scene(540, 960);
        std::vector<std::string> log;
        Hook* a = scene.CreateNode("A")->AddComponent<Hook>("a", &log);
        scene.CreateNode("P")->CreateChild("B")->AddComponent<Hook>("b", &log);
        scene.CreateNode("C")->AddComponent<Hook>("c", &log);
        scene.CreateNode("Off")->SetActive(false);
        scene.UpdateComponents();  // every hook started
        log.clear();
        a->onUpdate = [&] {
            c.change(scene);
            if (plat::Node* d = scene.worldRoot()->Find("D")) d->GetComponent<Hook>()->log = &log;
        };
        scene.UpdateComponents();
        EXPECT_EQ(log, c.firstFrame);
        log.clear();
        scene.UpdateComponents();
        EXPECT_EQ(log, c.secondFrame);
    }
}

// The walk keeps its list from frame to frame while nothing changes what it meets: every change made
// between frames shows in the next one.
TEST(SceneWalk, AChangeBetweenFramesShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(plat::Scene&, std::vector<std::string>*)> change;
        std::vector<std::string> next;
    };
    const std::vector<Case> cases{
        {"nothing", [](plat::Scene&, auto) {}, {"a", "b", "c"}},
        {"switches a node on",
         [](plat::Scene& s, auto) { s.worldRoot()->Find("Off")->SetActive(true); },
         {"e start", "a", "b", "c", "e"}},
        {"switches a node off",
         [](plat::Scene& s, auto) { s.worldRoot()->Find("P")->SetActive(false); },
         {"a", "c"}},
        {"moves a node under a switched-off one",
         [](plat::Scene& s, auto) { s.worldRoot()->Find("P/B")->SetParent(s.worldRoot()->Find("Off")); },
         {"a", "c"}},
        {"adds a component to a node",
         [](plat::Scene& s, std::vector<std::string>* log) {
             s.worldRoot()->Find("A")->AddComponent<Hook>("a2", log);
         },
         {"a2 start", "a", "a2", "b", "c"}},
        {"adds a node",
         [](plat::Scene& s, std::vector<std::string>* log) {
             s.CreateNode("D")->AddComponent<Hook>("d", log);
         },
         {"d start", "a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Scene scene(540, 960);
        std::vector<std::string> log;
        scene.CreateNode("A")->AddComponent<Hook>("a", &log);
        scene.CreateNode("P")->CreateChild("B")->AddComponent<Hook>("b", &log);
        scene.CreateNode("C")->AddComponent<Hook>("c", &log);
        plat::Node* off = scene.CreateNode("Off");
        off->AddComponent<Hook>("e", &log);
        off->SetActive(false);
        scene.UpdateComponents();
        scene.UpdateComponents();
        log.clear();
        c.change(scene, &log);
        scene.UpdateComponents();
        EXPECT_EQ(log, c.next);
    }
}

// A part of the tree where nothing needs a Start or an Update is passed by once started; anything that
// brings such a need into it, however deep, shows in the next frame.
TEST(SceneWalk, WhatComesIntoAStillPartOfTheTreeRunsInTheNextFrame) {
    struct Still : plat::Component {
        int* starts;
        explicit Still(int* s) : starts(s) {}
        void Start() override { ++*starts; }
    };
    struct Case {
        const char* what;
        std::function<void(plat::Scene&, std::vector<std::string>*)> change;
        std::vector<std::string> next;
    };
    const std::vector<Case> cases{
        {"nothing", [](plat::Scene&, auto) {}, {"a"}},
        {"adds a component deep in it",
         [](plat::Scene& s, std::vector<std::string>* log) {
             s.worldRoot()->Find("S/T/U")->AddComponent<Hook>("u", log);
         },
         {"u start", "a", "u"}},
        {"adds a node deep in it",
         [](plat::Scene& s, std::vector<std::string>* log) {
             s.worldRoot()->Find("S/T")->CreateChild("V")->AddComponent<Hook>("v", log);
         },
         {"v start", "a", "v"}},
        {"switches on a node in it",
         [](plat::Scene& s, auto) { s.worldRoot()->Find("S/T/Off")->SetActive(true); },
         {"off start", "a", "off"}},
        {"moves a node into it",
         [](plat::Scene& s, auto) { s.worldRoot()->Find("Away/M")->SetParent(s.worldRoot()->Find("S/T")); },
         {"m start", "a", "m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Scene scene(540, 960);
        std::vector<std::string> log;
        int starts = 0;
        scene.CreateNode("A")->AddComponent<Hook>("a", &log);
        plat::Node* t = scene.CreateNode("S")->CreateChild("T");
        for (int i = 0; i < 3; ++i) t->CreateChild("U" + std::to_string(i))->AddComponent<Still>(&starts);
        t->CreateChild("U")->AddComponent<Still>(&starts);
        plat::Node* off = t->CreateChild("Off");
        off->AddComponent<Hook>("off", &log);
        off->SetActive(false);
        plat::Node* away = scene.CreateNode("Away");
        away->CreateChild("M")->AddComponent<Hook>("m", &log);
        away->SetActive(false);
        for (int i = 0; i < 3; ++i) scene.UpdateComponents();
        EXPECT_EQ(starts, 4);
        // A change elsewhere has the walk collect again, passing the still part by.
        scene.CreateNode("Other");
        scene.UpdateComponents();
        log.clear();
        c.change(scene, &log);
        scene.UpdateComponents();
        EXPECT_EQ(log, c.next);
        EXPECT_EQ(starts, 4);
    }
}

}  // namespace

// A node remembers the kinds of component it was asked for and lacked: one added later, directly, by
// another component's Awake or as a kind derived from the one asked for, is found at once.
TEST(NodeComponents, AKindFoundMissingIsFoundOnceAdded) {
    struct Base : plat::Component {};
    struct Derived : Base {};
    struct Other : plat::Component {};
    struct AddsDerived : plat::Component {
        void Awake() override { node()->AddComponent<Derived>(); }
    };
    struct Case {
        const char* what;
        std::function<void(plat::Node&)> add;
        bool base, derived, other;  // found after the addition
    };
    const std::vector<Case> cases{
        {"nothing added", [](plat::Node&) {}, false, false, false},
        {"the base kind", [](plat::Node& n) { n.AddComponent<Base>(); }, true, false, false},
        {"a derived kind", [](plat::Node& n) { n.AddComponent<Derived>(); }, true, true, false},
        {"by another's Awake", [](plat::Node& n) { n.AddComponent<AddsDerived>(); }, true, true, false},
        {"another kind", [](plat::Node& n) { n.AddComponent<Other>(); }, false, false, true},
    };
    for (const Case& c : cases) {
        plat::Scene scene(100, 100);
        plat::Node* n = scene.CreateNode("N");
        for (int i = 0; i < 2; ++i) {  // asked twice: the second answer comes from what was remembered
            EXPECT_EQ(n->GetComponent<Base>(), nullptr) << c.what;
            EXPECT_EQ(n->GetComponent<Derived>(), nullptr) << c.what;
            EXPECT_EQ(n->GetComponent<Other>(), nullptr) << c.what;
        }
        c.add(*n);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(n->GetComponent<Base>() != nullptr, c.base) << c.what;
            EXPECT_EQ(n->GetComponent<Derived>() != nullptr, c.derived) << c.what;
            EXPECT_EQ(n->GetComponent<Other>() != nullptr, c.other) << c.what;
        }
        if (c.derived) {
            EXPECT_EQ(n->GetComponent<Base>(), n->GetComponent<Derived>()) << c.what;
        }
    }
}
