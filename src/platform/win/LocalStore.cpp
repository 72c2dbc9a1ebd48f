/*
 * Answers in-app purchase, restore and price requests locally. Each purchase or restore request
 * first works out the current mode. In the script mode both kinds of request consume the same list
 * of lines through one cursor, so the order of the requests decides which answers they get.
 * Answers made here for purchases and restores go through post, which ties them to the store's
 * lifetime, while a purchase that needs a yes/no box is handed to the base device. Prices do not
 * depend on the mode: they are written straight into the caller's products, under the caller's
 * lock.
 */
#include "platform/win/LocalStore.h"

#include <tinyxml.h>
#include <utility>

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/DataPath.h"
#include "core/JsonDocument.h"
#include "core/JsonNode.h"
#include "core/Localization.h"
#include "core/MainThreadQueue.h"
#include "core/StringUtils.h"
#include "core/XmlUtils.h"
#include "kit/ofLog.h"
#include "platform/host/Clock.h"
#include "platform/host/Files.h"
#include "platform/win/WinDevice.h"

namespace {

constexpr char kModule[] = "LocalStore";
constexpr char kSetting[] = "local_store";
constexpr char kPricesFile[] = "store/prices.xml";
constexpr char kOption[] = "--store";
constexpr char kScriptPrefix[] = "script:";
constexpr char kUserCancelled[] = "inapp_user_cancelled";
constexpr char kBaseDeviceCancel[] = "User Canceled";

// A local static is built on first use, so the slot is ready however early the mode is set.
std::string& commandLineSlot() {
    static std::string mode;
    return mode;
}

// The first word of a line and the rest, blanks trimmed.
std::pair<std::string, std::string> firstWord(const std::string& text) {
    // Applied twice, this takes a script line apart: "cake ok r 17" gives "cake" and "ok r 17",
    // and that rest gives "ok" and "r 17". A detail may therefore contain blanks.
    const std::string line = trim(text);
    const std::size_t blank = line.find_first_of(" \t");
    if (blank == std::string::npos) return {line, {}};
    return {line.substr(0, blank), trim(line.substr(blank + 1))};
}

}  // namespace

void LocalStore::setCommandLineMode(const std::string& mode) { commandLineSlot() = mode; }
const std::string& LocalStore::commandLineMode() { return commandLineSlot(); }

// The match is exact, including case. The outputs are written only on a match, and scriptPath only
// for a script, so callers must not read them after false.
bool LocalStore::parseMode(const std::string& word, Mode& mode, std::string& scriptPath) {
    if (word == "off") {
        mode = Mode::Off;
        return true;
    }
    if (word == "emulated") {
        mode = Mode::Emulated;
        return true;
    }
    const std::string prefix = kScriptPrefix;
    // The strict size test refuses a bare "script:" (7 characters), while "script:a.txt" passes
    // and leaves "a.txt".
    if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0) {
        mode = Mode::Script;
        scriptPath = word.substr(prefix.size());
        return true;
    }
    return false;
}

LocalStore::LocalStore(WinDevice& emulator, std::function<Config*()> settings, MainThreadQueue* answers)
    : m_emulator(emulator), m_settings(std::move(settings)), m_answers(answers) {}

// Posted answers test this slot before they run; clearing it marks the store as gone even if
// something still holds the shared pointer.
LocalStore::~LocalStore() { *m_self = nullptr; }

// Worked out anew on each call, so without a command line mode a changed setting counts from the
// next request on.
LocalStore::Mode LocalStore::mode() {
    std::string word = commandLineMode();
    if (word.empty()) {
        Config* config = m_settings ? m_settings() : nullptr;
        word = config ? trim(config->getString(kSetting)) : std::string();
    }
    if (word.empty()) return Mode::Off;
    Mode chosen = Mode::Off;
    std::string path;
    if (!parseMode(word, chosen, path)) {
        // Only the last bad word is remembered: the same word repeated is logged once, but two
        // alternating bad words are logged each time.
        if (m_badModeLogged != word) {
            ofLogError(kModule) << "unknown store mode \"" << word << "\" (off, emulated or script:FILE): off";
            m_badModeLogged = word;
        }
        return Mode::Off;
    }
    // A new path makes the next loadScript start at its first line. The same path keeps the
    // cursor, even if the mode was something else in between.
    if (chosen == Mode::Script && path != m_scriptPath) {
        m_scriptPath = path;
        m_scriptLoaded = false;
    }
    return chosen;
}

