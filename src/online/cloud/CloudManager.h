#pragma once
// The cloud-save manager: keeps a copy of the player's save folder in a hosted table service, one
// entity per player keyed by the Facebook user id, and restores it on request. The application
// makes it in its load stage and deletes it at the end.
//
// It is driven by the cloud button (startSync), by the boxes and the cloud dialog it queues
// (dialogDidClose), by the social id events, by its timer and by its requests' replies. It never
// syncs on its own. The service is a setting: the host is "social_net_cloud_account" followed by
// "social_net_cloud_host_suffix", reached over verified https, and each table's access query is
// the enciphered "social_net_cloud_sas_" + table. While any of them is empty nothing is ever sent
// (one log line at construction; a press shows MESSAGEBOX_CLOUD_NOT_SET_UP).
//
// Main thread only. Replies arrive on the HTTP worker thread and are handed to the main thread
// with the number of their request; a reply of a request superseded by a newer one is dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/SchedulerTime.h"
#include "core/Services.h"
#include "online/cloud/CloudScreens.h"
#include "online/cloud/CloudSyncProgress.h"
#include "online/http/ofxHttpUtils.h"

class CloudManager;
class CloudScreens;
class Config;
class Device;

// What the manager needs of the application above it; each may be unset (it then does nothing,
// reads nothing, or packs nothing).
struct CloudHooks {
    // The plain file names of the save folder.
    std::function<std::vector<std::string>()> listSaveFiles;
    // The named save files as one zip archive (".txt" ones only with includeText); nullopt when
    // no archive could be made.
    std::function<std::optional<std::string>(const std::vector<std::string>& names, bool includeText)> zipSaveFiles;
    // Checks the whole archive, then writes its files over the save files and runs the save
    // converters; false, with nothing written, for an archive it refuses.
    std::function<bool(const std::string& archive)> restoreSaveFiles;
    // The game after a restore: the reload registry, the game's reload, the package reactions.
    std::function<void()> reloadGame;
    // Every earned achievement announced again.
    std::function<void()> announceAchievements;
    // The local opened-element counts.
    std::function<CloudSyncProgress()> openedCounts;
    // The waiting overlay and the cloud dialog's place in the dialog queue (the application's);
    // null or unset: nothing is shown.
    std::function<CloudScreens*()> screens;
    // How the manager's boxes answer; null: no dialog is a box. Not owned.
    const MessageBoxQuery* messageBoxes = nullptr;
};

// The state of the manager's requests and boxes. Its reply operations run on the main thread.
class GetCloudSaveHandler {
public:
    enum Kind : int { kNone = 0, kDownload = 1, kUpload = 2 };

    GetCloudSaveHandler() = default;
    virtual ~GetCloudSaveHandler() = default;

    // A reply with a 2xx status.
    virtual void newResponse(ofxHttpResponse& response);
    // Any other reply, or none (418).
    virtual void newError(ofxHttpResponse& response);
    virtual void setOwner(CloudManager* owner) { m_owner = owner; }
    virtual int getKind() const { return m_kind; }
    virtual void setKind(int kind) { m_kind = kind; }
    // A cloud box or the cloud dialog is up: no other is shown.
    virtual bool isBoxShown() const { return m_boxShown; }
    virtual void setBoxShown(bool shown) { m_boxShown = shown; }
    // The cloud dialog through the owner, unless a box is up.
    void showCloudDialog(const CloudSyncProgress& local, const CloudSyncProgress& cloud);

private:
    void onUploadResult(int status);
    void parsingFailure(int status);

    int m_kind = kNone;
    bool m_boxShown = false;
    CloudManager* m_owner = nullptr;  // not owned; the manager holding this handler
};

