/*
 * Exercises the process-wide event bus: adding listeners under integer, enum or text keys,
 * dispatching with or without a payload, and removing one listener or a whole key. A listener is
 * recognised by an identity derived from its receiver and method, or given outright for a plain
 * callable, and that identity decides what counts as a duplicate and what a removal matches.
 * Because the bus outlives each test, the fixture clears the keys used once a test body ends.
 */
#include "game/flow/EventDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace {

using ::testing::ElementsAre;

// Counts calls per method, so a test can tell which of several listeners on one object ran.
struct Receiver {
    int calls = 0;
    int others = 0;
    std::vector<int> payloads;

    void OnEvent() { ++calls; }
    void OnOther() { ++others; }
    void OnPayload(const EventPayload& payload) {
        // An empty payload is recorded as -1, which keeps its place in the sequence. A payload
        // holding anything but an int would make any_cast throw.
        payloads.push_back(payload.has_value() ? std::any_cast<int>(payload) : -1);
    }
};

struct Base {
    virtual ~Base() = default;
    int hits = 0;
    void Hit() { ++hits; }
};
struct Filler {
    virtual ~Filler() = default;
    int padding = 0;
};
// The Base part does not sit at the start of the object.
struct Derived : Filler, Base {};

// Listens while its object is active, as the game's scene objects do.
class ThemeEntry : public engine::Component {
  public:
    // Shared by all instances and kept between tests, so a test sets it to 0 before counting.
    static inline int calls = 0;
    void SetSpriteButton() { ++calls; }

  protected:
    void OnActivate() override {
        EventDispatcher::Instance().AddListener(EventKey::UPDATE_THEME, this,
                                                &ThemeEntry::SetSpriteButton);
    }
    // Must name the same key, receiver and method as OnActivate, since the removal finds the
    // listener by that identity.
    void OnDeactivate() override {
        EventDispatcher::Instance().RemoveListener(EventKey::UPDATE_THEME, this,
                                                   &ThemeEntry::SetSpriteButton);
    }
};

class EventDispatcherTest : public ::testing::Test {
  protected:
    // Runs after the test body has returned, when its local receivers are already destroyed.
    // Removing by key drops their listeners without calling them.
    void TearDown() override { ClearKeys(); }

    // A test that registers under a new key has to add it here, or its listener stays on the bus
    // for the following tests. The integer and text keys are listed apart because they are stored
    // apart.
    void ClearKeys() {
        for (EventKey key : {EventKey::UPDATE_THEME, EventKey::LOAD_EGG_SHOOT,
                             EventKey::MANAGER_INIT, EventKey::OPEN_BGR_TAB})
            bus.RemoveListener(key);
        for (int32_t key : {999, 1000}) bus.RemoveListener(key);
        for (const char* key : {"23", "missing", "emptied"}) bus.RemoveListener(key);
    }

    EventDispatcher& bus = EventDispatcher::Instance();
};

TEST_F(EventDispatcherTest, IsOneProcessWideInstance) {
    EXPECT_EQ(&EventDispatcher::Instance(), &bus);
    EXPECT_TRUE(bus.Initialized());
}

TEST_F(EventDispatcherTest, TwoListenersBothRunAndRemovingOneKeepsTheOther) {
    Receiver a, b;
    bus.AddListener(EventKey::UPDATE_THEME, &a, &Receiver::OnEvent);
    bus.AddListener(EventKey::UPDATE_THEME, &b, &Receiver::OnEvent);
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);

    // A freshly built Listener is enough to remove the one added above: equal receiver and method
    // give an equal identity, so no handle has to be kept.
    bus.RemoveListener(EventKey::UPDATE_THEME, Listener(&a, &Receiver::OnEvent));
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
}

TEST_F(EventDispatcherTest, SameListenerAddedTwiceIsStoredOnce) {
    Receiver a;
    bus.AddListener(EventKey::UPDATE_THEME, Listener(&a, &Receiver::OnEvent));
    bus.AddListener(EventKey::UPDATE_THEME, Listener(&a, &Receiver::OnEvent));
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(a.calls, 1);
}

