/*
 * Checks the registry that gathers opened elements from games into one main list and a list for
 * each quest episode, derives the visible list from the main one and stores the lists in two
 * files. After setup the registry loads its files and hears the events of the games, so unlock and
 * react fill it; tests without setup call addElement or onEvent by hand. A change makes the lists
 * dirty, a save hands them over, and a failed write makes them dirty again. The last test runs the
 * same cycle through a SaveWriter, whose failures are only noticed later.
 */
#include "game/OpenedElementsManager.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "GameFixture.h"
#include "core/ConfigKeys.h"
#include "core/Installed.h"
#include "core/SaveWriter.h"
#include "game/GameSaveFile.h"
#include "support/LogCapture.h"

using namespace zs::test;
using Strings = std::vector<std::string>;

namespace {

// Adds two quest episodes with the same elements and reactions, so that their lists can only be
// told apart by episode.
class RegistryFixture : public GameFixture {
protected:
    std::unique_ptr<LogicEpisode> questEpisode;
    std::unique_ptr<LogicEpisode> otherQuestEpisode;

    void SetUp() override {
        GameFixture::SetUp();
        const std::string quest = "<GameType>quest</GameType><Start><Element>Water</Element><Element>Fire</Element></Start>";
        // The files must be in the device before load reads them by path.
        writeEpisode(device, "q1", kTestElements, kTestReactions, quest);
        writeEpisode(device, "q2", kTestElements, kTestReactions, quest);
        questEpisode = std::make_unique<LogicEpisode>("q1");
        questEpisode->load("data/ep/q1/episode.xml");
        otherQuestEpisode = std::make_unique<LogicEpisode>("q2");
        otherQuestEpisode->load("data/ep/q2/episode.xml");
    }

    // The game gets a plain pointer while the fixture owns the episode. Callers unlock the game
    // themselves, because a locked game stores nothing.
    std::unique_ptr<Game> makeOn(LogicEpisode* e) {
        auto g = std::make_unique<Game>();
        g->init(e);
        g->reset(0);
        return g;
    }

    // Keeps the order of iteration, so comparing with a sorted list checks the order as well as
    // the content.
    static Strings names(const OpenedElementsManager::VisibleList& list) {
        Strings out;
        for (const auto& entry : list) out.push_back(entry.first);
        return out;
    }
    static Strings names(const OpenedElementsManager::OwnedList& list) {
        Strings out;
        for (const auto& entry : list) out.push_back(entry.first);
        return out;
    }
};

}  // namespace

TEST_F(RegistryFixture, LockedGameStoresNothingUntilItsUnlockAnnouncesItsElements) {
    OpenedElementsManager registry;
    registry.setup();
    makeGame();
    // Steam opens in the game here, but the game is still locked, so the registry ignores it.
    game->react(pair("Water", "Fire"));
    EXPECT_TRUE(registry.getMainList().empty());
    game->unlock();
    // Unlocking announces everything already open: the four starting elements and the Steam made
    // before.
    EXPECT_EQ(names(registry.getMainList()), (Strings{"Air", "Earth", "Fire", "Steam", "Water"}));
    const Game::ElementInfo& steam = *registry.getMainList().at("Steam");
    EXPECT_FALSE(steam.Final);
    EXPECT_TRUE(steam.HasPair);
    EXPECT_TRUE(registry.isDirty());
    // A game the list unlocks counts too.
    registry.clearMainLists();
    episode->setUnlocked(true);
    // addElement returns true only when it stores something new, which is why the list was cleared
    // first.
    EXPECT_TRUE(registry.addElement(game.get(), game->findElement("Water")));
}

TEST_F(RegistryFixture, GhostsAreStoredOnlyOnceTheyAreReal) {
    OpenedElementsManager registry;
    registry.setup();
    makeGame();
    game->unlock();
    device.gameType = 16;
    game->setLightLacking(true);
    // Steam opens as a ghost under this game type with light lacking, so the main list must not
    // take it.
    game->react(pair("Water", "Fire"));
    EXPECT_EQ(registry.getMainList().count("Steam"), 0u);
    device.gameType = 4;
    // The new game type takes effect at the next update, when the ghost becomes real and reaches
    // the registry.
    game->update(16.0);
    EXPECT_EQ(registry.getMainList().count("Steam"), 1u);
}

