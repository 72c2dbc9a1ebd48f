#include "online/net/DownloadManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "core/Device.h"
#include "core/MainThreadQueue.h"
#include "core/StringUtils.h"
#include "kit/ofLog.h"

namespace {

const char* const kModule = "DownloadManager";

// What makes two downloads the same: the address and the file it goes to. An address holds no
// control sign (refused before), so the line break cannot come from either part.
std::string taskKey(const DownloadTask& task) { return task.address() + '\n' + task.localPath(); }

bool safeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

}  // namespace

std::string safeNamePiece(const std::string& piece) {
    std::string out = piece;
    for (char& c : out)
        if (!safeChar(c)) c = '_';
    if (out.find_first_not_of('.') == std::string::npos) return {};
    return out;
}

DownloadTask::DownloadTask(const std::string& address, const std::string& fileName, DownloadManagerDelegate* delegate,
                           const std::string& folder)
    : saveFolder(folder) {
    std::size_t dot = address.rfind('.');
    if (dot != std::string::npos) {
        urlExtension = address.substr(dot + 1);
        std::string rest = address.substr(0, dot);
        std::size_t slash = rest.rfind('/');
        if (slash != std::string::npos) {
            urlBaseName = rest.substr(slash + 1);
            urlFolder = rest.substr(0, slash + 1);
        }
    }

    // The target: every folder piece reduced, "." and ".." and empty pieces dropped, so the file
    // stays below the save folder whatever the name says.
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : fileName) {
        if (c == '/' || c == '\\') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    for (const auto& p : pieces) {
        std::string safe = safeNamePiece(p);
        if (!safe.empty()) targetFolder += safe + "/";
    }
    std::size_t lastDot = piece.rfind('.');
    targetBaseName = safeNamePiece(lastDot == std::string::npos ? piece : piece.substr(0, lastDot));
    addDelegate(delegate);
}

std::string DownloadTask::address() const { return urlFolder + urlBaseName + "." + urlExtension; }

std::string DownloadTask::relativePath() const {
    return targetFolder + targetBaseName + "." + safeNamePiece(urlExtension);
}

std::string DownloadTask::localPath() const {
    return saveFolder.empty() ? relativePath() : joinPath(saveFolder, relativePath());
}

bool DownloadTask::isValid() const {
    // An extension holding "/" means the address's last part has no "." at all.
    return !urlFolder.empty() && !urlBaseName.empty() && !urlExtension.empty() && !targetBaseName.empty() &&
           urlExtension.find('/') == std::string::npos && !safeNamePiece(urlExtension).empty();
}

void DownloadTask::addDelegate(DownloadManagerDelegate* delegate) {
    if (delegate && std::find(delegates.begin(), delegates.end(), delegate) == delegates.end())
        delegates.push_back(delegate);
}

CommonDownloadManager::CommonDownloadManager(MainThreadQueue& mainThread, ofxHttpUtils* http)
    : m_mainThread(mainThread), m_http(http ? http : &ofxHttpUtils::instance()), m_self(std::make_shared<CommonDownloadManager*>(this)) {}

CommonDownloadManager::~CommonDownloadManager() {
    // The worker reads m_self while it hands news over; it is done with this object once
    // removeListener returns.
    m_http->removeListener(this);
    m_self.reset();
    clearTasks();
}

void CommonDownloadManager::clearTasks() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_tasks.clear();
    m_keys.clear();
}

bool hasPictureSignature(const std::string& bytes) {
    static const std::string png("\x89PNG\r\n\x1a\n", 8);
    static const std::string jpeg("\xFF\xD8\xFF", 3);
    return bytes.compare(0, png.size(), png) == 0 || bytes.compare(0, jpeg.size(), jpeg) == 0;
}

bool CommonDownloadManager::download(const std::string& address, const std::string& fileName,
                                     DownloadManagerDelegate* delegate) {
    return queue(address, fileName, delegate, false);
}

bool CommonDownloadManager::downloadPicture(const std::string& address, const std::string& fileName,
                                            DownloadManagerDelegate* delegate) {
    return queue(address, fileName, delegate, true);
}

bool CommonDownloadManager::queue(const std::string& address, const std::string& fileName,
                                  DownloadManagerDelegate* delegate, bool picture) {
    Device* device = getDevice();
    if (!device || !device->isDownloadAllowed()) return false;
    if (std::any_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        ofLogError(kModule) << "download address " << addressForLog(address)
                            << " holds a line break or another control sign; refused";
        return false;
    }
    auto task = std::make_unique<DownloadTask>(address, fileName, delegate, m_saveFolder ? m_saveFolder() : "");
    if (!task->isValid()) {
        ofLogWarning(kModule) << "cannot download " << addressForLog(address) << " as \"" << fileName
                              << "\": no folder, name or extension";
        return false;
    }
    task->picture = picture;
    if (picture) {
        std::string ext = task->urlExtension;
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != "png" && ext != "jpg" && ext != "jpeg") {
            ofLogWarning(kModule) << "picture " << addressForLog(address) << " is no png or jpeg; refused";
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(m_lock);
    std::string requested = task->address();
    if (!m_keys.insert(taskKey(*task)).second) return false;
    m_tasks[requested].push_back(std::move(task));
    ofxHttpForm form;
    form.method = 1;
    form.action = form.name = requested;
    form.listener = this;
    if (picture) form.maxReplyBytes = kMaxPictureBytes;
    m_http->addForm(form);
    return true;
}

bool CommonDownloadManager::hasTaskInFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& [address, tasks] : m_tasks)
        if (std::any_of(tasks.begin(), tasks.end(), [&](const auto& t) { return t->targetFolder == folder; })) return true;
    return false;
}