TEST_F(EventDispatcherTest, IdentityFollowsReceiverAndMethod) {
    Receiver a, b;
    const int32_t id = Listener(&a, &Receiver::OnEvent).Identity();
    EXPECT_EQ(Listener(&a, &Receiver::OnEvent).Identity(), id);
    EXPECT_NE(Listener(&b, &Receiver::OnEvent).Identity(), id);
    EXPECT_NE(Listener(&a, &Receiver::OnOther).Identity(), id);

    // Built through differently typed pointers to one object, it is still one listener.
    Derived d;
    bus.AddListener(EventKey::OPEN_BGR_TAB, &d, &Base::Hit);
    // The two pointers hold different addresses for the same object. An identity taken from the
    // unconverted pointer would miss here, and the dispatch would then raise hits to 1.
    bus.RemoveListener(EventKey::OPEN_BGR_TAB, static_cast<Base*>(&d), &Base::Hit);
    bus.Dispatch(EventKey::OPEN_BGR_TAB);
    EXPECT_EQ(d.hits, 0);
}

// Going inactive unregisters and going active again registers anew, so the dispatch reaches the
// entry once, not zero times or twice.
TEST_F(EventDispatcherTest, ActiveInactiveActiveObjectListensOnce) {
    engine::testing::Harness h;
    ThemeEntry::calls = 0;
    auto& object = h.GetWorld().CreateObject("ShopEntry");
    object.AddComponent<ThemeEntry>();
    object.SetActive(false);
    object.SetActive(true);
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(ThemeEntry::calls, 1);
}

// Both entries use the same method but are different receivers, so they count as two listeners.
// Loading scene 1 must deactivate them; the count staying at 2 shows that neither was called
// again.
TEST_F(EventDispatcherTest, ListenersOfAnUnloadedSceneAreGone) {
    engine::testing::Harness h;
    ThemeEntry::calls = 0;
    h.Scenes().Register({0, "Tests/Flow/Shop", [](engine::World& w) {
                             w.CreateObject("Entry1").AddComponent<ThemeEntry>();
                             w.CreateObject("Entry2").AddComponent<ThemeEntry>();
                         }});
    h.Scenes().Register({1, "Tests/Flow/Empty", [](engine::World&) {}});
    h.LoadScene(0);
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(ThemeEntry::calls, 2);
    h.LoadScene(1);
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(ThemeEntry::calls, 2);
}

TEST_F(EventDispatcherTest, RemovingAKeyThenAddingStartsFresh) {
    Receiver a, b;
    bus.AddListener(EventKey::UPDATE_THEME, &a, &Receiver::OnEvent);
    bus.AddListener(EventKey::UPDATE_THEME, &b, &Receiver::OnEvent);
    // Without a listener argument the whole key is emptied, so b is gone as well although only a
    // is added back.
    bus.RemoveListener(EventKey::UPDATE_THEME);
    bus.AddListener(EventKey::UPDATE_THEME, &a, &Receiver::OnEvent);
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
}