TEST_F(RegistryFixture, ReactionWithResultsNoListHoldsAnnouncesTheirCount) {
    OpenedElementsManager registry;
    // No setup, so the registry hears nothing by itself and the event below can be passed in by
    // hand.
    makeGame();
    game->unlock();
    registry.addElement(game.get(), game->findElement("Juice"));
    // Empties the recorded events, so that the next check sees only what onEvent sends.
    events.take();
    Game::ReactionInfo reaction(LogicReactionInfo(pair("Water", "Air")));
    reaction.result.add("Juice");
    reaction.result.add("Beer");
    Event event(kEventElementReaction, toEventParam(game.get()), toEventParam(&reaction));
    EXPECT_FALSE(registry.onEvent(&event));
    // The reaction has two results, but Juice is already in the main list, so only Beer counts and
    // the number is 1.
    EXPECT_EQ(events.take(), (Strings{"event_element_absolutely_new_discovered:1"}));
    // The same event again announces nothing: Beer was remembered the first time.
    EXPECT_FALSE(registry.onEvent(&event));
    EXPECT_TRUE(events.take().empty());
    // In play the results are stored as they open, before the reaction is announced.
    registry.setup();
    game->react(pair("Earth", "Fire"));
    // Lava is stored at event_element_opened, so when the reaction arrives it is no longer new and
    // no count is sent.
    EXPECT_EQ(events.take(), (Strings{"event_element_opened:Lava", "e_group_opened:Hot",
                                      "event_element_reaction:Earth,Fire = Lava x1"}));
}

TEST_F(RegistryFixture, QuestsKeepListsOfTheirOwnAndMainGamesShareOne) {
    // Without setup the unlock calls below store nothing, so the return values show what
    // addElement itself did.
    OpenedElementsManager registry;
    makeGame();
    game->unlock();
    auto q1 = makeOn(questEpisode.get());
    auto q2 = makeOn(otherQuestEpisode.get());
    q1->unlock();
    q2->unlock();
    auto main2 = makeOn(episode.get());
    main2->unlock();
    EXPECT_TRUE(registry.addElement(q1.get(), q1->findElement("Water")));
    EXPECT_TRUE(registry.addElement(q2.get(), q2->findElement("Water")));
    EXPECT_TRUE(registry.addElement(game.get(), game->findElement("Juice")));
    // A second game on a main episode shares the main list, which already holds Juice from the
    // first.
    EXPECT_FALSE(registry.addElement(main2.get(), main2->findElement("Juice")));
    EXPECT_EQ(registry.getQuestLists().size(), 2u);
    EXPECT_EQ(registry.getQuestLists().at("q1").count("Water"), 1u);
    EXPECT_EQ(registry.getQuestLists().at("q2").count("Water"), 1u);
    // A null game or element is refused with false.
    EXPECT_FALSE(registry.addElement(nullptr, game->findElement("Juice")));
    EXPECT_FALSE(registry.addElement(game.get(), nullptr));
}

TEST_F(RegistryFixture, AdultFilterHidesAdultElementsFromTheVisibleListOnly) {
    // Set before setup, so the filter is on from the first stored element.
    application.config().setString(cfg::kOptionsKidsSafe, "1");
    OpenedElementsManager registry;
    registry.setup();
    makeGame();
    game->unlock();
    game->react(pair("Water", "Air"));
    // Beer is stored all the same; the filter affects only what is shown, so turning it off needs
    // no new reaction.
    EXPECT_EQ(registry.getMainList().count("Beer"), 1u);
    EXPECT_EQ(registry.getVisibleList().count("Beer"), 0u);
    EXPECT_EQ(registry.getVisibleList().count("Juice"), 1u);
    application.config().setString(cfg::kOptionsKidsSafe, "0");
    // The visible list is brought in line with the changed option by this call.
    registry.applyKidsSafe();
    EXPECT_EQ(registry.getVisibleList().count("Beer"), 1u);
    // Only a whole number other than 0 turns the filter on.
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{{"2", true}, {"", false}, {"yes", false},
                                                                           {"1x", false}, {"0", false}}) {
        application.config().setString(cfg::kOptionsKidsSafe, text);
        // The row with 2 turns the filter on, so the empty text after it must actively turn it
        // off.
        registry.applyKidsSafe();
        EXPECT_EQ(registry.isKidsSafe(), on) << text;
    }
}