// The result tells whether the script has any usable line at all, not whether some are still
// unanswered.
bool LocalStore::loadScript() {
    if (m_scriptLoaded) return !m_script.empty();
    // Set before the read, so an unreadable file is tried and logged once rather than at every
    // request.
    m_scriptLoaded = true;
    m_script.clear();
    m_next = 0;
    std::string text;
    if (!host::readFileAppend(m_scriptPath, text)) {
        ofLogError(kModule) << "the store script " << m_scriptPath << " cannot be read: every request is cancelled";
        return false;
    }
    std::vector<std::string> lines;
    split(lines, text, "\n", true);
    for (const std::string& line : lines) {
        const std::string trimmed = trim(line);
        // Blank lines and lines starting with '#' are dropped here, so m_next counts usable lines
        // only.
        if (!trimmed.empty() && trimmed[0] != '#') m_script.push_back(trimmed);
    }
    return !m_script.empty();
}

std::size_t LocalStore::scriptLinesLeft() {
    if (mode() == Mode::Script) loadScript();
    // The cursor moves only after a check that a line is there, so m_next never passes the size
    // and the subtraction cannot wrap. In the other modes this counts what is left of a script
    // loaded earlier, or 0.
    return m_script.size() - m_next;
}

void LocalStore::post(std::function<void()> answer) {
    if (!m_answers) {
        ofLogError(kModule) << "no main-thread queue was handed to the store: an answer is lost";
        return;
    }
    // The closure holds the slot weakly, so a waiting answer does not keep it alive, and a
    // callback is dropped if the store is destroyed first.
    std::weak_ptr<LocalStore*> self = m_self;
    m_answers->post([self, answer = std::move(answer)] {
        auto alive = self.lock();
        if (alive && *alive) answer();
    });
}

bool LocalStore::buy(const std::string& product, PurchaseCallback callback) {
    const Mode current = mode();
    // A refusal never runs the callback; the caller learns of it only from the false result.
    if (current == Mode::Off || !callback || product.empty()) {
        ofLogNotice(kModule) << "no store is switched on: the purchase of " << product << " is refused";
        return false;
    }
    // Compared before it is cleared, because a yes is good for one purchase. After
    // noteAsked("cake"), buying "tea" clears it, and a later purchase of "cake" shows the box
    // again.
    const bool asked = !m_asked.empty() && m_asked == product;
    m_asked.clear();
    if (current == Mode::Emulated && asked) {
        std::string receipt = std::to_string(host::clock().wallSeconds()) + "_" + product;
        post([callback, product, receipt] { callback(product, receipt, true, ""); });
        return true;
    }
    if (current == Mode::Emulated) {
        // The base device answers a cancel as "User Canceled", which the purchases would show as an
        // error; a player who says no has cancelled.
        PurchaseCallback mapped = [callback](const std::string& id, const std::string& receipt, bool ok,
                                             const std::string& error) {
            callback(id, receipt, ok, !ok && error == kBaseDeviceCancel ? std::string(kUserCancelled) : error);
        };
        // The qualified name bypasses virtual dispatch. SteamDevice overrides buyInApp to call
        // this method, so a plain call would come straight back here without end.
        return m_emulator.WinDevice::buyInApp(product, std::move(mapped));
    }
    loadScript();
    std::string receipt;
    bool ok = false;
    // Starts as a cancel, so a missing script, a line for another product and an unknown answer
    // word all end as one without further code.
    std::string error = kUserCancelled;
    const auto [name, rest] = m_next < m_script.size() ? firstWord(m_script[m_next]) : std::pair<std::string, std::string>();
    // An exhausted script gives an empty name, which cannot equal the product, as empty products
    // were refused above. A line for something else is not consumed: with "cake ok r17" next,
    // buying "tea" is cancelled and the line still waits for "cake".
    if (name == product) {
        ++m_next;
        const auto [answer, detail] = firstWord(rest);
        if (answer == "ok") {
            ok = true;
            error.clear();
            // "cake ok r17" hands over the receipt "r17"; a bare "cake ok" gets one made of the
            // clock's seconds and the product, such as "1700000000_cake".
            receipt = detail.empty() ? std::to_string(host::clock().wallSeconds()) + "_" + product : detail;
        } else if (answer == "cancel") {
            error = kUserCancelled;
        } else if (answer == "pending") {
            error = "inapp_pending";
        } else if (answer == "already_owned") {
            error = "already_owned";
        } else if (answer == "error") {
            error = detail.empty() ? std::string("SHOP_INAPP_ERROR") : detail;
        } else {
            ofLogError(kModule) << m_scriptPath << ": line " << m_next << " \"" << m_script[m_next - 1]
                                << "\" is no answer: cancelled";
        }
    } else {
        ofLogError(kModule) << "the store script " << m_scriptPath << " has no answer for the purchase of " << product
                            << (m_next < m_script.size() ? " (its next line is \"" + m_script[m_next] + "\")" : "")
                            << ": cancelled";
    }
    post([callback, product, receipt, ok, error] { callback(product, receipt, ok, error); });
    return true;
}

