#pragma once
// The store of this platform: there is no payment store on Linux, so the program's own store
// answers the device's in-app calls offline. Its mode comes from the command line
// ("--store off|emulated|script:FILE") or else the setting "local_store" (default off):
//   off       nothing is offered: the device has no in-app purchases and refuses every purchase;
//   emulated  a purchase asks the player with a yes/no box ("BUY_THIS_INAPP_EMULATED") unless the
//             player has just said yes to it in the game's own box (noteAsked);
//   script    every request is answered by the next line of the file:
//               <product> ok [receipt] | cancel | pending | already_owned | error <text>
//               restore <product> <receipt>   (answers a restore request, a line per purchase)
//             an unscripted request is cancelled and logged.
// Answers come a frame later through the main-thread queue the store is handed; consuming is
// always answered ok at once.
// Prices: the setting "steam_prices", else data/store/prices.xml in the current language.
// Owned by the SteamDevice. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Device.h"

class Config;
class MainThreadQueue;
class WinDevice;

class LocalStore {
public:
    enum class Mode { Off, Emulated, Script };

    // The mode the command line chose ("" none); main sets it before the device is made.
    static void setCommandLineMode(const std::string& mode);
    static const std::string& commandLineMode();
    // Reads an option's word: "off", "emulated" or "script:FILE" (a file name not empty). False
    // for any other word.
    static bool parseMode(const std::string& word, Mode& mode, std::string& scriptPath);

    // emulator: the device that shows the yes/no box of the emulated mode; not owned. answers: where
    // the answers wait for the main thread (the start-up's, which outlives the store); null drops
    // them with a logged error.
    LocalStore(WinDevice& emulator, std::function<Config*()> settings, MainThreadQueue* answers);
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // The command line's mode, else the setting's; a word that is not a mode is off (logged once).
    Mode mode();
    bool offersInApps() { return mode() != Mode::Off; }
    // True when the request was taken; its answer comes a frame later. Off refuses (false).
    bool buy(const std::string& product, PurchaseCallback callback);
    // The player has just said yes to the product in the game's box: its next purchase in the
    // emulated mode is granted without a box of its own (any other purchase forgets it).
    void noteAsked(const std::string& product) { m_asked = product; }
    void consume(const std::string& product, const std::string& receipt, PurchaseCallback callback);
    // The script's leading "restore" lines; other modes know no earlier purchases (an empty,
    // successful answer).
    void retrieve(std::vector<RestoredPurchase>& restored, std::recursive_mutex* lock, std::function<void(int)> done);
    // Fills the price texts; false when neither the setting nor the data file gives a list.
    bool fillPrices(std::vector<PricedProduct*>& products, std::recursive_mutex* lock);

    // The shipped price file ("store/prices.xml" of the data); tests point it elsewhere.
    void setPricesFile(std::string path) { m_pricesFile = std::move(path); }

    // The script lines not answered yet.
    std::size_t scriptLinesLeft();

private:
    bool loadScript();
    void post(std::function<void()> answer);
    bool pricesFromSetting(std::vector<PricedProduct*>& products, std::recursive_mutex* lock);
    bool pricesFromData(std::vector<PricedProduct*>& products, std::recursive_mutex* lock);

    WinDevice& m_emulator;  // not owned; owns this store
    std::function<Config*()> m_settings;
    MainThreadQueue* m_answers;  // not owned; may be null
    std::string m_scriptPath;        // the file of the loaded script
    std::vector<std::string> m_script;
    std::size_t m_next = 0;          // the next line to answer
    bool m_scriptLoaded = false;
    std::string m_badModeLogged;
    std::string m_pricesFile;  // "" the shipped one
    std::string m_asked;       // the product the player has just said yes to ("" none)
    // Posted answers hold it weakly: they do nothing once the store is gone.
    std::shared_ptr<LocalStore*> m_self = std::make_shared<LocalStore*>(this);
};

// Takes "--store WORD" (or "--store=WORD") out of the arguments, the last counting, and hands it to
// LocalStore::setCommandLineMode. False, with the reason in error, for a missing or unknown word.
bool takeStoreOption(std::vector<std::string>& args, std::string& error);
