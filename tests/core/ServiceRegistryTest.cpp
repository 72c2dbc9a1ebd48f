#include <gtest/gtest.h>

#include "core/ServiceRegistry.h"

namespace {

struct Shop {
    int id = 0;
};
struct Quotes {
    int id = 0;
};
class OnlyDeclared;  // a reader may ask for a type it never sees defined

TEST(ServiceRegistry, EachTypeAnswersItsOwnOfferAndNullWithoutOne) {
    ServiceRegistry registry;
    Shop shop{1};
    Quotes quotes{2};
    EXPECT_EQ(registry.find<Shop>(), nullptr);
    registry.offer(&shop);
    registry.offer<const Quotes>(&quotes);
    EXPECT_EQ(registry.find<Shop>(), &shop);
    // const or not, one key: a const offer is found by both spellings.
    EXPECT_EQ(registry.find<const Quotes>(), &quotes);
    EXPECT_EQ(registry.find<Quotes>(), &quotes);
    EXPECT_EQ(registry.find<OnlyDeclared>(), nullptr);

    Shop other{3};
    registry.offer(&other);
    EXPECT_EQ(registry.find<Shop>(), &other) << "a second offer replaces the first";
    registry.offer<Shop>(static_cast<Shop*>(nullptr));
    EXPECT_EQ(registry.find<Shop>(), nullptr) << "null withdraws";
    registry.withdraw<Quotes>();
    EXPECT_TRUE(registry.empty());
}

TEST(ServiceRegistry, AProviderIsAskedAtEachLookup) {
    ServiceRegistry registry;
    Shop* made = nullptr;  // made later in the load
    registry.offer<Shop>([&made] { return made; });
    EXPECT_EQ(registry.find<Shop>(), nullptr);
    Shop shop;
    made = &shop;
    EXPECT_EQ(registry.find<Shop>(), &shop);
    registry.offer<Shop>(ServiceRegistry::Provider<Shop>());
    EXPECT_EQ(registry.find<Shop>(), nullptr) << "an empty provider withdraws";
}

}  // namespace
