/*
 * Installed keeps a record of installed objects per type, and get answers the most recent one
 * still in place. Scope objects install on construction and remove on destruction, in whatever
 * order they end. The tests check that removal uncovers the right earlier object, that null can be
 * installed as well, and that repeated installs of one object count separately.
 */
#include "core/Installed.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Service {
    int id = 0;
};

// Each case installs objects 0..n-1 in order, then removes them in the order given, checking the
// current object after each removal (-1: none).
struct RemovalCase {
    const char* name;
    int count;
    std::vector<int> removalOrder;
    std::vector<int> currentAfter;
};

TEST(Installed, RemovingInAnyOrderNeverBringsBackARemovedObject) {
    // In "middle first", 0, 1 and 2 are installed. Removing 1 leaves 2 current, removing 2
    // uncovers 0 rather than the destroyed 1, and removing 0 leaves none.
    const RemovalCase cases[] = {
        {"reverse order", 2, {1, 0}, {0, -1}},
        {"oldest first", 2, {0, 1}, {1, -1}},
        {"middle first", 3, {1, 2, 0}, {2, 0, -1}},
        {"newest kept to the end", 3, {0, 1, 2}, {2, 2, -1}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<Service>> services;
        // Declared after the services so that the scopes are destroyed first, even when a failed
        // ASSERT leaves the test early.
        std::vector<std::unique_ptr<Installed<Service>::Scope>> scopes(c.count);
        for (int i = 0; i < c.count; ++i) {
            services.push_back(std::make_unique<Service>(Service{i}));
            scopes[i] = std::make_unique<Installed<Service>::Scope>(services[i].get());
        }
        ASSERT_EQ(Installed<Service>::get(), services.back().get());
        for (std::size_t k = 0; k < c.removalOrder.size(); ++k) {
            const int gone = c.removalOrder[k];
            scopes[gone].reset();
            services[gone].reset();  // destroyed: it must never be current again
            Service* current = Installed<Service>::get();
            if (c.currentAfter[k] < 0) {
                EXPECT_EQ(current, nullptr) << "after removing " << gone;
            } else {
                ASSERT_NE(current, nullptr) << "after removing " << gone;
                EXPECT_EQ(current->id, c.currentAfter[k]) << "after removing " << gone;
            }
        }
    }
}

TEST(Installed, NullHidesTheInstalledObjectForItsScope) {
    Service service;
    Installed<Service>::Scope installed(&service);
    {
        // Null is an entry of its own that covers the service, not a request to do nothing.
        Installed<Service>::Scope none(nullptr);
        EXPECT_EQ(Installed<Service>::get(), nullptr);
    }
    EXPECT_EQ(Installed<Service>::get(), &service);
}

TEST(Installed, AnObjectInstalledTwiceStaysUntilBothAreRemoved) {
    Service a, b;
    Installed<Service>::Scope first(&a);
    Installed<Service>::Scope second(&b);
    {
        // The order is now a, b, a. Ending this scope must take away only the newest a, leaving b
        // current with the first a beneath it.
        Installed<Service>::Scope again(&a);
        EXPECT_EQ(Installed<Service>::get(), &a);
    }
    EXPECT_EQ(Installed<Service>::get(), &b);
    Installed<Service>::uninstall(&b);
    EXPECT_EQ(Installed<Service>::get(), &a);
    Installed<Service>::install(&b);  // given back to the scope that removes it
}

}  // namespace
