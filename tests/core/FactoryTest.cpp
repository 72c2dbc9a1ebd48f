/*
 * Small class families are registered by name in a Factory and created again through a requested
 * base type, checking both the class that comes back and that rejected objects are destroyed. Most
 * tests use a local registry so that their names do not leak into others; the process-wide one is
 * used where the default argument is under test. Table rows remember which registry they have run
 * against, and a copied registry can be installed as the current one for a scope. A shared count
 * of living widgets exposes leaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Factory.h"
#include "core/Installed.h"

namespace {

// Tests compare this with absolute values, so every widget a test creates must be gone when that
// test ends. Layout and EffectorWidget objects are not counted.
int g_alive = 0;  // objects of the test classes alive now

// Derived widgets are counted once each, through this base constructor and destructor.
struct Widget : im::FactoryObject {
    Widget() { ++g_alive; }
    ~Widget() override { --g_alive; }
    virtual std::string kind() const { return "Widget"; }
};
struct Label : Widget {
    std::string kind() const override { return "Label"; }
};
struct KButton : Widget {
    std::string kind() const override { return "KButton"; }
};
struct Layout : im::FactoryObject {
    virtual ~Layout() = default;
    virtual std::string kind() const { return "Layout"; }
};
struct TreeMainGame : Layout {
    std::string kind() const override { return "TreeMainGame"; }
};
struct ZSTreeMainGame : TreeMainGame {
    std::string kind() const override { return "ZSTreeMainGame"; }
};
// The factory part need not be the first base.
struct IUpdatable {
    virtual ~IUpdatable() = default;
    int frames = 0;
};
// With IUpdatable first, the FactoryObject part does not start at the address of the whole object,
// so a creator's result has to be converted by a real cast, not reinterpreted.
struct EffectorWidget : IUpdatable, im::FactoryObject {
    std::string kind() const { return "EffectorWidget"; }
};

im::FactoryObject* makeNothing() { return nullptr; }

TEST(Factory, NamesMatchWithOnlyAsciiLettersFolded) {
    Factory registry;
    registry.registerClass("Text", factoryCreate<Label>);
    registry.registerClass("a_b", factoryCreate<Label>);
    registry.registerClass("[x@", factoryCreate<Label>);
    registry.registerClass("\xC3\x84pfel", factoryCreate<Label>);  // UTF-8 capital A umlaut
    registry.registerClass("\xC4", factoryCreate<Label>);          // a Latin-1 capital A umlaut byte
    struct Case {
        const char* name;
        bool made;
    };
    // The bracket and accent rows catch folding that merely flips bit 0x20. That bit separates 'A'
    // from 'a', but also '[' (0x5B) from '{' (0x7B), '@' from '`', and byte 0xC4 from 0xE4, and
    // none of those pairs may match. "\xC3\x84PFEL" matches because only its ASCII letters differ
    // from the registered name.
    const Case cases[] = {
        {"Text", true},   {"TEXT", true},   {"text", true},          {"tExT", true},
        {"Text ", false}, {" Text", false}, {"Tex", false},          {"", false},
        {"A_B", true},    {"a-b", false},   {"[X@", true},           {"{x@", false},
        {"[x`", false},   {"\xC3\x84PFEL", true}, {"\xC3\xA4pfel", false}, {"\xE4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = Factory::create<Widget>(c.name, registry);
        EXPECT_EQ(made != nullptr, c.made);
        if (made) {
            EXPECT_EQ(made->kind(), "Label");
        }
    }
}

TEST(Factory, WrongTypeIsDeletedAndNull) {
    Factory registry;
    registry.registerClass("Button", factoryCreate<KButton>);
    registry.registerClass("Nothing", makeNothing);
    // The creator does run here and yields a KButton, which is not a Layout. The count of zero on
    // the next line shows that the rejected object was deleted.
    EXPECT_EQ(Factory::create<Layout>("Button", registry), nullptr);
    EXPECT_EQ(g_alive, 0);
    // A creator that returns null gives the caller null, just like a failed type check.
    EXPECT_EQ(Factory::create<Widget>("Nothing", registry), nullptr);
    auto button = Factory::create<Widget>("button", registry);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind(), "KButton");
    EXPECT_EQ(g_alive, 1);
}

TEST(Factory, CreateOrDefaultFallsBackToAPlainObject) {
    Factory registry;
    registry.registerClass("Button", factoryCreate<KButton>);
    registry.registerClass("TreeMainGame", factoryCreate<TreeMainGame>);
    struct Case {
        const char* name;
        const char* kind;
    };
    const Case cases[] = {
        {"TreeMainGame", "TreeMainGame"},
        {"Button", "Layout"},  // made, not a Layout, deleted: a plain Layout instead
        {"Unregistered", "Layout"},
        {"", "Layout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = Factory::createOrDefault<Layout>(c.name, registry);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->kind(), c.kind);
        // The layout is still alive at this point but is not counted, so anything above zero would
        // be the rejected KButton of the "Button" row.
        EXPECT_EQ(g_alive, 0);
    }
}

TEST(Factory, ReRegistrationReplacesForNewObjectsOnly) {
    Factory registry;
    registry.registerClass("TreeMainGame", factoryCreate<TreeMainGame>);
    auto before = Factory::create<Layout>("TreeMainGame", registry);
    // The different spelling folds to the same entry, so this replaces the creator. The object
    // made earlier keeps its class.
    registry.registerClass("TREEMAINGAME", factoryCreate<ZSTreeMainGame>);
    auto after = Factory::create<Layout>("treemaingame", registry);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->kind(), "TreeMainGame");
    EXPECT_EQ(after->kind(), "ZSTreeMainGame");
}

TEST(Factory, CreatesThroughABaseThatIsNotFirst) {
    Factory registry;
    registry.registerClass("EfxAlpha", factoryCreate<EffectorWidget>);
    auto effector = Factory::create<EffectorWidget>("EfxAlpha", registry);
    ASSERT_NE(effector, nullptr);
    effector->frames = 3;  // the IUpdatable part is where it belongs
    EXPECT_EQ(effector->kind(), "EffectorWidget");
    // The object is a FactoryObject but no Widget, so the request fails although the name is
    // registered.
    EXPECT_EQ(Factory::create<Widget>("EfxAlpha", registry), nullptr);
}

TEST(FactoryRow, RunningATableAgainRegistersNothing) {
    Factory registry;
    FactoryRow table[] = {{"Text", factoryCreate<Label>}, {"Button", factoryCreate<KButton>}};
    runFactoryRows(table, registry);
    registry.registerClass("Text", factoryCreate<KButton>);  // other code replaces one name
    // Both rows have already run against this registry, so "Text" keeps the KButton creator;
    // registering again would bring Label back.
    runFactoryRows(table, registry);
    EXPECT_EQ(Factory::create<Widget>("Text", registry)->kind(), "KButton");
    EXPECT_EQ(Factory::create<Widget>("Button", registry)->kind(), "KButton");
    EXPECT_TRUE(table[0].hasRun(registry));
}

TEST(FactoryRow, ATableRunAgainstTwoRegistriesRegistersInBoth) {
    // The table is const and shared, yet each row has to track its runs per registry: a single
    // "done" mark would leave the second registry empty.
    static const FactoryRow table[] = {{"Text", factoryCreate<Label>}, {"Button", factoryCreate<KButton>}};
    Factory first, second;
    runFactoryRows(table, first);
    runFactoryRows(table, second);
    for (Factory* registry : {&first, &second}) {
        ASSERT_NE(Factory::create<Widget>("Text", *registry), nullptr);
        EXPECT_EQ(Factory::create<Widget>("Text", *registry)->kind(), "Label");
        EXPECT_EQ(Factory::create<Widget>("Button", *registry)->kind(), "KButton");
        EXPECT_TRUE(table[1].hasRun(*registry));
    }
    Factory untouched;
    EXPECT_FALSE(table[0].hasRun(untouched));
}

TEST(Factory, ProcessRegistryIsOneAndKeepsEntries) {
    // This entry stays in the process registry after the test, hence a name that other tests are
    // unlikely to use.
    Factory::instance().registerClass("test_factory_label", factoryCreate<Label>);
    EXPECT_EQ(&Factory::instance(), &Factory::instance());
    auto label = Factory::create<Widget>("TEST_factory_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind(), "Label");
}

// The application's registry starts from the process's and grows apart from it; installed, it is
// what instance() and the default arguments answer.
TEST(Factory, CopyStartsFromTheOtherAndGrowsApart) {
    Factory base;
    base.registerClass("test_copy_label", factoryCreate<Label>);
    auto copy = Factory::copyOf(base);
    copy->registerClass("test_copy_widget", factoryCreate<Widget>);
    // Added after the copy was taken, so the copy must not see it; the copy's own addition must
    // not reach the base either.
    base.registerClass("test_copy_late", factoryCreate<Label>);
    EXPECT_NE(copy->find("test_copy_label"), nullptr);
    EXPECT_EQ(copy->find("test_copy_late"), nullptr);
    EXPECT_EQ(base.find("test_copy_widget"), nullptr);
    {
        Installed<Factory>::Scope installed(copy.get());
        EXPECT_EQ(&Factory::instance(), copy.get());
        EXPECT_NE(Factory::create<Widget>("test_copy_widget"), nullptr);
    }
    // The scope has ended, so the default argument no longer means the copy, and the name is
    // unknown again.
    EXPECT_EQ(Factory::create<Widget>("test_copy_widget"), nullptr);
}

}  // namespace