TEST_F(RegistryFixture, SavedListsComeBackAfterALoad) {
    {
        // This registry ends with the block, so whatever the second one holds can only have come
        // from the files.
        OpenedElementsManager registry;
        registry.setup();
        makeGame();
        game->unlock();
        auto q1 = makeOn(questEpisode.get());
        q1->unlock();
        // Steam is not a starting element of the quest; finding it after the load shows that added
        // elements are saved too.
        registry.addElement(q1.get(), q1->findElement("Steam"));
        registry.save();
        EXPECT_FALSE(registry.isDirty());
        const std::string main = device.documents.at("opened_elements_save.xml");
        // rfind with position 0 matches only at the very start, which makes this a test for a
        // prefix. Air comes first because the list is sorted by name.
        EXPECT_EQ(main.rfind("<Elements>\n\t<Element ghost_time=\"0\" count=\"1\" initial=\"1\" discovered=\"1\" "
                             "name=\"Air\"",
                             0),
                  0u)
            << main;
        // Quest lists go into a file of their own, with one Elements node for each episode.
        EXPECT_NE(device.documents.at("quest_opened_elements_save.xml").find("<Quests>\n\t<Elements name=\"q1\">"),
                  std::string::npos);
    }
    OpenedElementsManager registry;
    // load alone fills the visible list as well, with no setup and no game.
    registry.load();
    EXPECT_EQ(names(registry.getMainList()), (Strings{"Air", "Earth", "Fire", "Water"}));
    EXPECT_EQ(names(registry.getVisibleList()), (Strings{"Air", "Earth", "Fire", "Water"}));
    EXPECT_EQ(names(registry.getQuestLists().at("q1")), (Strings{"Fire", "Steam", "Water"}));
}

TEST_F(RegistryFixture, MissingMainFileDoesNotWipeTheQuestListsAtTheNextSave) {
    // There is no main file, only this one. Its entries also include an empty name, which is
    // skipped, and a second Steam.
    device.documents["quest_opened_elements_save.xml"] =
        "<Quests><Elements name=\"q1\"><Element name=\"Steam\" count=\"1\"/><Element name=\"\"/>"
        "<Element name=\"Steam\" count=\"5\"/></Elements></Quests>";
    OpenedElementsManager registry;
    registry.setup();
    ASSERT_EQ(registry.getQuestLists().count("q1"), 1u);
    EXPECT_EQ(names(registry.getQuestLists().at("q1")), (Strings{"Steam"}));
    EXPECT_EQ(registry.getQuestLists().at("q1").at("Steam")->count, 1u);  // the first entry stays
    makeGame();
    // Fills the main list, so that the save below has something to write.
    game->unlock();
    registry.save();
    // If the absent main file had kept the quest lists from loading, this save would have replaced
    // them with empty ones.
    EXPECT_NE(device.documents.at("quest_opened_elements_save.xml").find("name=\"Steam\""), std::string::npos);
}

TEST_F(RegistryFixture, UnreadableFileIsKeptAsideBeforeItIsReplaced) {
    // Cut off in the middle of a tag, so it can't be parsed.
    device.documents["opened_elements_save.xml"] = "<Elements><Element name=";
    LogCapture log;
    OpenedElementsManager registry;
    registry.setup();
    // The copy holds the old text unchanged under the same name with .broken added, so a later
    // save can't destroy it.
    EXPECT_EQ(device.documents.at("opened_elements_save.xml.broken"), "<Elements><Element name=");
    EXPECT_TRUE(log.contains("kept aside"));
    EXPECT_TRUE(registry.getMainList().empty());
    // A document of another kind is kept aside too.
    device.documents["quest_opened_elements_save.xml"] = "<Save completed=\"1\"/>";
    registry.load();
    EXPECT_EQ(device.documents.at("quest_opened_elements_save.xml.broken"), "<Save completed=\"1\"/>");
}

