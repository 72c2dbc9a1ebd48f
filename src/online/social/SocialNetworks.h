#pragma once
// The operations that work by network name. A name without a registered handler ("twitter",
// "googleplus", "ms_share" in this program) yields no handler: requests are dropped without a
// message and queries answer false or "". Names match without regard to case.

#include <memory>
#include <string>

#include "online/social/SocialHandler.h"

class Factory;

// A new handler of the network from the class factory; null for an unknown name or a class that is
// no handler.
std::unique_ptr<SocialHandler> createSocialHandler(const std::string& network, const Factory* classes = nullptr);
// Runs the request on the queue with the callback; nothing for an unknown network.
void socialRun(const ShareData& request, SocialTaskQueue& queue, SocialCallback callback);
// Runs a "connect" request of the network on the queue.
void socialConnect(const std::string& network, SocialTaskQueue& queue, SocialCallback callback);
bool socialIsConnected(const std::string& network);
std::string socialGetUserId(const std::string& network);