std::size_t CommonDownloadManager::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_keys.size();  // one key a pending task
}

std::vector<DownloadTask*> CommonDownloadManager::takeTasks(const std::string& address) {
    std::vector<DownloadTask*> taken;
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_tasks.find(address);
    if (found == m_tasks.end()) return taken;
    for (auto& task : found->second) {
        m_keys.erase(taskKey(*task));  // the same download may be asked for again from now on
        taken.push_back(task.get());
        m_working.push_back(std::move(task));
    }
    m_tasks.erase(found);
    return taken;
}

void CommonDownloadManager::fail(const std::string& address, const std::string& message, int status) {
    std::vector<Outcome> outcomes;
    for (DownloadTask* task : takeTasks(address)) outcomes.push_back({task, false, message, status});
    post(outcomes);
}

void CommonDownloadManager::newResponse(ofxHttpResponse& response) {
    if (response.status != 200) {
        ofLogWarning(kModule) << "download " << addressForLog(response.url) << " answered " << response.status << " "
                              << response.reason;
        fail(response.url, response.reason.empty() ? "status " + std::to_string(response.status) : response.reason,
             response.status);
        return;
    }
    Device* device = getDevice();
    std::vector<Outcome> outcomes;
    for (DownloadTask* task : takeTasks(response.url)) {
        std::string path = task->localPath();
        bool written = false;
        if (task->picture && !hasPictureSignature(response.body)) {
            ofLogError(kModule) << "download " << addressForLog(response.url) << " is no png or jpeg picture; not saved";
            outcomes.push_back({task, false, "not a picture", 0});
            continue;
        }
        if (task->picture && response.body.size() > kMaxPictureBytes) {
            ofLogError(kModule) << "download " << addressForLog(response.url) << " is above " << kMaxPictureBytes
                                << " bytes; not saved";
            outcomes.push_back({task, false, "too large", 0});
            continue;
        }
        if (device) {
            std::size_t slash = path.rfind('/');
            if (slash != std::string::npos && slash > 0) device->createFolder(path.substr(0, slash));
            written = device->writeDocumentFile(path, response.body);
        }
        if (!written) ofLogError(kModule) << "cannot write the download " << path;
        outcomes.push_back({task, written, written ? path : "cannot write " + path, 0});
    }
    post(outcomes);
}

void CommonDownloadManager::newError(ofxHttpResponse& response) {
    ofLogWarning(kModule) << "download " << addressForLog(response.url) << " failed: " << response.reason;
    fail(response.url, response.reason);
}

void CommonDownloadManager::post(const std::vector<Outcome>& outcomes) {
    if (outcomes.empty()) return;
    bool any = false;
    {
        // The delegates are read here, under the lock, so that one removed while the reply was
        // handled is not told.
        std::lock_guard<std::mutex> lock(m_lock);
        for (const Outcome& o : outcomes) {
            for (auto* d : o.task->delegates) m_news.push_back({d, o.finished, o.status, o.task->address(), o.detail});
            any = any || !o.task->delegates.empty();
            std::erase_if(m_working, [&](const std::unique_ptr<DownloadTask>& t) { return t.get() == o.task; });
        }
    }
    if (!any) return;
    std::weak_ptr<CommonDownloadManager*> self = m_self;
    m_mainThread.post([self] {
        if (auto alive = self.lock()) (*alive)->deliver();
    });
}

void CommonDownloadManager::deliver() {
    // One at a time, so that a delegate removed by an earlier call is not called.
    for (;;) {
        News n;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_news.empty()) return;
            n = std::move(m_news.front());  // moved out: the worker may add news while n is told
            m_news.pop_front();
        }
        if (n.finished)
            n.delegate->downloadFinished(n.address, n.detail);
        else if (n.status != 0)
            n.delegate->downloadAnswered(n.address, n.status, n.detail);
        else
            n.delegate->downloadFailed(n.address, n.detail);
    }
}

void CommonDownloadManager::removeDelegate(DownloadManagerDelegate* delegate) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& [address, tasks] : m_tasks)
        for (auto& t : tasks) std::erase(t->delegates, delegate);
    for (auto& t : m_working) std::erase(t->delegates, delegate);
    m_news.erase(std::remove_if(m_news.begin(), m_news.end(), [&](const News& n) { return n.delegate == delegate; }),
                 m_news.end());
}
