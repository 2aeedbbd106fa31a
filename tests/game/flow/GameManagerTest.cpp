/*
 * Checks how the game manager drives the registered managers through the steps of a game.
 * Recording managers and event listeners write into one shared journal, so a test can compare the
 * exact order of state change, manager call and event. The fixture hooks the events first, then
 * UseScene loads a scene whose objects register themselves, and each test clears or reads the
 * journal from there. Game state is static and outlives scenes, so it is reset before each test.
 */
#include "game/flow/GameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/SubManager.h"

namespace {

using ::testing::ElementsAre;

// A global, because the world creates the recording components and they have no other way to reach
// the fixture's journal. While it is null, notes are dropped.
std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& line) {
    if (g_journal) g_journal->push_back(line);
}

std::string StateName() {
    // Asks IsState about one value after another, so the name comes from the same query the game
    // code uses. A state outside the list gives "?".
    for (auto [state, name] : {std::pair{GameState::None, "None"},
                               {GameState::Playing, "Playing"},
                               {GameState::Pausing, "Pausing"},
                               {GameState::Win, "Win"},
                               {GameState::Over, "Over"}})
        if (GameManager::IsState(state)) return name;
    return "?";
}

// Records every step it is given, with the state it sees at that moment.
template <typename Base>
class Recording : public Base {
  public:
    std::string label = "m";
    int inits = 0;

    void Init() override {
        // The base Init runs first and must not be left out, because the tests also check what
        // Initialized() reports afterwards.
        Base::Init();
        ++inits;
        Note(label + ":Init");
    }
    void StartGame() override { Note(label + ":StartGame@" + StateName()); }
    void GameOver(float delay) override {
        // to_string(2.5) gives "2.500000", cut to "2.5". The suffix appears only if IsPlaying()
        // still holds during the call, so the expected text without it shows that the state had
        // already changed.
        Note(label + ":GameOver(" + std::to_string(delay).substr(0, 3) + ")@" + StateName() +
             (GameManager::IsPlaying() ? ",playing" : ""));
    }
    void RePlay() override { Note(label + ":RePlay@" + StateName()); }
    void Next() override { Note(label + ":Next@" + StateName()); }
    void GameWin() override { Note(label + ":GameWin@" + StateName()); }
};
using RecordingSub = Recording<SubManager>;
using RecordingManager = Recording<Manager>;

class GameManagerTest : public ::testing::Test {
  protected:
    // The events show up in the journal by number: in this order they are 4, 5, 6, 7, 8 and 9.
    static constexpr EventKey kSteps[] = {EventKey::MANAGER_INIT,      EventKey::MANAGER_LOSE,
                                          EventKey::MANAGER_REPLAY,    EventKey::MANAGER_NEXT,
                                          EventKey::MANAGER_STARTGAME, EventKey::MANAGER_WIN};

    void SetUp() override {
        g_journal = &journal;
        GameManager::SetState(GameState::None);
        // Registered before any scene is loaded, so that the event sent during loading is recorded
        // too. The key's own number serves as the callback's identity.
        for (EventKey key : kSteps)
            EventDispatcher::Instance().AddListener(
                key, EventCallback(static_cast<int32_t>(key), [key] {
                    Note("event:" + std::to_string(static_cast<int>(key)));
                }));
    }
    void TearDown() override {
        for (EventKey key : kSteps) EventDispatcher::Instance().RemoveListener(key);
        // Members are destroyed in reverse order, so the journal goes before the harness and its
        // scene. Clearing the pointer keeps a late note from writing to a destroyed vector.
        g_journal = nullptr;
    }

    // One scene holding a sub-manager and (optionally) the GameManager, in the given order.
    void UseScene(bool subFirst, bool withGameManager = true) {
        h.Scenes().Register(
            {0, "Tests/Flow/Gameplay", [this, subFirst, withGameManager](engine::World& w) {
                 // Runs on every load of the scene, so after a reload sub points to the new
                 // component and not to the destroyed one.
                 auto addSub = [&] { sub = w.CreateObject("Board").AddComponent<RecordingSub>(); };
                 auto addManager = [&] {
                     if (withGameManager) w.CreateObject("GameManager").AddComponent<GameManager>();
                 };
                 if (subFirst) addSub();
                 addManager();
                 if (!subFirst) addSub();
             }});
        h.LoadScene(0);
    }

    engine::testing::Harness h;
    std::vector<std::string> journal;
    RecordingSub* sub = nullptr;
};

TEST_F(GameManagerTest, SubManagerRegistersWhicheverObjectIsCreatedFirst) {
    for (bool subFirst : {true, false}) {
        SCOPED_TRACE(subFirst ? "sub-manager first" : "GameManager first");
        journal.clear();
        UseScene(subFirst);
        GameManager* gameManager = GameManager::Instance();
        ASSERT_NE(gameManager, nullptr);
        // One Init broadcast (still empty) and its event, then the sub-manager's own Init and
        // the one AddThread runs.
        EXPECT_THAT(journal, ElementsAre("event:4", "m:Init", "m:Init"));
        // Two Init calls must not mean two registrations: the list still holds the sub-manager
        // once.
        ASSERT_EQ(gameManager->Managers().size(), 1u);
        EXPECT_EQ(gameManager->Managers()[0].Get(), sub);
        EXPECT_TRUE(sub->Initialized());
    }
}

