#pragma once
// Downloads files from HTTP addresses into the save folder. A requester names the address, the
// file name to save under (relative to the save folder) and a delegate; duplicates are refused;
// the reply is written through the device and every delegate waiting for that address is told,
// on the main thread (through the main-thread queue handed in).
//
// The saved file keeps the target's folder and base name, each reduced to safe characters and
// kept inside the save folder, and takes the extension of the address.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "online/http/ofxHttpUtils.h"

class MainThreadQueue;

// Told about downloads; main thread.
class DownloadManagerDelegate {
public:
    virtual ~DownloadManagerDelegate() = default;
    // The file was saved at localPath (the save folder joined with the reduced name).
    virtual void downloadFinished(const std::string& address, const std::string& localPath) = 0;
    // No file: the request failed, the server answered other than 200, or the file could not be
    // written; message is the reply's reason or the write failure.
    virtual void downloadFailed(const std::string& address, const std::string& message) = 0;
    // In place of downloadFailed when the server answered with a status other than 200, which a
    // delegate that retries on some statuses reads; the default is downloadFailed.
    virtual void downloadAnswered(const std::string& address, int status, const std::string& message) {
        (void)status;
        downloadFailed(address, message);
    }
};

class DownloadManager {
public:
    static constexpr std::size_t kMaxPictureBytes = 2u * 1024u * 1024u;

    // Forgets every pending download; no delegate is told.
    virtual void clearTasks() = 0;
    virtual ~DownloadManager() = default;
    // The application passes 393216 right after creating the manager; no meaning here.
    virtual void configure(int value) = 0;
    // Called right after configure.
    virtual void activate() = 0;
    // True when a new download was queued; false when downloads are not allowed, the address holds
    // a control sign (logged), the address or name does not split into folder, base name and
    // extension, or the same download is pending. A reply cut short fails the download.
    virtual bool download(const std::string& address, const std::string& fileName,
                          DownloadManagerDelegate* delegate) = 0;
    // A picture: as download, but the reply is cut off at kMaxPictureBytes as it is read, and
    // written only when the extension is png, jpg or jpeg and the bytes begin with a PNG or JPEG
    // signature; anything else fails the download (logged) and writes nothing.
    virtual bool downloadPicture(const std::string& address, const std::string& fileName,
                                 DownloadManagerDelegate* delegate) = 0;
    // True when a pending download saves into exactly that (reduced) folder text ("a/b/").
    virtual bool hasTaskInFolder(const std::string& folder) = 0;
    // Main thread. Forgets the delegate in pending downloads and in news not yet delivered; a
    // delegate that goes before its downloads end calls it.
    virtual void removeDelegate(DownloadManagerDelegate* delegate) = 0;
};

// One pending download.
class DownloadTask {
public:
    // saveFolder: where the file goes, fixed when the download is asked for.
    DownloadTask(const std::string& address, const std::string& fileName, DownloadManagerDelegate* delegate,
                 const std::string& saveFolder = "");

    // urlFolder + urlBaseName + "." + urlExtension: the address requested and compared.
    std::string address() const;
    // The target inside the save folder: targetFolder + targetBaseName + "." + the reduced extension.
    std::string relativePath() const;
    // The save folder joined with relativePath(); relativePath() alone while the folder is "".
    std::string localPath() const;
    bool isValid() const;

    void addDelegate(DownloadManagerDelegate* delegate);

    std::vector<DownloadManagerDelegate*> delegates;  // not owned; each at most once
    std::string urlFolder;       // the address up to and including its last "/" before the extension
    std::string urlBaseName;     // the address's file name without extension
    std::string urlExtension;    // after the address's last "."
    std::string targetFolder;    // reduced folders of the file name, each ending in "/"; may be empty
    std::string targetBaseName;  // reduced file name without folder and extension
    std::string saveFolder;
    bool picture = false;  // downloadPicture: capped and checked before the write
};

// The bytes begin with a PNG or a JPEG signature.
bool hasPictureSignature(const std::string& bytes);

// A file-name piece reduced to letters, digits, "-", "_" and "." (others become "_"); a piece
// made only of dots becomes empty.
std::string safeNamePiece(const std::string& piece);

class CommonDownloadManager : public DownloadManager, public ofxHttpEventListener {
public:
    // mainThread: where delegates are told. http: the utility downloads go through; null for the
    // process-wide one. Neither owned.
    explicit CommonDownloadManager(MainThreadQueue& mainThread, ofxHttpUtils* http = nullptr);
    ~CommonDownloadManager() override;

    // The save folder the downloads go to, asked on the requester's thread by each download();
    // unset: "" (paths relative to the device's own folder).
    void setSaveFolderProvider(std::function<std::string()> provider) { m_saveFolder = std::move(provider); }

    void clearTasks() override;
    void configure(int /*value*/) override {}
    void activate() override {}
    bool download(const std::string& address, const std::string& fileName, DownloadManagerDelegate* delegate) override;
    bool downloadPicture(const std::string& address, const std::string& fileName,
                         DownloadManagerDelegate* delegate) override;
    bool hasTaskInFolder(const std::string& folder) override;

    void removeDelegate(DownloadManagerDelegate* delegate) override;
    std::size_t pendingCount() const;

    // Worker thread: write the file (or not) and hand the news to the main thread.
    void newResponse(ofxHttpResponse& response) override;
    void newError(ofxHttpResponse& response) override;

private:
    struct News {
        DownloadManagerDelegate* delegate = nullptr;  // not owned
        bool finished = false;
        int status = 0;  // the server's status of a refused reply; 0 otherwise
        std::string address;
        std::string detail;  // the local path, or the failure message
    };

    struct Outcome {
        DownloadTask* task = nullptr;  // in m_working
        bool finished = false;
        std::string detail;
        int status = 0;
    };

    // Worker thread: moves the tasks of the address to m_working and hands them out.
    std::vector<DownloadTask*> takeTasks(const std::string& address);
    bool queue(const std::string& address, const std::string& fileName, DownloadManagerDelegate* delegate, bool picture);
    void fail(const std::string& address, const std::string& message, int status = 0);
    // Turns the outcomes into news for the tasks' delegates of now and ends those tasks.
    void post(const std::vector<Outcome>& outcomes);
    void deliver();

    MainThreadQueue& m_mainThread;  // not owned
    ofxHttpUtils* m_http;  // not owned
    mutable std::mutex m_lock;  // guards the tasks, their keys and m_news; taken before the utility's lock
    // Pending tasks by the address they requested, each address's in creation order, so that a
    // reply finds its tasks and a new task its duplicate without a walk of the whole queue.
    std::unordered_map<std::string, std::vector<std::unique_ptr<DownloadTask>>> m_tasks;
    // The address and local path of each pending task: copies, never views into a task, since a
    // task leaves the queue (and may be freed) while the key set lives on.
    std::unordered_set<std::string> m_keys;
    // Taken by a reply and being handled on the worker; the worker reads their fields and
    // changes none; removeDelegate edits their delegates under the lock.
    std::vector<std::unique_ptr<DownloadTask>> m_working;
    std::deque<News> m_news;  // waiting for the main thread, oldest first
    std::function<std::string()> m_saveFolder;
    std::shared_ptr<CommonDownloadManager*> m_self;  // weak in posted tasks
};