void LocalStore::consume(const std::string& product, const std::string& receipt, PurchaseCallback callback) {
    // The callback runs inside this call, in every mode, and gets the receipt back as it was
    // given.
    if (callback) callback(product, receipt, true, "");
}

void LocalStore::retrieve(std::vector<RestoredPurchase>& restored, std::recursive_mutex* lock,
                          std::function<void(int)> done) {
    std::vector<RestoredPurchase> found;
    if (mode() == Mode::Script) {
        loadScript();
        while (m_next < m_script.size()) {
            const auto [word, rest] = firstWord(m_script[m_next]);
            // Stops without consuming the line, which stays for the next purchase. Restore lines
            // further down are reached only once the purchases before them have been answered.
            if (word != "restore") break;
            ++m_next;
            const auto [product, receipt] = firstWord(rest);
            // The cursor has already moved, so a bare "restore" is used up without adding a
            // purchase.
            if (product.empty()) continue;
            found.push_back({product, receipt});
        }
    }
    {
        // The script is read before the lock is taken, so the lock covers only the append. Entries
        // already in the list stay.
        std::unique_lock<std::recursive_mutex> guard;
        if (lock) guard = std::unique_lock<std::recursive_mutex>(*lock);
        restored.insert(restored.end(), found.begin(), found.end());
    }
    // The answer a frame later, like the purchases'; the list is filled now, so that nothing is
    // written into it after its owner may have gone.
    post([done] {
        if (done) done(1);
    });
}

bool LocalStore::fillPrices(std::vector<PricedProduct*>& products, std::recursive_mutex* lock) {
    // Any non-empty setting settles the matter: the data file is then not read, even if the
    // setting lists none of the products.
    if (pricesFromSetting(products, lock)) return true;
    return pricesFromData(products, lock);
}

bool LocalStore::pricesFromSetting(std::vector<PricedProduct*>& products, std::recursive_mutex* lock) {
    Config* config = m_settings ? m_settings() : nullptr;
    const std::string text = config ? config->getString(cfg::kSteamPrices) : std::string();
    if (text.empty()) return false;
    JsonDocument json(text);
    if (json.failed())
        ofLogError("SteamDevice") << "setting steam_prices, line " << json.errorLine() << ": " << json.errorDescription();
    const std::string currency = json.child("currency").getString();
    std::unique_lock<std::recursive_mutex> guard;
    if (lock) guard = std::unique_lock<std::recursive_mutex>(*lock);
    for (JsonNode entry : json.child("prices").children()) {
        const std::string id = entry.child("id").getString();
        const std::string price = entry.child("price").getString() + " " + currency;
        // With an id listed twice the later entry wins, and every product with that id gets the
        // text. Price "1.99" and currency "EUR" give "1.99 EUR".
        for (PricedProduct* p : products)
            if (p && p->productId == id) p->priceText = price;
    }
    // Only texts still empty get the default; one filled by an earlier call stays.
    for (PricedProduct* p : products)
        if (p && p->priceText.empty()) p->priceText = "0.99 USD";
    return true;
}