// LOAD_EGG_SHOOT has the value 23, so the enum and the integer reach the same list. The text "23"
// is looked up separately and is never converted to a number.
TEST_F(EventDispatcherTest, IntegerAndEventKeyShareListenersButTextDoesNot) {
    const struct {
        const char* name;
        std::function<void(EventDispatcher&, Receiver&)> add;
        std::function<void(EventDispatcher&)> dispatch;
        int calls;
    } cases[] = {
        {"int add, EventKey dispatch",
         [](EventDispatcher& d, Receiver& r) { d.AddListener(23, &r, &Receiver::OnEvent); },
         [](EventDispatcher& d) { d.Dispatch(EventKey::LOAD_EGG_SHOOT); }, 1},
        {"EventKey add, int dispatch",
         [](EventDispatcher& d, Receiver& r) {
             d.AddListener(EventKey::LOAD_EGG_SHOOT, &r, &Receiver::OnEvent);
         },
         [](EventDispatcher& d) { d.Dispatch(23); }, 1},
        {"text add, EventKey dispatch",
         [](EventDispatcher& d, Receiver& r) { d.AddListener("23", &r, &Receiver::OnEvent); },
         [](EventDispatcher& d) { d.Dispatch(EventKey::LOAD_EGG_SHOOT); }, 0},
        {"text add, text dispatch",
         [](EventDispatcher& d, Receiver& r) { d.AddListener("23", &r, &Receiver::OnEvent); },
         [](EventDispatcher& d) { d.Dispatch("23"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r;
        c.add(bus, r);
        c.dispatch(bus);
        EXPECT_EQ(r.calls, c.calls);
        // The receiver lives for one round of the loop only, so its listener must go before the
        // next round. It would also add to the next case's count under the same key.
        ClearKeys();
    }
}

// One receiver listens with two methods, which makes two identities, so each dispatch calls both.
// The dispatch without a payload still reaches OnPayload, with an empty value.
TEST_F(EventDispatcherTest, PayloadReachesListenersThatTakeIt) {
    Receiver a;
    bus.AddListener(EventKey::UPDATE_THEME, &a, &Receiver::OnPayload);
    bus.AddListener(EventKey::UPDATE_THEME, &a, &Receiver::OnEvent);
    bus.Dispatch(EventKey::UPDATE_THEME, 7);
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_THAT(a.payloads, ElementsAre(7, -1));
    EXPECT_EQ(a.calls, 2);
}

// The number 5 is the identity, as a lambda has no receiver or method to derive one from. The
// later callback takes the place of the earlier one, even though one takes a payload and the other
// does not.
TEST_F(EventDispatcherTest, PlainCallableIsReplacedUnderTheSameIdentity) {
    std::vector<std::string> seen;
    bus.AddListener(EventKey::UPDATE_THEME, EventCallback(5, [&] { seen.push_back("first"); }));
    bus.AddListener(EventKey::UPDATE_THEME,
                    EventCallback(5, [&](const EventPayload&) { seen.push_back("second"); }));
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_THAT(seen, ElementsAre("second"));
}

// Dispatch calls listeners directly, in the order they were added, and does not queue: the inner
// event is finished before the second outer listener gets its turn.
TEST_F(EventDispatcherTest, NestedDispatchCompletesBeforeTheOuterWalkGoesOn) {
    std::vector<std::string> seen;
    bus.AddListener(EventKey::UPDATE_THEME, EventCallback(1, [&] {
                        seen.push_back("outer 1");
                        bus.Dispatch(EventKey::LOAD_EGG_SHOOT);
                    }));
    bus.AddListener(EventKey::UPDATE_THEME, EventCallback(2, [&] { seen.push_back("outer 2"); }));
    bus.AddListener(EventKey::LOAD_EGG_SHOOT, EventCallback(3, [&] { seen.push_back("inner"); }));
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_THAT(seen, ElementsAre("outer 1", "inner", "outer 2"));
}

// The key is emptied while its own list is being walked. The count goes up before the removal, so
// the lambda does not touch its captures after its own entry has been dropped; the second dispatch
// then finds nothing.
TEST_F(EventDispatcherTest, ListenerRemovingItselfMidDispatchIsSafe) {
    int calls = 0;
    bus.AddListener(EventKey::UPDATE_THEME, EventCallback(1, [&] {
                        ++calls;
                        bus.RemoveListener(EventKey::UPDATE_THEME);
                    }));
    bus.Dispatch(EventKey::UPDATE_THEME);
    bus.Dispatch(EventKey::UPDATE_THEME);
    EXPECT_EQ(calls, 1);
}

// Adding and then removing a listener leaves the key known but empty, which is a different state
// from a key that was never added.
TEST_F(EventDispatcherTest, DebugLineOnlyForKeysNeverRegistered) {
    Receiver a;
    bus.AddListener(1000, &a, &Receiver::OnEvent);
    bus.RemoveListener(1000, Listener(&a, &Receiver::OnEvent));
    bus.AddListener("emptied", &a, &Receiver::OnEvent);
    bus.RemoveListener("emptied", Listener(&a, &Receiver::OnEvent));

    engine::testing::LogCapture log;
    // The third argument asks for the debug line. An empty payload prints as nothing after
    // "action:", a string payload prints as its text.
    bus.Dispatch(999, {}, true);
    bus.Dispatch("missing", std::string("payload"), true);
    bus.Dispatch(1000, {}, true);       // registered once, now empty: silent
    bus.Dispatch("emptied", {}, true);  // likewise
    bus.Dispatch(998);                  // no debug flag
    bus.Dispatch(EventKey::MANAGER_INIT);
    EXPECT_THAT(log.Lines(),
                ElementsAre("[EventDispatcherInt32] No dispatch to send: (key:999, action:)",
                            "[EventDispatcherString] No dispatch to send: (key:missing, "
                            "action:payload)"));
    EXPECT_EQ(a.calls, 0);
}

}  // namespace
