/*
 * Feeds a GameFlow with small hand-written games and captures what it does with them. A test built
 * on GameFlowFixture fills actions and properties, then calls load(), which turns them into
 * episode files and a game list inside the device, has the flow read them and forgets the saves
 * made so far. The flow's services come from the application, where SetUp plugs in the fakes. A
 * test therefore arranges state through set() and mana(), and afterwards reads notifications.added
 * or device.takeWritten().
 */
#pragma once
// Set-up of the game flow tests: a headless application with a fixed clock, an in-memory device
// that records every save it writes, conditions the test switches through settings, and a small
// game list of two main episodes (one package), two quests and a puzzle.

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "GameTestSupport.h"
#include "HeadlessApplication.h"
#include "game/NotificationInfo.h"
#include "core/Config.h"
#include "core/SavePath.h"
#include "core/Factory.h"
#include "game/LogicCondition.h"
#include "core/ICommodity.h"
#include "core/INotificationManager.h"

namespace zs::test {

// Holds while the setting named by its "key" attribute is on.
class SwitchCondition : public LogicCondition {
public:
    void loadFromXml(const TiXmlElement* element) override {
        // Without a "key" attribute m_key keeps its earlier value; the base class gets the element
        // either way.
        if (element && element->Attribute("key")) m_key = element->Attribute("key");
        LogicCondition::loadFromXml(element);
    }
    bool isMet() override {
        // The setting is looked up on every call, so a test can flip the condition with the
        // fixture's set() after loading. Without settings the condition does not hold.
        Config* config = appConfig();
        return config && config->getBool(m_key);
    }

private:
    std::string m_key;
};

class AlwaysCondition : public LogicCondition {
public:
    bool isMet() override { return true; }
};

// The factory is shared by the whole process and must know these names before a flow parses
// actions that use them. Each SetUp registers the same pairs again.
inline void registerTestConditions() {
    Factory::instance().registerClass("test_switch", &factoryCreate<SwitchCondition>);
    Factory::instance().registerClass("test_always", &factoryCreate<AlwaysCondition>);
}

// A good counted in memory; spending never goes below 0.
class FakeCommodity : public ICommodity {
public:
    std::int64_t count = 0;
    std::int64_t getCount() const override { return count; }
    void add(std::int64_t amount, bool) override { count += amount; }
    // With a count of 5, spending 8 leaves 0 and the caller is not told of the shortfall. add()
    // has no such floor: a negative amount can take the count below 0.
    void spend(std::int64_t amount) override { count = std::max<std::int64_t>(0, count - amount); }
};

class FakeCommodities : public ICommodityManager {
public:
    std::map<std::string, FakeCommodity> goods;
    ICommodity* getCommodity(const std::string& name) override {
        // find() instead of operator[], so an unknown good gives null and is not created. The
        // pointer leads to the map's own entry, which stays in place when goods are added.
        auto it = goods.find(name);
        return it == goods.end() ? nullptr : &it->second;
    }
};

class FakeNotifications : public INotificationManager {
public:
    std::vector<std::string> added;  // "message|icon|game"
    void addUnlockNotification(const std::string& message, const std::string& icon,
                               const std::string& game) override {
        added.push_back(message + "|" + icon + "|" + game);
    }
    // "record:<type>" of any other record.
    void addNotification(std::unique_ptr<NotificationInfo> record) override {
        // Only the type name is kept, as the record dies on return; a null record leaves a bare
        // "record:".
        added.push_back("record:" + (record ? record->getTypeName() : std::string()));
    }
};

// Records the paths written to the save folder, in order.
class SaveRecordingDevice : public MemoryDevice {
public:
    std::vector<std::string> written;
    bool writeDocumentFile(const std::string& path, const std::string& data) override {
        // Noted before the base class tries the write, so a failed write is listed too.
        written.push_back(path);
        return MemoryDevice::writeDocumentFile(path, data);
    }
    std::vector<std::string> takeWritten() {
        std::vector<std::string> out;
        out.swap(written);
        return out;
    }
};

inline const char* kFlowElements =
    "<Element group=\"Base\">Water</Element>\n"
    "<Element group=\"Base\">Fire</Element>\n"
    "<Element group=\"Base\">Earth</Element>\n"
    "<Element group=\"Gas\">Steam</Element>\n"
    "<Element group=\"Earthy\">Mud</Element>\n"
    "<Element group=\"Hot\">Lava</Element>\n";

// The start set decides which rows can apply: Water and Fire fit the first row alone, while m1
// starts with all three Base elements and fits every row.
inline const char* kFlowReactions =
    "Water,Fire,Steam,$coins=+3\n"
    "Water,Earth,Mud,$coins=-1\n"
    "Earth,Fire,Lava,$coins=*5\n";

// Names are inserted unescaped, so they must be plain XML text.
inline std::string startElements(std::initializer_list<const char*> names) {
    std::string out = "<Start>";
    for (const char* n : names) out += std::string("<Element>") + n + "</Element>";
    return out + "</Start>";
}

class GameFlowFixture : public ::testing::Test {
protected:
    // Order matters: members are destroyed in reverse, so the device outlives scopedDevice, which
    // was given its address, and both outlive app.
    SaveRecordingDevice device;
    ScopedDevice scopedDevice{&device};
    FakeClock clock{1'700'000'000'000};
    HeadlessApplication app;
    FakeCommodities commodities;
    FakeNotifications notifications;

