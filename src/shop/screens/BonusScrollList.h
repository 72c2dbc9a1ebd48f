#pragma once
// The shop's bonus list ("BonusList"): free goods for doing something outside the game. Its entries
// are the "shop_bonus_<n>" settings (JSON; "=" is accepted for ":"):
//   "type"    "facebook", "twitter", "googleplus", "custom" or another word; upper-cased it names
//             the row's texts ("SHOP_BONUS_BTN_<TYPE>", "SHOP_BONUS_DESC_<TYPE>"), the reward box's
//             message ("SHOP_BONUS_MESSAGEBOX_<TYPE>") and the icon property "ICON_<TYPE>"
//   "class"   for "custom": the bonus handler (BonusHandler.h)
//   "action"  "checked" (the bonus checker verifies it later), "timed" (at once; listed again
//             "timeout" seconds after, at least a minute), "server" (the server grants it), any
//             other word (at once, once)
//   "uri"     the link the button opens (http, https or mailto; or a network name, opened through
//             the device's link of that name); "id" the pack; "timeout" seconds; "text", "reward"
//             for the install handler.
// The rows are the container's children "free0", "free1" ... with "box" (BonusPackWidget),
// "price", "desc" (texts), "btn" (button), "free_icon" (image) and "small"/"big" with "img_abox";
// "stub_image" shows when nothing is listed. The list is rebuilt at each appearance, on
// "event_shop_bonus_update_buttons" and after a taken entry's layout switch. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "ui/KButton.h"
#include "ui/Widget.h"

class JsonDocument;
class ScalingImage;
class TiXmlElement;

class BonusScrollList : public Widget, public KButtonDelegate, public DialogDelegate, public EventListener {
public:
    static constexpr const char* kTypeIconFallback = "shop_money/sign_viewads.png";
    static constexpr const char* kBoxPictureFallback = "shop_money/energy_slot_free.png";

    BonusScrollList();
    ~BonusScrollList() override;

    // "container": the name of the rows' holder in the parent (empty: the list itself); "show_btn":
    // a button of the parent that scrolls the rows into view.
    void loadFromXml(const std::string& filePath, const TiXmlElement* element) override;
    void willAppear() override;
    void didDisappear() override;
    void buttonClicked(KButton* button) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    bool onEvent(Event* event) override;  // always false

    // Reads the entries and fills the rows.
    void fill();
    // Lets go of the rows, the entries and the cached images.
    void clear();

    // The keys of the listed entries, in order.
    std::vector<std::string> listedKeys() const;
    // How many rows the last fill used.
    int shownCount() const { return m_shown; }
    bool isWaitingConnect() const { return m_waitingConnect; }
    Widget* getContainer() const { return m_container; }

    // Opens an entry's link: http, https and mailto addresses as they are; a network name through
    // the host's device's link of that name; anything else is refused and logged. False when
    // refused. The links open on the host's device (null: the installed one).
    static bool openEntryLink(const std::string& uri, WidgetHost* host);

private:
    struct Entry {
        std::string key;
        std::unique_ptr<JsonDocument> doc;
    };
    void fillEntries();
    void fillRows();
    void activateEntry(const Entry& entry);
    ScalingImage* typeIcon(const std::string& word);
    ScalingImage* boxPicture(const std::string& path);
    ScalingImage* cachedImage(const std::string& key, const std::string& name, bool fullPath, const char* fallback);

    std::string m_containerName;
    std::string m_showButtonName;
    Widget* m_container = nullptr;      // not owned
    KButton* m_showButton = nullptr;    // not owned
    std::vector<Entry> m_entries;
    std::map<KButton*, std::size_t> m_buttons;  // row button -> index into m_entries
    // Icon key -> (image manager name, full path, image); each holds one reference.
    std::map<std::string, std::pair<std::pair<std::string, bool>, ScalingImage*>> m_iconCache;
    bool m_waitingConnect = false;
    int m_shown = 0;
};
