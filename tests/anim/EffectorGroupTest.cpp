/*
 * Checks how an EffectorGroup updates its entries side by side, drops the finished ones and keeps
 * its name index in step with the list. Recording effectors write their progress, draws and
 * deletion into a journal, which shows the order of events and that nothing is deleted twice.
 * Entries are owned or borrowed as chosen when they are added, and finished owned ones are held
 * until the update is over, so that a callback can still use them.
 */
#include "anim/base/EffectorGroup.h"

#include <gtest/gtest.h>

#include "RecordingEffector.h"

using zs::test::RecordingEffector;

namespace {

TEST(EffectorGroup, RunsSideBySideAndDropsEachAsItFinishes) {
    // The journal must outlive the group, since effectors deleted by the group write to it.
    std::vector<std::string> journal;
    EffectorGroup group;
    auto* shortOne = new RecordingEffector(0, 100, false, &journal, "short");
    auto* longOne = new RecordingEffector(0, 300, false, &journal, "long");
    group.add(shortOne, true);
    group.add(longOne, true);
    group.update(100);
    EXPECT_EQ(group.size(), 1u);
    EXPECT_FALSE(group.isFinished());
    EXPECT_FLOAT_EQ(longOne->applied.back(), 100.0f / 300.0f);
    group.update(200);
    EXPECT_TRUE(group.isFinished());
    // A finished effector leaves the list at once but is deleted when the update is over.
    EXPECT_EQ(journal, (std::vector<std::string>{"short 1.00", "long 0.33", "short deleted", "long 1.00",
                                                 "long deleted"}));
}

TEST(EffectorGroup, EmptyGroupIsFinished) {
    EffectorGroup group;
    EXPECT_TRUE(group.isFinished());
    group.update(16);
    EXPECT_TRUE(group.isFinished());
}

TEST(EffectorGroup, NotOwnedEffectorsAreLeftAlive) {
    // It lives on the stack, so a group that deleted it would free memory that never came from
    // new.
    RecordingEffector kept(0, 0);
    {
        EffectorGroup group;
        group.add(&kept, false);
        // Finishing removes a borrowed entry from the list just like an owned one; only the
        // deletion is left out.
        group.update(1);
        EXPECT_TRUE(group.empty());
        group.add(&kept, false);
    }  // destroyed with a not-owned entry: nothing deleted
    EXPECT_TRUE(kept.isFinished());
}

TEST(EffectorGroup, NamedEntries) {
    std::vector<std::string> journal;
    EffectorGroup group;
    auto* first = new RecordingEffector(0, 100, false, &journal, "first");
    auto* second = new RecordingEffector(0, 100, false, &journal, "second");
    auto* other = new RecordingEffector(0, 100, false, &journal, "other");
    group.addNamed(first, "pulse", true);
    group.addNamed(other, "", true);
    group.addNamed(second, "pulse", true);
    // Two entries share the name, and the one added first is found. Case counts, and an empty name
    // means unnamed, so looking up "" finds nothing even though "other" was added with it.
    EXPECT_EQ(group.findNamed("pulse"), first);
    EXPECT_EQ(group.findNamed("Pulse"), nullptr);
    EXPECT_EQ(group.findNamed("never"), nullptr);
    EXPECT_EQ(group.findNamed(""), nullptr);
    // Takes out both entries called "pulse", not just the one findNamed gives, and leaves "other".
    group.removeNamed("pulse");
    EXPECT_EQ(group.size(), 1u);
    EXPECT_EQ(group.findNamed("pulse"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"first deleted", "second deleted"}));
}

// One effector entered under two names, owned by one entry: deleting it takes every entry and
// name of it along, and removing the name that does not own it leaves it running.
TEST(EffectorGroup, AnEffectorUnderTwoNamesGoesWholeWhenItsOwnerGoes) {
    std::vector<std::string> journal;
    {
        EffectorGroup group;
        auto* shared = new RecordingEffector(0, 100, false, &journal, "shared");
        group.addNamed(shared, "a", true);
        group.addNamed(shared, "b", false);
        // "a" owns the effector, so this deletes it. The entry under "b" points to the same object
        // and must leave as well, or the update and draw below would use freed memory.
        group.removeNamed("a");
        EXPECT_TRUE(group.empty());
        EXPECT_EQ(group.findNamed("b"), nullptr);
        group.update(16);
        group.draw();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"shared deleted"}));
    journal.clear();
    {
        EffectorGroup group;
        auto* shared = new RecordingEffector(0, 100, false, &journal, "shared");
        group.addNamed(shared, "a", true);
        group.addNamed(shared, "b", false);
        // "b" only borrows, so the effector lives on under "a".
        group.removeNamed("b");
        EXPECT_EQ(group.findNamed("a"), shared);
        EXPECT_EQ(group.size(), 1u);
        group.update(200);  // finishes: deleted once, its names gone
        EXPECT_TRUE(group.empty());
        EXPECT_EQ(group.findNamed("a"), nullptr);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"shared 1.00", "shared deleted"}));
}

TEST(EffectorGroup, FinishedNamedEffectorLeavesTheIndex) {
    EffectorGroup group;
    group.addNamed(new RecordingEffector(0, 0), "blink", true);
    group.update(1);
    EXPECT_EQ(group.findNamed("blink"), nullptr);
}

// A delegate that removes entries of the group while the group is updating them.
struct RemovingDelegate : EffectorDelegate {
    // Set by the test before the update; the callback uses it unchecked.
    EffectorGroup* group = nullptr;
    void effectorFinished(Effector*) override { group->removeNamed("later"); }
};

TEST(EffectorGroup, EntriesRemovedDuringTheUpdateAreNotUpdated) {
    std::vector<std::string> journal;
    // Declared before the group, so the effector never outlives its delegate.
    RemovingDelegate delegate;
    EffectorGroup group;
    delegate.group = &group;
    auto* trigger = new RecordingEffector(0, 0, false, &journal, "trigger");
    trigger->setDelegate(&delegate);
    group.add(trigger, true);
    group.addNamed(new RecordingEffector(0, 100, false, &journal, "later"), "later", true);
    // The trigger has no duration and finishes at once, and its delegate removes "later" while the
    // walk still has that entry ahead. "later" is deleted on the spot without a progress entry in
    // the journal, while the trigger itself, whose callback is running, is deleted only at the
    // end.
    group.update(10);
    EXPECT_TRUE(group.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"trigger 1.00", "later deleted", "trigger deleted"}));
}

TEST(EffectorGroup, DrawsEveryEntryInOrder) {
    std::vector<std::string> journal;
    EffectorGroup group;
    group.add(new RecordingEffector(0, 100, false, &journal, "a"), true);
    group.add(new RecordingEffector(0, 100, false, &journal, "b"), true);
    group.draw();
    EXPECT_EQ(journal, (std::vector<std::string>{"a draw", "b draw"}));
}

}  // namespace
