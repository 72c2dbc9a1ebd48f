/*
 * Runs a worker that pops names off the back of a locked vector and has the owning ImageManager
 * decode them, sleeping 5 ms when the vector is empty.
 */
#include "render/ImageLoaderThread.h"

#include <chrono>
#include <thread>

#include "render/ImageManager.h"

ImageLoaderThread::ImageLoaderThread(ImageManager& owner) : m_owner(owner) { startThread(true, false); }

ImageLoaderThread::~ImageLoaderThread() {
    // Joined here, while the queue and lock the worker uses still exist.
    stopThread();
    waitForThread();
}

void ImageLoaderThread::addRequest(const std::string& name, std::uint32_t priority) {
    ScopedLock lock(m_queueLock);
    m_requests.push_back({name, priority});
}

std::size_t ImageLoaderThread::queuedRequests() {
    ScopedLock lock(m_queueLock);
    return m_requests.size();
}

void ImageLoaderThread::threadedFunction() {
    while (isThreadRunning()) {
        m_queueLock.enter();
        while (!m_requests.empty()) {
            // Copied and popped before unlocking, since a push during the decode may reallocate
            // the vector.
            const ImageLoadRequest request = m_requests.back();
            m_requests.pop_back();
            m_queueLock.leave();
            m_owner.loadInBackground(request.name, false, 0);
            m_queueLock.enter();
        }
        m_queueLock.leave();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