    // Actions of each game, as XML "Condition" elements; set before load().
    std::map<std::string, std::string> actions;
    std::map<std::string, std::string> properties;

    void SetUp() override {
        setSaveFolder("");
        registerTestConditions();
        // operator[] creates each good with a count of 0; any other name stays unknown until a
        // test adds it.
        for (const char* name : {"mana", "hint1", "hint2", "hint3"}) commodities.goods[name];
        app.commodities = &commodities;
        app.notifications = &notifications;
    }

    void writeData() {
        auto extra = [&](const std::string& name, const std::string& type, const std::string& start) {
            // A game the test gave no actions or properties gets an empty entry here, and so an
            // empty element.
            return "<GameType>" + type + "</GameType>" + start + "<Actions>" + actions[name] + "</Actions>" +
                   "<Properties>" + properties[name] + "</Properties>";
        };
        writeEpisode(device, "m1", kFlowElements, kFlowReactions, extra("m1", "main", startElements({"Water", "Fire", "Earth"})));
        writeEpisode(device, "m2", kFlowElements, kFlowReactions, extra("m2", "main", startElements({"Water", "Fire"})));
        writeEpisode(device, "q1", kFlowElements, kFlowReactions, extra("q1", "quest", startElements({"Water", "Fire"})));
        writeEpisode(device, "q2", kFlowElements, kFlowReactions, extra("q2", "quest", startElements({"Earth", "Fire"})));
        writeEpisode(device, "p1", kFlowElements, kFlowReactions, extra("p1", "puzzle", startElements({"Water", "Earth"})));
        // Paths here leave out the data folder: ep/m1/episode.xml is what writeEpisode stored as
        // data/ep/m1/episode.xml.
        device.dataFiles["data/zibble_sky.xml"] =
            "<Game>\n"
            "<Package name=\"m1\" file=\"ep/m1/episode.xml\" next=\"m2\" unlocked=\"1\" reset=\"next\" main=\"1\"/>\n"
            "<Package name=\"m2\" file=\"ep/m2/episode.xml\"/>\n"
            "<Package name=\"q1\" file=\"ep/q1/episode.xml\" next=\"q2\"/>\n"
            "<Package name=\"q2\" file=\"ep/q2/episode.xml\"/>\n"
            "<Package name=\"p1\" file=\"ep/p1/episode.xml\"/>\n"
            "</Game>\n";
    }

    void load(GameFlow& flow) {
        writeData();
        flow.loadGames();
        // Drops the saves made while loading, so the test sees just those its own steps cause.
        device.takeWritten();
    }
    FakeCommodity& mana() { return commodities.goods["mana"]; }
    void set(const std::string& key, const std::string& value) { app.config().setString(key, value); }
};

}  // namespace zs::test
