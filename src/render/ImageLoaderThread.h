#pragma once
// Decodes queued images in the background, newest request first, so that the pictures of the
// screen being prepared now come before those queued earlier. It only decodes: the texture is
// made on the main thread by the first ImageManager::getImage of the name.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CriticalSection.h"
#include "kit/ofxThread.h"

class ImageManager;

struct ImageLoadRequest {
    std::string name;  // relative to the resolution folders
    std::uint32_t priority = 0;  // kept for the caller; the worker serves the newest first
};

class ImageLoaderThread : public ofxThread {
public:
    // Starts the worker at once.
    explicit ImageLoaderThread(ImageManager& owner);
    // Stops the worker and waits for it; the requests still queued are decoded first.
    ~ImageLoaderThread() override;

    // Any thread; takes only the queue's lock.
    void addRequest(const std::string& name, std::uint32_t priority = 0);
    std::size_t queuedRequests();

protected:
    void threadedFunction() override;

private:
    ImageManager& m_owner;  // not owned; outlives the thread
    std::vector<ImageLoadRequest> m_requests;  // guarded by m_queueLock
    CriticalSection m_queueLock;  // never held together with the manager's cache lock
};
