/*
 * Checks how commands are read from XML and how they reach the handler they name. The reading
 * tests parse short documents with TinyXML and compare the resulting commands field by field. The
 * dispatch tests register recording receivers, send commands through the registry and look at what
 * arrived and what dispatch answered. They mostly share the process-wide registry, which outlives
 * a test, so they use names of their own and leave no entry of a dead receiver behind.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/Installed.h"

namespace {

// The document is destroyed on return, so the commands must hold their own text. EXPECT is used
// because an ASSERT cannot return from a function that has a result.
std::vector<Command> readAll(const char* xml, const char* childTag) {
    TiXmlDocument doc;
    doc.Parse(xml);
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
    std::vector<Command> commands;
    readCommandElements(commands, doc.RootElement(), childTag);
    return commands;
}

TEST(Command, ReadsClickElements) {
    struct Expected {
        std::string name;
        std::vector<std::string> params;
        std::string handler, tag, id;
    };
    struct Case {
        const char* what;
        const char* xml;
        std::vector<Expected> commands;
    };
    // A param attribute comes before the Param children: the first case gives MainMenu, then
    // crossfade, and the bare Param adds no third entry. An empty attribute still counts, so
    // param="" gives one empty parameter while no attribute gives none. In the last case z stays
    // out because it is a grandchild of the element being read.
    const Case cases[] = {
        {"param first, then Param values; a Param without value adds nothing",
         R"(<B><Click cmd="layout" param="MainMenu" handler=""><Param value="crossfade"/><Param/></Click></B>)",
         {{"layout", {"MainMenu", "crossfade"}, "", "", ""}}},
        {"no cmd: nothing", R"(<B><Click param="MainMenu" handler="x"/></B>)", {}},
        {"an empty param attribute is a parameter", R"(<B><Click cmd="a" param=""/></B>)", {{"a", {""}, "", "", ""}}},
        {"tag and id only on their own command",
         R"(<B><Click cmd="a"/><Click cmd="b" tag="t" id="i" handler="cur_layout"/><Click cmd="c"/></B>)",
         {{"a", {}, "", "", ""}, {"b", {}, "cur_layout", "t", "i"}, {"c", {}, "", "", ""}}},
        {"other children are not commands", R"(<B><Action cmd="x"/><Click cmd="y"><Click cmd="z"/></Click></B>)",
         {{"y", {}, "", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto commands = readAll(c.xml, "Click");
        // Stops on a different count, since the loop indexes both lists with the same i.
        ASSERT_EQ(commands.size(), c.commands.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(commands[i].name, c.commands[i].name);
            EXPECT_EQ(commands[i].params, c.commands[i].params);
            EXPECT_EQ(commands[i].handler, c.commands[i].handler);
            EXPECT_EQ(commands[i].tag, c.commands[i].tag);
            EXPECT_EQ(commands[i].id, c.commands[i].id);
        }
    }
}

TEST(Command, AppendsToTheCallersList) {
    std::vector<Command> commands{Command("old", {}, "", "keep")};
    TiXmlDocument doc;
    doc.Parse(R"(<Click cmd="new" tag="t"/>)");
    readCommandElement(commands, doc.RootElement());
    // A null element adds nothing, which keeps the size at 2.
    readCommandElement(commands, nullptr);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].tag, "keep");
    EXPECT_EQ(commands[1].tag, "t");
}

// Keeps copies of what it is sent, so a test can look at them after the command is gone, and
// answers with the value given at construction.
class Receiver : public CommandHandler {
public:
    explicit Receiver(bool handles = true) : m_handles(handles) {}
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override {
        if (action) action();  // first, so that a receiver reading after it is shown
        received.push_back(name);
        lastParams = params;
        return m_handles;
    }
    std::vector<std::string> received;
    std::vector<std::string> lastParams;
    std::function<void()> action;

private:
    bool m_handles;
};

CommandRegistry& registry() { return CommandRegistry::instance(); }

TEST(CommandRegistry, LaterRegistrationWinsAndSurvivesTheOldOnesUnregister) {
    Receiver a, b;
    registry().registerHandler("test_replace", &a);
    registry().registerHandler("test_replace", &b);
    // b holds the name by now, so this call for a must leave it alone; the one with nullptr below
    // removes the entry whoever holds it.
    registry().unregisterHandler("test_replace", &a);
    EXPECT_EQ(registry().find("test_replace"), &b);
    registry().unregisterHandler("test_replace", nullptr);
    EXPECT_EQ(registry().find("test_replace"), nullptr);
}

TEST(CommandRegistry, DispatchAnswers) {
    Receiver handles(true), refuses(false);
    registry().registerHandler("test_handles", &handles);
    registry().registerHandler("test_refuses", &refuses);
    // The call counts are running totals over the table, not per row. They stay at 1 and 1 after
    // the second row because the last two names reach no receiver, so false covers both a refusal
    // and a name without a handler.
    struct Case {
        const char* handler;
        bool result;
        std::size_t handlesCalls, refusesCalls;
    };
    const Case cases[] = {
        {"test_handles", true, 1, 0},
        {"test_refuses", false, 1, 1},
        {"test_never_registered", false, 1, 1},
        {"TEST_HANDLES", false, 1, 1},  // handler names are case-sensitive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        EXPECT_EQ(registry().dispatch(Command("go", {"p"}, c.handler, "tag")), c.result);
        EXPECT_EQ(handles.received.size(), c.handlesCalls);
        EXPECT_EQ(refuses.received.size(), c.refusesCalls);
    }
    EXPECT_EQ(handles.lastParams, (std::vector<std::string>{"p"}));
    registry().unregisterHandler("test_handles", &handles);
    registry().unregisterHandler("test_refuses", &refuses);
}

TEST(CommandRegistry, EmptyHandlerNameReachesTheApplication) {
    Receiver application;
    // The handler found under the empty name is put back at the end, because later users of the
    // process share this registry.
    CommandHandler* previous = registry().find("");
    registry().registerHandler("", &application);
    EXPECT_TRUE(registry().dispatch(Command("quit", {}, "")));
    EXPECT_EQ(application.received, (std::vector<std::string>{"quit"}));
    registry().registerHandler("", previous);
}

TEST(CommandRegistry, PlainHandlerAcceptsNothing) {
    // Overrides nothing, so the refusal comes from the handling inherited from CommandHandler.
    struct Plain : CommandHandler {} plain;
    registry().registerHandler("test_plain", &plain);
    EXPECT_FALSE(registry().dispatch(Command("layout", {"MainMenu"}, "test_plain")));
}

TEST(CommandRegistry, DestroyedHandlerLeavesItsEntriesOnly) {
    Receiver other;
    {
        // Receiver declares no destructor; its entries go when the CommandHandler base is
        // destroyed. Both names must be cleared, or dispatch would call a dead object.
        Receiver gone;
        registry().registerHandler("test_gone_1", &gone);
        registry().registerHandler("test_gone_2", &gone);
        registry().registerHandler("test_gone_other", &other);
    }
    EXPECT_EQ(registry().find("test_gone_1"), nullptr);
    EXPECT_EQ(registry().find("test_gone_2"), nullptr);
    EXPECT_FALSE(registry().dispatch(Command("x", {}, "test_gone_1")));
    EXPECT_EQ(registry().find("test_gone_other"), &other);
}

TEST(CommandRegistry, ReceiverMayDestroyTheCommandsOwner) {
    Receiver receiver;
    registry().registerHandler("test_owner", &receiver);
    auto owned = std::make_unique<std::vector<Command>>();
    owned->push_back(Command("layout", {"MainMenu", "crossfade"}, "test_owner"));
    // The dispatched command lives in the vector this destroys, and the receiver copies name and
    // params after it. They must therefore not refer into that command: dispatch needs a copy of
    // its own.
    receiver.action = [&] { owned.reset(); };
    EXPECT_TRUE(registry().dispatch(owned->front()));
    EXPECT_EQ(receiver.lastParams, (std::vector<std::string>{"MainMenu", "crossfade"}));
}

// A registry of its own beside the process's: the installed one is instance() while installed,
// and a handler registered on both leaves both when it goes.
TEST(CommandRegistry, OwnedRegistryBesideTheProcesss) {
    Receiver kept;
    CommandRegistry own;
    {
        Receiver gone;
        own.registerHandler("test_owned", &gone);
        registry().registerHandler("test_owned", &gone);
        {
            Installed<CommandRegistry>::Scope installed(&own);
            EXPECT_EQ(&CommandRegistry::instance(), &own);
        }
        EXPECT_NE(&CommandRegistry::instance(), &own);
        // own is no longer installed here, yet it still takes a registration, which must not show
        // up in the process's registry.
        own.registerHandler("test_owned_kept", &kept);
    }
    EXPECT_EQ(own.find("test_owned"), nullptr);
    EXPECT_EQ(registry().find("test_owned"), nullptr);
    EXPECT_EQ(own.find("test_owned_kept"), &kept);
    EXPECT_EQ(registry().find("test_owned_kept"), nullptr);
}

}  // namespace
