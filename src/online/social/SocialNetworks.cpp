/*
 * Makes handlers by network name and uses them in two ways: requests pass to a queue that then
 * owns the handler, while queries ask a temporary one that is deleted on return.
 */
#include "online/social/SocialNetworks.h"

#include <utility>

#include "core/Factory.h"
#include "online/social/SocialTaskQueue.h"

std::unique_ptr<SocialHandler> createSocialHandler(const std::string& network, const Factory* classes) {
    if (network.empty()) return nullptr;
    return Factory::create<SocialHandler>(network, classes ? *classes : Factory::instance());
}

void socialRun(const ShareData& request, SocialTaskQueue& queue, SocialCallback callback) {
    std::unique_ptr<SocialHandler> handler = createSocialHandler(request.network);
    if (!handler) return;
    handler->setRequest(request, std::move(callback));
    // Nothing may follow that uses the handler, since an idle queue can execute and delete it
    // before run returns.
    queue.run(handler.release());
}

void socialConnect(const std::string& network, SocialTaskQueue& queue, SocialCallback callback) {
    ShareData request(network);
    // Replaces the "disconnect" that the one-argument constructor sets.
    request.action = "connect";
    socialRun(request, queue, std::move(callback));
}

bool socialIsConnected(const std::string& network) {
    std::unique_ptr<SocialHandler> handler = createSocialHandler(network);
    return handler && handler->isConnected();
}

std::string socialGetUserId(const std::string& network) {
    std::unique_ptr<SocialHandler> handler = createSocialHandler(network);
    return handler ? handler->getUserId() : std::string();
}
