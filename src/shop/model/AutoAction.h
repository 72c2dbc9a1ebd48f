#pragma once
// Timed actions after a purchase: once the player has bought a store product, the next mana
// product of the catalogue carries extra mana for "auto_action_timeout" seconds, as a temporary
// bonus pack "<product>_auto" that the purchase grants with the product while the action runs.
// The running actions are kept in "auto_action.xml" of the save folder. The feature is off unless
// "auto_action_enable" is on.
//
// The application's shop feature makes one in its load stage (before the purchases) and updates
// it every frame, which drops the actions whose time is over. Main thread only; no lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommodityManager;
class Config;
class Device;
class InAppManager;
class JsonDocument;
struct InAppProduct;
class TiXmlElement;

struct AutoActionSetup {
    std::function<Config*()> settings;
    std::function<Device*()> device;
    CommodityManager* commodities = nullptr;      // not owned
    std::function<InAppManager*()> purchases;     // may answer null (before the purchases load)
    std::function<std::int64_t()> clock;          // the application clock, Unix seconds
    std::string savePath;                         // "auto_action.xml" of the save folder
};

class AutoAction {
public:
    static constexpr const char* kSaveFile = "auto_action.xml";

    class ActionData {
    public:
        virtual ~ActionData() = default;
        // Reads an "Action" element: "id", "infoID", and the children "StartTime" (0 when missing or
        // not a number) and "Bonus".
        void load(const TiXmlElement* element);
        void save(TiXmlElement* element) const;

        std::uint32_t StartTime = 0;  // application clock's seconds at the start (low 32 bits)
        std::string id;               // the product that carries the bonus
        std::string infoID;           // its catalogue key at the start; kept in the save only
        std::string Bonus;            // the temporary pack's JSON; empty: no pack
    };

    explicit AutoAction(AutoActionSetup setup = {});
    // Saves the list when the feature is on (off, the saved file stays as it is).
    virtual ~AutoAction();
    AutoAction(const AutoAction&) = delete;
    AutoAction& operator=(const AutoAction&) = delete;

    bool isEnabled() const;
    // Drops the actions outside their window (the end second still runs), with their packs.
    void update();
    // A purchase has finished: starts the next action when the feature is on.
    void onInAppBought(const std::string& productName);
    // The running action of the product; null for none or an empty name.
    const ActionData* findAction(const std::string& productName) const;
    // Seconds left of the bonus of the product whose bonus runs now; 0 for none.
    std::int64_t getInAppBonusTimeLeft() const;

    // The product the purchase of bought leads to ("" for none): the configured one, else the
    // default choice.
    std::string chooseActionProduct(const std::string& bought) const;
    std::string chooseDefaultActionProduct(const std::string& bought) const;
    // 2 a mana product to offer, 1 stop the walk, 0 go on.
    int classifyProduct(const InAppProduct& entry) const;
    void startAction(const std::string& product);
    void removeAutoBonusPack(const ActionData& action);

    void load();
    void save();
    const std::vector<ActionData>& actions() const { return m_actions; }

private:
    Config* config() const;
    Device* device() const;
    InAppManager* purchases() const { return m_setup.purchases ? m_setup.purchases() : nullptr; }
    std::uint32_t clockLow() const;
    std::uint32_t timeout() const;
    bool isRunning(const ActionData& action) const;
    std::string buildBonusPack(const ActionData& action) const;
    void sendUpdate();
    // Removes the pack of the action unless another running record still names it.
    void releasePack(const ActionData& action, const std::vector<ActionData>& remaining);

    AutoActionSetup m_setup;
    std::vector<ActionData> m_actions;
    std::unique_ptr<JsonDocument> m_configured;  // "auto_action_info"; "{}" when empty
};

// The action's pack name: its id and "_auto".
std::string autoBonusPackName(const AutoAction::ActionData& action);