// The first load leaves inits at 2. Each reactivation adds exactly one, giving 3 and then 4, while
// deactivating takes the sub-manager off the list.
TEST_F(GameManagerTest, ReactivationRegistersOnceAndInitsOnce) {
    UseScene(true);
    GameManager* gameManager = GameManager::Instance();
    ASSERT_EQ(sub->inits, 2);
    for (int round = 1; round <= 2; ++round) {
        sub->Object().SetActive(false);
        EXPECT_TRUE(gameManager->Managers().empty());
        sub->Object().SetActive(true);
        EXPECT_EQ(sub->inits, 2 + round);
        EXPECT_EQ(gameManager->Managers().size(), 1u);
    }
}

// Instance() gives null when the scene has no manager and does not create one. The sub-manager
// must cope with that by staying uninitialised.
TEST_F(GameManagerTest, SubManagerWithoutGameManagerStaysOut) {
    UseScene(true, false);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(sub->inits, 0);
    EXPECT_FALSE(sub->Initialized());
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameManagerTest, EachStepSetsStateThenRunsManagersThenDispatches) {
    const struct {
        const char* name;
        std::function<void(GameManager&)> step;
        // Chosen to differ from the expected state wherever a step changes it, so a step that
        // forgot to set the state would fail. Init is the exception: it leaves Pausing as it was.
        GameState before;
        const char* state;
        std::vector<std::string> journal;
    } cases[] = {
        {"StartGame",
         [](GameManager& g) { g.StartGame(); },
         GameState::Over,
         "Playing",
         {"m:StartGame@Playing", "event:8"}},
        {"GameOver",
         [](GameManager& g) { g.GameOver(2.5f); },
         GameState::Playing,
         "Over",
         {"m:GameOver(2.5)@Over", "event:5"}},
        {"RePlay",
         [](GameManager& g) { g.RePlay(); },
         GameState::Over,
         "Playing",
         {"m:RePlay@Playing", "event:6"}},
        {"Next",
         [](GameManager& g) { g.Next(); },
         GameState::Pausing,
         "Playing",
         {"m:Next@Playing", "event:7"}},
        {"GameWin",
         [](GameManager& g) { g.GameWin(); },
         GameState::Playing,
         "Win",
         {"m:GameWin@Win", "event:9"}},
        {"Init",
         [](GameManager& g) { g.Init(); },
         GameState::Pausing,
         "Pausing",
         {"m:Init", "event:4"}},
    };
    UseScene(false);
    GameManager* gameManager = GameManager::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::SetState(c.before);
        // Drops what loading or the previous case has written, so only this step is compared.
        journal.clear();
        c.step(*gameManager);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(StateName(), c.state);
        EXPECT_EQ(GameManager::IsPlaying(), GameManager::IsState(GameState::Playing));
    }
}

TEST_F(GameManagerTest, DestroyedManagerIsReportedAndTheWalkGoesOn) {
    UseScene(false);
    GameManager* gameManager = GameManager::Instance();
    std::vector<RecordingManager*> extra;
    for (const char* label : {"a", "b", "c"}) {
        auto* m = h.GetWorld().CreateObject(label).AddComponent<RecordingManager>();
        m->label = label;
        // These managers are added by hand, behind the sub-manager that registered during loading,
        // which fixes the order m, a, b, c. Adding also runs Init, so the journal is cleared
        // before the step under test.
        gameManager->AddThread(m);
        extra.push_back(m);
    }
    // The one in the middle is destroyed without being removed from the list. Its entry is logged
    // once and passed over, and c behind it still gets its call. The raw pointer extra[1] must not
    // be used after this.
    h.GetWorld().DestroyImmediate(extra[1]->Object());
    engine::testing::LogCapture log;
    journal.clear();
    gameManager->StartGame();
    EXPECT_EQ(log.Count("Manager not found"), 1);
    EXPECT_THAT(journal, ElementsAre("m:StartGame@Playing", "a:StartGame@Playing",
                                     "c:StartGame@Playing", "event:8"));
}

TEST_F(GameManagerTest, RemovingAnUnregisteredManagerChangesNothing) {
    UseScene(false);
    GameManager* gameManager = GameManager::Instance();
    // A plain Manager does not register itself, so it is unknown to the list when RemoveThread is
    // called, and the one real entry must stay.
    auto* stranger = h.GetWorld().CreateObject("Stranger").AddComponent<RecordingManager>();
    gameManager->RemoveThread(stranger);
    ASSERT_EQ(gameManager->Managers().size(), 1u);
    EXPECT_EQ(gameManager->Managers()[0].Get(), sub);
}

TEST_F(GameManagerTest, SceneReloadBringsNewManagersAndKeepsTheState) {
    UseScene(false);
    // A weak reference, so that it can still be asked after the reload has destroyed the object it
    // points to.
    engine::Weak<GameManager> first = GameManager::Instance();
    first->StartGame();
    h.LoadScene(0);
    EXPECT_FALSE(first);
    GameManager* second = GameManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(GameManager::IsPlaying());
    ASSERT_EQ(second->Managers().size(), 1u);
    EXPECT_EQ(second->Managers()[0].Get(), sub);
}

}  // namespace