bool LocalStore::pricesFromData(std::vector<PricedProduct*>& products, std::recursive_mutex* lock) {
    const std::string path = m_pricesFile.empty() ? ofToDataPath(kPricesFile) : m_pricesFile;
    std::string text;
    if (!m_emulator.readDataFile(path, text)) return false;
    TiXmlDocument document;
    if (!xmlParseText(text, &document)) return false;  // logged with its line
    const TiXmlElement* root = document.FirstChildElement("StorePrices");
    if (!root) {
        ofLogError(kModule) << path << ": no StorePrices element, no prices";
        return false;
    }
    Localization* texts = mainLocalization();
    const std::string language = texts && !texts->currentLanguage().empty() ? texts->currentLanguage() : "EN";
    const TiXmlElement* chosen = nullptr;
    const TiXmlElement* english = nullptr;
    // There is no early exit, so of several elements for one language the last is taken. Codes are
    // compared in upper case, so "de" matches "DE".
    for (const TiXmlElement* e = root->FirstChildElement("Language"); e; e = e->NextSiblingElement("Language")) {
        const std::string code = toUpper(xmlAttrString(e, "code", ""));
        if (code == toUpper(language)) chosen = e;
        if (code == "EN") english = e;
    }
    if (!chosen) chosen = english;
    if (!chosen) {
        ofLogError(kModule) << path << ": no prices for " << language << " nor EN";
        return false;
    }
    std::unique_lock<std::recursive_mutex> guard;
    if (lock) guard = std::unique_lock<std::recursive_mutex>(*lock);
    for (const TiXmlElement* e = chosen->FirstChildElement("Price"); e; e = e->NextSiblingElement("Price")) {
        const std::string id = xmlAttrString(e, "id", "");
        const std::string price = xmlText(e, "");
        // Products the file does not list keep their text; unlike the setting, the file brings no
        // default price.
        for (PricedProduct* p : products)
            if (p && !id.empty() && p->productId == id) p->priceText = price;
    }
    return true;
}

// Arguments that are not the store option keep their order: "game --store off -x" becomes "game
// -x". After a bad word the loop goes on, so every store option is removed even when the result is
// false, and error keeps the first reason.
bool takeStoreOption(std::vector<std::string>& args, std::string& error) {
    const std::string prefix = std::string(kOption) + "=";
    std::vector<std::string> rest;
    std::string chosen;
    bool good = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string word;
        if (args[i] == kOption) {
            if (i + 1 == args.size()) {
                if (good) error = "--store needs a word: off, emulated or script:FILE";
                good = false;
                continue;
            }
            // Takes the following argument whatever it looks like, and the extra step keeps it out
            // of the remaining arguments.
            word = args[++i];
        } else if (args[i].compare(0, prefix.size(), prefix) == 0) {
            word = args[i].substr(prefix.size());
        } else {
            rest.push_back(args[i]);
            continue;
        }
        LocalStore::Mode mode;
        std::string path;
        if (!LocalStore::parseMode(word, mode, path)) {
            if (good) error = "unknown store \"" + word + "\" (off, emulated or script:FILE)";
            good = false;
            continue;
        }
        // Reached only by valid words, so a bad one does not displace an earlier good one. The
        // whole word is kept, as LocalStore::mode parses it again.
        chosen = word;
    }
    args = std::move(rest);
    if (!chosen.empty()) LocalStore::setCommandLineMode(chosen);
    return good;
}
