/*
 * Moves a save folder to and from a table-service entity and turns each outcome into a wait
 * overlay, a box or the cloud dialog. A press enters startSync, which downloads, logs in or shows
 * the dialog; answers return through dialogDidClose, which starts uploads directly and leaves
 * restores and retries to the timer. Requests leave through send, and their replies come back by
 * the main-thread queue to onReply, which passes the newest one to the handler. The handler's kind
 * must be set before send, since it decides how the reply is read. The handler's box flag, shared
 * by both classes, keeps a second box from opening over the first.
 */
#include "online/cloud/CloudManager.h"

#include <tinyxml.h>

#include <utility>

#include "core/Base64.h"
#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/EventNames.h"
#include "core/Factory.h"
#include "core/IAppInterface.h"
#include "core/MainThreadQueue.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"
#include "kit/ofxXmlSettings.h"
#include "online/cloud/CloudTable.h"
#include "online/social/SocialNetworks.h"
#include "online/social/SocialTaskQueue.h"

namespace {

constexpr char kModule[] = "CloudManager";
constexpr int kGet = 1;
constexpr int kPut = 8;
// Time between the player's yes to a restore and applyDownloadedSave, which does its work in one
// go on the main thread. The wait overlay is asked for before this delay starts.
constexpr double kApplyDelaySeconds = 0.1;

// Covers 200 to 299, so 204 passes and 304 does not. onUploadResult needs the test because
// newResponse and newError both lead to it.
bool isSuccess(int status) { return status >= 200 && status <= 299; }

// The element's text as a count; -1 when it is missing, has no text or is not a number.
std::int32_t readCount(const TiXmlElement* properties, const char* name) {
    const TiXmlElement* element = properties ? properties->FirstChildElement(name) : nullptr;
    const char* text = element ? element->GetText() : nullptr;
    if (!text) return -1;
    bool accepted = false;
    unsigned value = parseUInt(text, &accepted);
    // The count must fit a signed 32-bit value: "12" gives 12, while "2147483648" gives -1 instead
    // of wrapping to a negative number.
    if (!accepted || value > 0x7fffffffu) return -1;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// One request's listener: hands its reply, with the request's number, to the main thread. The
// manager keeps it until the reply was read there (or the manager goes).
class CloudManager::Reply : public ofxHttpEventListener {
public:
    Reply(MainThreadQueue& mainThread, std::weak_ptr<CloudManager*> owner, std::uint64_t number)
        : m_mainThread(mainThread), m_owner(std::move(owner)), m_number(number) {}
    void newResponse(ofxHttpResponse& response) override { post(response, true); }
    void newError(ofxHttpResponse& response) override { post(response, false); }
    std::uint64_t number() const { return m_number; }

private:
    // HTTP worker thread.
    void post(const ofxHttpResponse& response, bool ok) {
        // The response is copied into the task, as the worker's reference need not outlive this
        // call. Only the weak owner and the number are captured, never this listener, because
        // onReply deletes the listener while the task is running.
        m_mainThread.post([owner = m_owner, number = m_number, reply = response, ok]() mutable {
            // Both tests matter: the lock fails once the manager's shared pointer is gone, and the
            // pointer inside is cleared as the first step of the destructor.
            if (auto alive = owner.lock(); alive && *alive) (*alive)->onReply(number, reply, ok);
        });
    }

    // Taken from the services at send time; the queue has to outlive the listener because post
    // uses it from the worker thread.
    MainThreadQueue& m_mainThread;  // not owned
    std::weak_ptr<CloudManager*> m_owner;
    std::uint64_t m_number;
};

// --- GetCloudSaveHandler ---------------------------------------------------------------------------

void GetCloudSaveHandler::showCloudDialog(const CloudSyncProgress& local, const CloudSyncProgress& cloud) {
    // The flag is set after the manager's call because the manager's own showCloudDialog neither
    // reads nor sets it. Code that calls the manager's version directly therefore leaves the flag
    // as it was.
    if (m_boxShown || !m_owner) return;
    m_owner->showCloudDialog(local, cloud);
    m_boxShown = true;
}

// An upload is judged by its status alone. A download has to pass each step in turn: a body,
// well-formed XML, a progress text, a positive progress, a non-empty save and a stored file. Only
// then is the dialog offered, and the live save files are still untouched at that point.
void GetCloudSaveHandler::newResponse(ofxHttpResponse& response) {
    if (!m_owner) return;
    if (m_kind != kDownload) {
        onUploadResult(response.status);
        return;
    }
    const std::string status = std::to_string(response.status);
    if (response.body.empty()) {
        m_owner->hideOverlay();
        m_owner->sendStat("STAT_CLOUD_DOWNLOAD_FAIL", status + "_empty_response_body");
        return;
    }
    TiXmlDocument document;
    ofxParseXmlText(document, response.body);
    // Each lookup tolerates a null from the one before, so malformed XML or a missing level ends
    // in the single check on the progress element below. The nesting is root, content,
    // m:properties, and then the d: fields.
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    const TiXmlElement* content = root ? root->FirstChildElement("content") : nullptr;
    const TiXmlElement* properties = content ? content->FirstChildElement("m:properties") : nullptr;
    const TiXmlElement* progressElement = properties ? properties->FirstChildElement("d:progress") : nullptr;
    if (!progressElement || !progressElement->GetText()) {
        ofLogError(kModule) << "the cloud entity is not one (status " << status << ")";
        parsingFailure(response.status);
        return;
    }
    // Only progress must be positive for the download to go on. Quests or puzzles that cannot be
    // read stay -1 and are passed to the dialog that way.
    CloudSyncProgress cloud{readCount(properties, "d:progress"), readCount(properties, "d:quests"),
                            readCount(properties, "d:puzzles")};
    std::string save;
    if (!properties->FirstChildElement("d:save")) {
        // no save yet: offered as the first upload
        ofxHttpResponse missing = response;
        missing.status = 404;
        newError(missing);
    } else {
        save = cloud::joinSaveParts(properties);
    }
    if (cloud.progress <= 0 || save.empty()) {
        parsingFailure(response.status);
        return;
    }
    // The decoded bytes are not examined here. They are stored as they are, and restoreSaveFiles
    // checks the archive when the player has agreed to the restore.
    const std::string archive = base64Decode(save);
    if (Config* config = m_owner->config())
        config->setUInt(cfg::kConfigCloudSaveLastChecked, static_cast<std::uint32_t>(m_owner->m_services.now()));
    Device* device = m_owner->device();
    // The archive goes to a separate file because the player has yet to choose.
    // applyDownloadedSave reads it back from the same path after the download warning is accepted.
    if (!device || !m_owner->m_services.savePath ||
        !device->writeDocumentFile(m_owner->m_services.savePath(CloudManager::kDownloadedFile), archive)) {
        ofLogError(kModule) << "could not store the downloaded save";
        m_owner->hideOverlay();
        m_owner->sendStat("STAT_CLOUD_DOWNLOAD_FAIL", status + "_write_error");
        m_owner->showBox(CloudManager::kBoxDownloadError, "MESSAGEBOX_CLOUD_DOWNLOAD_ERROR", "MESSAGEBOX_YES",
                         "MESSAGEBOX_NO");
        return;
    }
    m_owner->hideOverlay();
    m_owner->sendStat("STAT_CLOUD_DOWNLOAD_SUCCESS", status);
    // The local counts are read now, not at the time of the press, so the dialog compares the
    // cloud record with the game as it stands when the reply arrives.
    showCloudDialog(m_owner->localCounts(), cloud);
}

// Uses m_owner without a test, so it may be called only after newResponse has checked it. The
// overlay goes first, then the box offers a retry through dialogDidClose.
void GetCloudSaveHandler::parsingFailure(int status) {
    m_owner->hideOverlay();
    m_owner->sendStat("STAT_CLOUD_DOWNLOAD_FAIL", std::to_string(status) + "_response_parsing_error");
    m_owner->showBox(CloudManager::kBoxDownloadError, "MESSAGEBOX_CLOUD_DOWNLOAD_ERROR", "MESSAGEBOX_YES",
                     "MESSAGEBOX_NO");
}

void GetCloudSaveHandler::newError(ofxHttpResponse& response) {
    if (!m_owner) return;
    if (m_kind != kDownload) {
        onUploadResult(response.status);
        return;
    }
    m_owner->hideOverlay();
    // A 404 means that the player has no entity yet, which is an ordinary first use and not a
    // failure. The dialog gets a cloud record of zeros, as distinct from
    // CloudSyncProgress::unknown(), which is used when the cloud was not asked.
    if (response.status == 404) {
        m_owner->sendStat("STAT_CLOUD_UPLOAD_AUTO", "initial_upload");
        showCloudDialog(m_owner->localCounts(), CloudSyncProgress{0, 0, 0});
        return;
    }
    ofLogError(kModule) << "download failed: " << response.status << " " << response.reason;
    m_owner->sendStat("STAT_CLOUD_DOWNLOAD_FAIL", std::to_string(response.status));
    m_owner->showBox(CloudManager::kBoxDownloadError, "MESSAGEBOX_CLOUD_DOWNLOAD_ERROR", "MESSAGEBOX_YES",
                     "MESSAGEBOX_NO");
}

// Reached from both reply paths, so the status decides and not the path. For example, 204 shows
// the one-button success box, while 412 or 500 shows the error box, whose left button starts the
// sync again.
void GetCloudSaveHandler::onUploadResult(int status) {
    m_owner->hideOverlay();
    if (isSuccess(status)) {
        m_owner->sendStat("STAT_CLOUD_UPLOAD_SUCCESS", std::to_string(status));
        m_owner->showBox(CloudManager::kBoxUploadSuccess, "MESSAGEBOX_CLOUD_UPLOAD_SUCCESS", "DISMISS", "");
    } else {
        ofLogError(kModule) << "upload failed: " << status;
        m_owner->sendStat("STAT_CLOUD_UPLOAD_FAIL", std::to_string(status));
        m_owner->showBox(CloudManager::kBoxUploadError, "MESSAGEBOX_CLOUD_UPLOAD_ERROR", "MESSAGEBOX_YES",
                         "MESSAGEBOX_NO");
    }
}

// --- CloudManager ----------------------------------------------------------------------------------

CloudManager::CloudManager(const Services& services, CloudHooks hooks, ofxHttpUtils* http)
    : m_services(services),
      m_hooks(std::move(hooks)),
      m_http(http ? http : &ofxHttpUtils::instance()),
      m_alive(std::make_shared<CloudManager*>(this)) {
    // The handler does nothing on a reply or a dialog request until it has an owner, so this
    // precedes anything that could start a sync.
    m_handler.setOwner(this);
    EventManager& bus = EventManager::instance();
    bus.addListener(kSystemAspectChangingEvent, this);
    bus.addListener(kEventSocialNetIdReceivedSuccess, this);
    bus.addListener(kEventSocialNetIdReceivedFail, this);
    if (!isConfigured())
        ofLogNotice(kModule) << "cloud saves are not set up (no table service host or access query): no request "
                                "will be made";
}

CloudManager::~CloudManager() {
    *m_alive = nullptr;
    // Each listener is withdrawn from the HTTP utility before m_replies frees it; otherwise the
    // worker thread could call a deleted object.
    for (const auto& reply : m_replies) m_http->removeListener(reply.get());
    if (m_services.scheduler) m_services.scheduler->cancel(this);
    // The bus may already be gone at shutdown, and asking for its instance without this test could
    // create it anew.
    if (EventManager::exists()) EventManager::instance().removeListenerFromAll(this);
}

Config* CloudManager::config() const { return m_services.config(); }
Device* CloudManager::device() const { return m_services.currentDevice(); }

// Accepts digits only, with at least one that is not 0: "1", "10" and "01" enable the cloud, while
// "", "0", "00", "-1" and "1a" do not. Testing the characters avoids any overflow on a long
// number.
bool CloudManager::isCloudEnabled() const {
    Config* settings = config();
    if (!settings) return false;
    const std::string text = settings->getString(cfg::kSocialNetCloudEnabled);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return text.find_first_not_of('0') != std::string::npos;
}

std::string CloudManager::host() const {
    Config* settings = config();
    if (!settings) return std::string();
    const std::string account = settings->getString(cfg::kSocialNetCloudAccount);
    const std::string suffix = settings->getString(cfg::kSocialNetCloudHostSuffix);
    // Both halves are required, so a half-filled setting gives an empty host, which isConfigured
    // and send treat as not set up, and never a partial name.
    if (account.empty() || suffix.empty()) return std::string();
    return account + suffix;
}

std::string CloudManager::accessQuery(const std::string& table) const {
    Config* settings = config();
    if (!settings) return std::string();
    std::string query = settings->getDecrypted(cfg::kSocialNetCloudSasPrefix + table);
    Device* dev = device();
    if (query.empty() && dev) {
        // the planet edition keeps the shared tables' values under its own id
        const std::string shared = cloud::cloudGameId(dev->getGameID());
        // Only a table whose name starts with the shared id is tried again. That prefix is swapped
        // for the device's own game id and the rest of the name is kept, so with a four-character
        // shared id the part from the fifth character on is appended.
        if (table.rfind(shared, 0) == 0)
            query = settings->getDecrypted(cfg::kSocialNetCloudSasPrefix + dev->getGameID() + table.substr(shared.size()));
    }
    return query;
}

// Tests the player table only. The debug table has its own access query, which is looked up when
// send is called for it.
bool CloudManager::isConfigured() const {
    Device* dev = device();
    return !host().empty() && dev && !accessQuery(cloud::facebookTable(dev->getGameID())).empty();
}

bool CloudManager::isFacebookConnected() const { return socialIsConnected(kNetwork); }
bool CloudManager::hasFacebookUserId() const { return !socialGetUserId(kNetwork).empty(); }

CloudSyncProgress CloudManager::localCounts() const {
    return m_hooks.openedCounts ? m_hooks.openedCounts() : CloudSyncProgress{};
}

// The event carries raw pointers into the caller's strings, so a listener that needs the text
// after the call returns must copy it. An empty value is sent as 0, not as a pointer to an empty
// text.
void CloudManager::sendStat(const std::string& name, const std::string& value) {
    sendNamedEvent(kEventCommonSendStatCstring, toEventParam(name.c_str()),
                   value.empty() ? 0 : toEventParam(value.c_str()));
}

void CloudManager::showOverlay() {
    if (CloudScreens* screens = m_hooks.screens ? m_hooks.screens() : nullptr) screens->showWaitOverlay();
}

void CloudManager::hideOverlay() {
    if (CloudScreens* screens = m_hooks.screens ? m_hooks.screens() : nullptr) screens->hideWaitOverlay();
}

void CloudManager::showBox(int id, const std::string& textKey, const std::string& caption1,
                           const std::string& caption2) {
    // A request for a second box is dropped, not queued. Callers that want to follow one box with
    // another must clear the flag first. Without a user interface the flag stays clear, as no
    // dialog would ever close to reset it.
    if (m_handler.isBoxShown()) return;
    IAppInterface* ui = m_services.face;
    if (!ui) return;
    ui->showMessageBox(this, id, textKey, caption1, caption2);
    m_handler.setBoxShown(true);
}

// The dialog is made on first use and kept for later ones. A failed creation is not remembered, so
// the next call tries again and logs again.
CloudDialogControl* CloudManager::getCloudSaveDialog() {
    if (!m_dialog) {
        m_dialog = Factory::create<CloudDialogControl>(CloudDialogControl::kClassName,
                                                       m_services.classes ? *m_services.classes : Factory::instance());
        if (!m_dialog) ofLogError(kModule) << "no \"" << CloudDialogControl::kClassName << "\" class is registered";
    }
    return m_dialog.get();
}

void CloudManager::showCloudDialog(const CloudSyncProgress& local, const CloudSyncProgress& cloud) {
    CloudDialogControl* dialog = getCloudSaveDialog();
    CloudScreens* screens = m_hooks.screens ? m_hooks.screens() : nullptr;
    if (!dialog || !screens) return;
    // The dialog is filled before it is queued. Its id, kDialogCloud, is what brings the answer
    // back to the matching case in dialogDidClose.
    dialog->setup(local, m_mode, cloud);
    screens->queueDialog(*dialog, this, kDialogCloud);
}

// The press is counted even when the cloud is disabled. Mode 0 with a login goes straight to a
// download; any other case shows the dialog with an unknown cloud record, from which the player
// can choose to connect. A retry comes back here with the stored mode.
void CloudManager::startSync(int mode) {
    ofLogNotice(kModule) << "sync asked (mode " << mode << ")";
    sendStat("STAT_CLOUD_BUTTON_PRESS");
    if (!isCloudEnabled()) return;
    if (!isConfigured()) {
        showBox(kBoxNotSetUp, "MESSAGEBOX_CLOUD_NOT_SET_UP", "DISMISS", "");
        return;
    }
    m_mode = mode;
    if (mode == 0 && isFacebookConnected()) {
        if (hasFacebookUserId()) {
            downloadSave();
        } else {
            // a token without its id names no entity: log in afresh
            if (std::unique_ptr<SocialHandler> facebook = createSocialHandler(kNetwork)) facebook->disconnect({});
            connectFacebook();
        }
        return;
    }
    showCloudDialog(localCounts(), CloudSyncProgress::unknown());
}

void CloudManager::connectFacebook() {
    showOverlay();
    // The login can finish after the manager is gone, so the callback holds only a weak reference
    // and does nothing if the lock fails.
    std::weak_ptr<CloudManager*> owner = m_alive;
    socialConnect(kNetwork, SocialTaskQueue::instance(), [owner](ShareData*, std::int32_t result, const std::string*) {
        if (auto alive = owner.lock(); alive && *alive) (*alive)->onFacebookConnectDone(result);
    });
    m_connectPending = true;
    hideOverlay();
}

void CloudManager::onFacebookConnectDone(int result) {
    // the id event starts the download; a refused login reports its disconnect as done
    if (result == 0 && isFacebookConnected()) return;
    m_connectPending = false;
    hideOverlay();
    showCloudDialog(localCounts(), CloudSyncProgress::unknown());
}

// Every path returns false. The aspect event is handled first because the code after it reads
// param2 as a network name, which holds for the id events.
bool CloudManager::onEvent(Event* event) {
    if (!event) return false;
    if (event->name == kSystemAspectChangingEvent) {
        // Dropping the dialog makes the next getCloudSaveDialog build a new one. If the old one
        // reports its closing later, dialogDidClose no longer recognises it and only clears the
        // box flag.
        m_dialog.reset();
        return false;
    }
    const char* network = eventParamAs<const char>(event->param2);
    // The id events can also come from a login started elsewhere or from another network. Only one
    // that answers connectFacebook may start a download.
    if (!m_connectPending || !network || std::string(network) != kNetwork) return false;
    if (event->name == kEventSocialNetIdReceivedSuccess) {
        m_connectPending = false;
        downloadSave();
    } else if (event->name == kEventSocialNetIdReceivedFail) {
        m_connectPending = false;
        hideOverlay();
        showBox(kBoxConnectError, "MESSAGEBOX_FACEBOOK_CONNECT_ERROR", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
    }
    return false;
}

void CloudManager::send(int method, const std::string& table, const std::string& path, const std::string& body,
                        bool listen) {
    // Host and query are looked up for each request, so changed settings take effect without
    // making a new manager. If either is empty, no listener is created and the request number does
    // not move.
    const std::string query = accessQuery(table);
    const std::string target = host();
    if (target.empty() || query.empty()) {
        ofLogError(kModule) << "no access to the table " << table << "; nothing sent";
        return;
    }
    ofxHttpEventListener* listener = nullptr;
    // Raised before the listener is made, so that the listener carries the same number that
    // onReply compares with. If requests 4 and 5 are both out, the reply to 4 is dropped, since
    // the newest number is 5.
    ++m_requestNumber;
    if (listen) {
        m_replies.push_back(std::make_unique<Reply>(*m_services.mainThread, m_alive, m_requestNumber));
        listener = m_replies.back().get();
    }
    m_http->makeAsyncRequest(method, target, path + query,
                             cloud::makeTableHeaders(target, body.size(), static_cast<std::time_t>(m_services.now())),
                             body, listener, "https");
}

void CloudManager::onReply(std::uint64_t number, ofxHttpResponse& response, bool ok) {
    // The listener is released even when its reply turns out to be superseded, otherwise it would
    // stay in the list. The loop must stop after the erase, which invalidates the iterator.
    for (auto it = m_replies.begin(); it != m_replies.end(); ++it) {
        if ((*it)->number() != number) continue;
        // the worker may still be returning from the listener's call
        m_http->removeListener(it->get());
        m_replies.erase(it);
        break;
    }
    if (number != m_requestNumber) {
        ofLogNotice(kModule) << "dropped the reply of a superseded request";
        return;
    }
    if (ok)
        m_handler.newResponse(response);
    else
        m_handler.newError(response);
}

void CloudManager::downloadSave() {
    Device* dev = device();
    if (!dev || !isConfigured()) return;
    // The login is required only in mode 0; the other mode passes with the configuration check
    // alone.
    if (m_mode == 0 && (!isCloudEnabled() || !isFacebookConnected() || !hasFacebookUserId())) return;
    showOverlay();
    const std::string table = cloud::facebookTable(dev->getGameID());
    const auto [partition, row] = cloud::getFacebookKeys(socialGetUserId(kNetwork));
    sendStat("STAT_CLOUD_DOWNLOAD_START");
    m_handler.setKind(GetCloudSaveHandler::kDownload);
    send(kGet, table, cloud::entityPath(table, partition, row), std::string(), true);
}

void CloudManager::startUpload() {
    m_debugUpload = false;
    onDirListed(m_hooks.listSaveFiles ? m_hooks.listSaveFiles() : std::vector<std::string>());
}

void CloudManager::startDebugUpload() {
    m_debugUpload = true;
    onDirListed(m_hooks.listSaveFiles ? m_hooks.listSaveFiles() : std::vector<std::string>());
}

// Picks the upload by the flag its starter set just before. Both uploads clear the flag on entry,
// so a debug request does not carry over to the next listing.
void CloudManager::onDirListed(const std::vector<std::string>& files) {
    if (m_debugUpload)
        debugUploadSave(files);
    else
        uploadSave(files);
}

void CloudManager::uploadSave(const std::vector<std::string>& files) {
    m_debugUpload = false;
    Device* dev = device();
    if (!dev || !isConfigured() ||
        (m_mode == 0 && (!isCloudEnabled() || !isFacebookConnected() || !hasFacebookUserId()))) {
        // The callers in dialogDidClose have already put the overlay up, so each early return here
        // has to take it down. After a request is sent, onUploadResult does it.
        hideOverlay();
        return;
    }
    const std::string table = cloud::facebookTable(dev->getGameID());
    const auto [partition, row] = cloud::getFacebookKeys(socialGetUserId(kNetwork));
    // False leaves the ".txt" files out of the player's archive. An unset hook counts as a failed
    // pack, so an entity without a save is never sent from here.
    std::optional<std::string> archive = m_hooks.zipSaveFiles ? m_hooks.zipSaveFiles(files, false) : std::nullopt;
    if (!archive) {
        ofLogError(kModule) << "could not pack the save folder; nothing uploaded";
        hideOverlay();
        sendStat("STAT_CLOUD_UPLOAD_FAIL", "pack_error");
        showBox(kBoxUploadError, "MESSAGEBOX_CLOUD_UPLOAD_ERROR", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        return;
    }
    // Counts are taken right after packing, so the numbers stored in the entity describe the
    // archive that travels with them.
    const CloudSyncProgress counts = localCounts();
    const std::string path = cloud::entityPath(table, partition, row);
    std::string properties = cloud::makeEntityKeyProperties(partition, row, dev->getVersion());
    properties += cloud::makeProperty("d:progress", std::to_string(counts.progress));
    properties += cloud::makeProperty("d:quests", std::to_string(counts.quests));
    properties += cloud::makeProperty("d:puzzles", std::to_string(counts.puzzles));
    properties += cloud::makeSaveParts(base64Encode(*archive));
    properties += cloud::makeProperty("d:platform", dev->getDeviceDesc());
    const std::string body = cloud::makeAtomEntry(host(), path, properties);
    // The limit is tested on the finished body because base64 turns every 3 bytes into 4
    // characters: a 300,000-byte archive already takes 400,000 characters before the keys and XML
    // are added.
    if (body.size() > cloud::kMaxEntityBytes) {
        // the service would refuse it whole; say so without sending
        ofLogError(kModule) << "the save is " << body.size() << " bytes as an entity, above the service's "
                            << cloud::kMaxEntityBytes << "; nothing uploaded";
        hideOverlay();
        // Reported in the same form as a status from the service, 413 being HTTP's code for a body
        // that is too large.
        sendStat("STAT_CLOUD_UPLOAD_FAIL", "413");
        showBox(kBoxUploadError, "MESSAGEBOX_CLOUD_UPLOAD_ERROR", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        return;
    }
    m_handler.setKind(GetCloudSaveHandler::kUpload);
    send(kPut, table, path, body, true);
}

// Needs no login, since the entity is keyed by the device id. It shows no overlay or box, and its
// reply is not read, so the outcome appears only in the log and the statistics.
void CloudManager::debugUploadSave(const std::vector<std::string>& files) {
    m_debugUpload = false;
    Device* dev = device();
    if (!dev || !isCloudEnabled() || host().empty()) return;
    const std::string table = cloud::debugTable(dev->getGameID());
    const std::string udid = dev->getUDID();
    if (udid.empty()) return;
    // The first character of the id is the partition and the whole id is the row: "7f3a" is stored
    // in partition "7". The empty test above keeps the partition from being empty.
    const std::string partition = udid.substr(0, 1);
    const std::string path = cloud::entityPath(table, partition, udid);
    std::optional<std::string> archive = m_hooks.zipSaveFiles ? m_hooks.zipSaveFiles(files, true) : std::nullopt;
    std::string properties = cloud::makeEntityKeyProperties(partition, udid, dev->getVersion());
    properties += cloud::makeProperty("d:udid", udid);
    // A failed pack does not stop this upload; the entity is then sent with its keys and the
    // device id but no save parts.
    if (archive) properties += cloud::makeSaveParts(base64Encode(*archive));
    const std::string body = cloud::makeAtomEntry(host(), path, properties);
    if (body.size() > cloud::kMaxEntityBytes) {
        ofLogError(kModule) << "the debug save is above the service's entity size; nothing uploaded";
        return;
    }
    sendStat("STAT_CLOUD_DEBUG_UPLOAD");
    send(kPut, table, path, body, false);
}

// Boxes with two captions are confirmed by the left button, and the one-button box by the middle
// one. Cases that break have the flag cleared at the end, while those that open something new and
// must keep it set return instead.
void CloudManager::dialogDidClose(Dialog* dialog, int dialogId) {
    const int result = messageBoxResult(m_hooks.messageBoxes, dialog);
    const bool box = isMessageBox(m_hooks.messageBoxes, dialog);
    SchedulerTime* scheduler = m_services.scheduler;
    switch (dialogId) {
        case kBoxConnectError:
        case kBoxUploadError:
        case kBoxDownloadError:
            if (box && result == kMessageBoxLeft) {
                m_handler.setBoxShown(false);
                m_retryPending = true;
                // The retry runs from the timer, after this callback has returned. It goes through
                // startSync, so a failed upload begins again with a fresh look at the cloud and
                // does not resend the old body.
                if (scheduler && !scheduler->isScheduled(this)) scheduler->schedule(this, 0.0f, 0);
            }
            break;
        case kDialogCloud: {
            // The pointer is compared as well as the id, because the action is read from m_dialog
            // and would be meaningless for another dialog.
            if (!m_dialog || dialog != m_dialog->asDialog()) break;
            // The flag must be cleared before the action is handled, or showBox would drop the
            // warning or connection box that follows.
            m_handler.setBoxShown(false);
            switch (m_dialog->getAction()) {
                case CloudDialogControl::kUpload:
                    // With no cloud save there is nothing to overwrite, so the upload starts at
                    // once; otherwise the player must confirm it first.
                    if (m_dialog->isNoCloudSave()) {
                        showOverlay();
                        startUpload();
                    } else {
                        showBox(kBoxUploadWarning, "MESSAGEBOX_CLOUD_UPLOAD_WARNING", "MESSAGEBOX_YES",
                                "MESSAGEBOX_NO");
                    }
                    break;
                case CloudDialogControl::kDownload:
                    showBox(kBoxDownloadWarning, "MESSAGEBOX_CLOUD_DOWNLOAD_WARNING", "MESSAGEBOX_YES",
                            "MESSAGEBOX_NO");
                    break;
                case CloudDialogControl::kUploadImpossible:
                case CloudDialogControl::kDownloadImpossible:
                    showBox(kBoxNoConnection, m_mode == 1 ? "MESSAGEBOX_CLOUD_STEAM" : "MESSAGEBOX_CLOUD_FACEBOOK",
                            "DISMISS", "");
                    break;
                case CloudDialogControl::kConnectFacebook:
                    if (!isFacebookConnected()) connectFacebook();
                    break;
                default:
                    break;
            }
            // a box queued above keeps its flag
            return;
        }
        case kBoxUploadWarning:
            if (box && result == kMessageBoxLeft) {
                m_handler.setBoxShown(false);
                showOverlay();
                startUpload();
            }
            break;
        case kBoxDownloadWarning:
            if (box && result == kMessageBoxLeft) {
                showOverlay();
                // The same timer serves retries and restores. Here m_retryPending is not set,
                // which is how onTimer knows to apply the downloaded save.
                if (scheduler && !scheduler->isScheduled(this)) scheduler->schedule(this, kApplyDelaySeconds, 0);
            }
            break;
        case kBoxNoConnection:
            if (box && result == kMessageBoxMiddle) {
                m_handler.setBoxShown(false);
                // Returns the player to the choice. The manager's showCloudDialog leaves the flag
                // alone, so it is set by hand afterwards, and the return skips the clearing at the
                // end.
                showCloudDialog(localCounts(), isFacebookConnected() ? CloudSyncProgress{0, 0, 0}
                                                                     : CloudSyncProgress::unknown());
                m_handler.setBoxShown(true);
                return;
            }
            break;
        case kBoxUploadSuccess:
        case kBoxReplaceSuccess:
            hideOverlay();
            break;
        default:
            break;
    }
    m_handler.setBoxShown(false);
}

void CloudManager::onTimer(double) {
    // The flag is cleared before startSync so that the next tick, if it belongs to a restore, is
    // not taken for another retry.
    if (m_retryPending) {
        m_retryPending = false;
        startSync(m_mode);
        return;
    }
    applyDownloadedSave();
}

void CloudManager::applyDownloadedSave() {
    Device* dev = device();
    std::string archive;
    // The conditions run left to right and stop at the first failure, so an empty or unreadable
    // file never reaches the restore hook. Keeping read apart from restored lets the log tell the
    // two failures apart.
    const bool read = dev && m_services.savePath &&
                      dev->readDocumentFile(m_services.savePath(kDownloadedFile), archive) && !archive.empty();
    const bool restored = read && m_hooks.restoreSaveFiles && m_hooks.restoreSaveFiles(archive);
    hideOverlay();
    // Cleared before either result box below, because showBox drops its request while the flag is
    // set.
    m_handler.setBoxShown(false);
    if (!restored) {
        // nothing was written: the game stays as it is, and the player may download again
        ofLogError(kModule) << (read ? "the downloaded save was refused" : "the downloaded save cannot be read")
                            << "; nothing restored";
        showBox(kBoxDownloadError, "MESSAGEBOX_CLOUD_DOWNLOAD_ERROR", "MESSAGEBOX_YES", "MESSAGEBOX_NO");
        return;
    }
    // The game reloads from the restored files first, so that the achievements are announced from
    // the new state. The event comes last and tells listeners that the replacement is complete.
    if (m_hooks.reloadGame) m_hooks.reloadGame();
    if (m_hooks.announceAchievements) m_hooks.announceAchievements();
    sendStat("STAT_CLOUD_REPLACE_SUCCESS", "local_replace_success");
    showBox(kBoxReplaceSuccess, "MESSAGEBOX_CLOUD_REPLACE_SUCCESS", "DISMISS", "");
    sendNamedEvent(kEventSaveReplaced, 0, 0);
}