TEST_F(RegistryFixture, DestroyingSavesWhatChanged) {
    {
        // There is no call to save in this block; the file checked below is written by the
        // destructor.
        OpenedElementsManager registry;
        registry.setup();
        makeGame();
        game->unlock();
    }
    EXPECT_NE(device.documents.at("opened_elements_save.xml").find("name=\"Water\""), std::string::npos);
    // Events after the registry is gone reach nobody.
    game->react(pair("Water", "Fire"));
}

TEST_F(RegistryFixture, FailedWriteKeepsTheListsDirtyForTheNextSave) {
    OpenedElementsManager registry;
    registry.setup();
    makeGame();
    game->unlock();
    LogCapture log;
    device.failWrites = true;
    registry.save();
    // A failed write leaves the dirty flag set. Were it cleared, the next save would see nothing
    // to do and the elements would be lost.
    EXPECT_TRUE(registry.isDirty());
    EXPECT_TRUE(log.contains("could not be written"));
    device.failWrites = false;
    registry.save();
    EXPECT_FALSE(registry.isDirty());
    EXPECT_NE(device.documents.at("opened_elements_save.xml").find("name=\"Water\""), std::string::npos);
}

// With the save worker the lists leave the main thread, an unchanged list is not written again,
// and a write that failed on the worker makes the lists dirty for the next save.
TEST_F(RegistryFixture, TheWorkerWritesTheListsOnceEachAndAFailureThereComesBack) {
    // Guards the variables that the callback shares with the test, since the callback runs on the
    // worker's thread.
    std::mutex lock;
    std::vector<std::string> written;
    bool failAll = false;
    const std::thread::id main = std::this_thread::get_id();
    bool onMain = false;
    SaveWriter writer([&](const std::string& path, const std::string& text) {
        std::lock_guard<std::mutex> guard(lock);
        // Stays true once set, so a single write from the main thread is enough to fail the check
        // below.
        onMain = onMain || std::this_thread::get_id() == main;
        if (failAll) return false;
        if (path.find("opened_elements") != std::string::npos) written.push_back(path);  // not the game's
        return device.writeDocumentFile(path, text);
    });
    // Declared after writer and before registry. Destruction runs in reverse, so the registry goes
    // first, while the writer is still installed.
    Installed<SaveWriter>::Scope installed(&writer);
    OpenedElementsManager registry;
    registry.setup();
    makeGame();
    game->unlock();
    registry.save();
    // Without waiting, the checks could run before the worker has finished writing.
    writer.waitIdle();
    game->react(pair("Water", "Fire"));
    registry.save();  // the main list changed, the quest lists did not
    writer.waitIdle();
    {
        std::lock_guard<std::mutex> guard(lock);
        // The first save writes both files and the second only the main one, because the quest
        // lists did not change.
        EXPECT_EQ(written, (Strings{"opened_elements_save.xml", "quest_opened_elements_save.xml",
                                    "opened_elements_save.xml"}));
        EXPECT_FALSE(onMain);
        failAll = true;
    }
    LogCapture log;
    game->react(pair("Earth", "Fire"));
    registry.save();
    writer.waitIdle();
    EXPECT_FALSE(registry.isDirty()) << "handed over; the failure is not known yet";
    // This call picks up the failure from the worker and makes the lists dirty. At time 0 the
    // retry is not yet due.
    registry.saveIfDue(0);
    EXPECT_TRUE(registry.isDirty());
    EXPECT_TRUE(log.contains("could not be written"));
    {
        std::lock_guard<std::mutex> guard(lock);
        failAll = false;
    }
    // One pause after the failure was noticed the retry is due, and by now writing works again.
    registry.saveIfDue(GameSaveFile::kFirstRetryPauseMs);
    writer.waitIdle();
    EXPECT_FALSE(registry.isDirty());
    // Lava was opened just before the failed save, so finding it here shows that the retry wrote
    // the current list.
    EXPECT_NE(device.documents.at("opened_elements_save.xml").find("name=\"Lava\""), std::string::npos);
}
