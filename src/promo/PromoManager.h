#pragma once
// The client of the maker's promotion service. Once per run it asks the service which promotions
// to show, keeps the answer (the promo text) as "promo_manager_settings.json" of the cache folder
// for the next start, turns it into promo records, downloads the pictures they name into
// "promo_resources/" of the cache folder, deletes pictures no record names any more, and has
// every registered operator re-read the records. Widgets that show entries hold the data
// (addDataUser) so that a new text waits until the last of them is gone.
//
// Threads: everything runs on the main thread. The reply arrives on the HTTP worker and is
// handed to the main thread (the setup's post), where it is applied; only a 200 reply whose text
// parses with a "promo" array replaces the saved copy.
//
// Without a service address nothing is requested (one log line); the saved copy still applies.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/http/ofxHttpUtils.h"
#include "online/net/DownloadManager.h"

class PromoOperator;

// What a promo link points to, sent with the statistics.
struct PromoTarget {
    std::string platform;
    std::string store;
    std::string gameType;
    std::string gameID;
};

// One downloadable picture of a promo.
struct PromoFile {
    std::int32_t version = 0;
    std::string path;      // the address prefix on the promotion server
    std::string filename;  // as the server names it
    // "promo_resources/<id>/<version>/<filename reduced>", relative to the cache folder.
    std::string localName;

    // path immediately followed by filename.
    std::string getAddress() const { return path + filename; }
};

// One promo of the reply.
class PromoRecord {
public:
    std::int32_t id = 0;
    std::string promoType = "unknown";
    std::vector<std::unique_ptr<PromoFile>> files;  // in content order
    std::string json;  // the promo element written back as JSON; operators read their fields here

    // The first file whose path + filename equals the address; null when none.
    PromoFile* findFile(const std::string& address) const;
    // The "file" items of json's "content" with a path and a picture file name.
    void parseFiles();
};

// A file name of the server reduced to letters, digits, ".", "-" and "_" (others become "_",
// leading dots dropped); "" unless it ends in ".png", ".jpg" or ".jpeg" (letter case ignored).
std::string promoPictureName(const std::string& filename);

struct PromoManagerSetup {
    // The service's base address (its "/api/" path); "": no request is made.
    std::string serviceAddress;
    // Networking::commonQuery: "udid=...&version=...&platform=...&store=...&game_type=...&game_id=...".
    std::function<std::string()> commonQuery;
    // The current language resolved, upper case ("EN").
    std::function<std::string()> locale;
    // The screen scaler's factor; unset: 1.
    std::function<float()> scaleFactor;
    // A file of the cache folder -> its full path; a name ending in "/" gives a folder path
    // ending in "/". Unset: the name itself.
    std::function<std::string(const std::string&)> cachePath;
    // The cache folder relative to the download manager's folder (the save folder): picture
    // downloads are saved under this prefix + the local name.
    std::string downloadPrefix;
    // StatisticsManager::sendEvent (name, value); unset: no statistics. Main thread.
    std::function<void(const std::string&, const std::string&)> sendStat;
    // Hands work to the main thread; unset: the installed queue (postToMainThread).
    std::function<void(std::function<void()>)> post;
    // The HTTP utility of the request; null: the process-wide one. Not owned.
    ofxHttpUtils* http = nullptr;
    // The download manager; unset or null: no downloads.
    std::function<DownloadManager*()> downloads;
};

class PromoManager : public ofxHttpEventListener, public DownloadManagerDelegate {
public:
    static constexpr const char* kSettingsFile = "promo_manager_settings.json";
    static constexpr const char* kResourceFolder = "promo_resources/";
    static constexpr const char* kModule = "PromoManager";

    // The installed manager when a test installed one (Installed<PromoManager>), else the
    // process's, built on first use from the setup given to setup() (sending the run's request).
    static PromoManager& instance();
    // The setup of the process's manager; call before its first use.
    static void setup(PromoManagerSetup setup);

    // Builds the request address, applies the saved copy and sends the request.
    explicit PromoManager(PromoManagerSetup setup);
    // Leaves the HTTP utility; a reply not yet applied is dropped.
    ~PromoManager() override;
    PromoManager(const PromoManager&) = delete;
    PromoManager& operator=(const PromoManager&) = delete;

    // Applies the saved copy, then queues the request (none without a service address).
    virtual void requestPromos();
    // The data-change rule: deferred while data users exist; an empty text from the server
    // re-applies the saved copy; otherwise saved, parsed, downloads and clean-up, operators reloaded.
    virtual void setPromoData(const std::string& text, bool fromServer);

    // HTTP worker: hands the reply to the main thread.
    void newResponse(ofxHttpResponse& response) override;
    void newError(ofxHttpResponse& response) override;
    void downloadFinished(const std::string&, const std::string&) override {}
    void downloadFailed(const std::string&, const std::string&) override {}

    // Records of the type in record order; every record for "".
    std::vector<PromoRecord*> getPromos(const std::string& promoType) const;
    // "link=<encoded link>" and, with a target, its four values unencoded; see the statistics.
    virtual void sendPromoStat(const std::string& eventName, const std::string& link, const PromoTarget* target);
    static std::string promoStatValue(const std::string& link, const PromoTarget* target);

    virtual void addDataUser();
    // Not below 0; at 0 a pending text is applied (fromServer false).
    virtual void removeDataUser();
    int dataUsers() const { return m_dataUsers; }
    bool updatePending() const { return m_updatePending; }

    // Operators register themselves on construction and leave on destruction.
    void addOperator(PromoOperator* op);
    void removeOperator(PromoOperator* op);
    void reloadOperators();

    // The full path of a file of the cache folder.
    std::string cachePath(const std::string& name) const;
    const std::string& requestAddress() const { return m_requestAddress; }
    const std::string& promoText() const { return m_promoText; }
    int requestCount() const { return m_requests; }

private:
    // Main thread: a reply of the service.
    void takeReply(int status, const std::string& body);
    void parsePromos();
    void clearRecords();
    void downloadResources();
    // Deletes the files below the folder not in kept, then the folders left empty.
    void cleanResources(const std::vector<std::string>& kept);
    void deleteUnlisted(const std::string& folder, const std::vector<std::string>& kept, int depth);
    bool removeEmptyFolders(const std::string& folder, int depth);

    PromoManagerSetup m_setup;
    std::string m_requestAddress;
    std::string m_promoText;
    std::string m_pendingText;
    bool m_updatePending = false;
    int m_dataUsers = 0;
    int m_requests = 0;
    std::vector<std::unique_ptr<PromoRecord>> m_records;
    std::vector<PromoOperator*> m_operators;  // not owned; in registration order
    std::shared_ptr<PromoManager*> m_self;    // weak in posted replies
};