class CloudManager : public DialogDelegate, public EventListener, public TimerListener {
public:
    // Dialog ids of the boxes and the dialog.
    enum BoxId : int {
        kBoxConnectError = 0,
        kBoxUploadSuccess = 1,
        kBoxUploadError = 2,
        kBoxDownloadError = 3,
        kDialogCloud = 4,
        kBoxReplaceSuccess = 5,
        kBoxUploadWarning = 6,
        kBoxDownloadWarning = 7,
        kBoxNotSetUp = 8,
        kBoxNoConnection = 9,
    };
    static constexpr const char* kDownloadedFile = "save_downloaded.zip";
    static constexpr const char* kNetwork = "facebook";

    // services: the settings, the scheduler, the device, the clock, the save paths; it must outlive
    // the manager. http: the utility the table requests go through; null for the process-wide one.
    CloudManager(const Services& services, CloudHooks hooks, ofxHttpUtils* http = nullptr);
    // Leaves the bus, cancels its timer and waits for a request in flight to be answered.
    ~CloudManager() override;
    CloudManager(const CloudManager&) = delete;
    CloudManager& operator=(const CloudManager&) = delete;

    // The cloud button: mode 0 the Facebook-keyed cloud, 1 a store's cloud button.
    virtual void startSync(int mode);
    virtual void startUpload();
    // The debug upload, keyed by the device id, with the ".txt" files too; a cheat only.
    virtual void startDebugUpload();
    virtual void uploadSave(const std::vector<std::string>& files);
    virtual void debugUploadSave(const std::vector<std::string>& files);
    void onDirListed(const std::vector<std::string>& files);
    void downloadSave();

    void dialogDidClose(Dialog* dialog, int dialogId) override;
    bool onEvent(Event* event) override;
    void onTimer(double elapsedMs) override;

    // The dialog with the two records, as box 4; it does not look at the box flag.
    void showCloudDialog(const CloudSyncProgress& local, const CloudSyncProgress& cloud);
    // Made by the class factory on first use; null when no "CloudSaveDialog" is registered.
    CloudDialogControl* getCloudSaveDialog();

    // "social_net_cloud_enabled" is a decimal number other than 0.
    bool isCloudEnabled() const;
    // Host and the player table's access query are set: requests may be sent.
    bool isConfigured() const;
    bool isFacebookConnected() const;
    bool hasFacebookUserId() const;
    // "https://" host: the table endpoint's scheme and host, "" while unconfigured.
    std::string host() const;
    CloudSyncProgress localCounts() const;
    int mode() const { return m_mode; }
    GetCloudSaveHandler& handler() { return m_handler; }
    // Number of the newest request sent; 0 before the first.
    std::uint64_t requestNumber() const { return m_requestNumber; }

private:
    friend class GetCloudSaveHandler;
    class Reply;  // the listener of one request

    void connectFacebook();
    void onFacebookConnectDone(int result);
    // "", with a log line, when the cloud cannot be asked.
    std::string accessQuery(const std::string& table) const;
    // Sends the request; listen: whether its reply is read.
    void send(int method, const std::string& table, const std::string& path, const std::string& body, bool listen);
    // Main thread: a reply of request number.
    void onReply(std::uint64_t number, ofxHttpResponse& response, bool ok);
    void applyDownloadedSave();
    // A box unless one is up; caption2 "" for a one-button box.
    void showBox(int id, const std::string& textKey, const std::string& caption1, const std::string& caption2);
    void showOverlay();
    void hideOverlay();
    void sendStat(const std::string& name, const std::string& value = std::string());
    Config* config() const;
    Device* device() const;

    GetCloudSaveHandler m_handler;
    std::unique_ptr<CloudDialogControl> m_dialog;
    bool m_connectPending = false;
    bool m_retryPending = false;
    bool m_debugUpload = false;
    int m_mode = 0;

    const Services& m_services;
    CloudHooks m_hooks;
    ofxHttpUtils* m_http;  // not owned
    std::uint64_t m_requestNumber = 0;
    std::vector<std::unique_ptr<Reply>> m_replies;  // listeners of requests not yet answered
    // Work posted to the main thread holds it weakly: a manager gone hears nothing.
    std::shared_ptr<CloudManager*> m_alive;
};
