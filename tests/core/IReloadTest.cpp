/*
 * Objects deriving from IReload enter a shared registry when constructed and leave it when
 * destroyed, and reloadAll walks that registry in registration order. Each test object writes its
 * name to a log owned by the test, so the log shows who was called and in which order. The
 * registry is shared by the whole process, so membership checks look only at the test's own
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/IReload.h"

namespace {

// The registered objects among the given ones, in registry order; other tests' objects may be there too.
std::vector<IReload*> registeredAmong(std::initializer_list<IReload*> ours) {
    // Pointers are compared but never dereferenced, so the address of a destroyed object may be
    // passed in.
    std::vector<IReload*> found;
    for (IReload* r : IReload::registered())
        if (std::find(ours.begin(), ours.end(), r) != ours.end()) found.push_back(r);
    return found;
}

// Holds the log by reference, so the log must be declared before the objects that use it. The name
// is written before the action runs.
class Reloadable : public IReload {
public:
    Reloadable(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void reload() override {
        m_log.push_back(m_name);
        if (action) action();
    }
    std::function<void()> action;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(IReload, ReloadAllCallsInRegistrationOrder) {
    std::vector<std::string> log;
    IReload::reloadAll();
    EXPECT_TRUE(log.empty());
    Reloadable a("A", log), b("B", log), c("C", log);
    IReload::reloadAll();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(IReload, TheObjectNamedFirstReloadsBeforeTheOthersAndOnce) {
    std::vector<std::string> log;
    Reloadable a("A", log), b("B", log), c("C", log);
    // C is called first and then skipped at its own place in the order.
    IReload::reloadAll(&c);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A", "B"}));
    log.clear();
    Reloadable stray("stray", log);
    IReload* gone = nullptr;
    {
        Reloadable d("D", log);
        gone = &d;
    }
    IReload::reloadAll(gone);  // no longer registered: the usual order
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "stray"}));
}

TEST(IReload, DestroyedObjectLeavesRegistry) {
    std::vector<std::string> log;
    Reloadable a("A", log);
    IReload* bPointer = nullptr;
    {
        Reloadable b("B", log);
        EXPECT_EQ(registeredAmong({&a, &b}), (std::vector<IReload*>{&a, &b}));
        bPointer = &b;
    }
    EXPECT_EQ(registeredAmong({&a, bPointer}), (std::vector<IReload*>{&a}));
    IReload::reloadAll();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST(IReload, CopyRegistersItselfOnce) {
    std::vector<std::string> log;
    Reloadable a("A", log);
    // The copy constructor must register the new object as well, after the original.
    Reloadable copy(a);
    EXPECT_EQ(registeredAmong({&a, &copy}), (std::vector<IReload*>{&a, &copy}));
}

TEST(IReload, ObjectDestroyedByAnEarlierReloadIsSkipped) {
    std::vector<std::string> log;
    auto a = std::make_unique<Reloadable>("A", log);
    auto b = std::make_unique<Reloadable>("B", log);
    auto c = std::make_unique<Reloadable>("C", log);
    // Runs in the middle of the walk: B is destroyed before its turn and a new object is
    // registered, yet only A and C are logged.
    a->action = [&] {
        b.reset();
        // a new object, perhaps at B's address, is not called by this walk
        b = std::make_unique<Reloadable>("new", log);
    };
    IReload::reloadAll();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    // Without this the second walk would replace the object again and "new" would not be logged.
    a->action = nullptr;
    log.clear();
    IReload::reloadAll();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "new"}));
}

}  // namespace
