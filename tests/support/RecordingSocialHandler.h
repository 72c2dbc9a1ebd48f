#pragma once
// A social handler that records each request it is given to run and ends its task at once, for
// tests of the code that posts. ScopedRecordingNetwork registers it under a network's name in the
// process registry for its lifetime and then puts the former class back (a name that had none
// then makes no handler). Header only: a suite that uses it links zs_online.

#include <string>
#include <vector>

#include "core/Factory.h"
#include "online/social/SocialHandler.h"

namespace zs::test {

class RecordingSocialHandler : public SocialHandler {
public:
    static std::vector<ShareData>& requests() {
        static std::vector<ShareData> recorded;
        return recorded;
    }
    void execute() override {
        requests().push_back(m_request);
        endTask();
    }
};

class ScopedRecordingNetwork {
public:
    explicit ScopedRecordingNetwork(std::string network = "facebook") : m_network(std::move(network)) {
        m_previous = Factory::instance().find(m_network);
        Factory::instance().registerClass(m_network, &factoryCreate<RecordingSocialHandler>);
        RecordingSocialHandler::requests().clear();
    }
    ~ScopedRecordingNetwork() {
        Factory::instance().registerClass(m_network, m_previous ? m_previous : &makeNothing);
        RecordingSocialHandler::requests().clear();
    }
    ScopedRecordingNetwork(const ScopedRecordingNetwork&) = delete;
    ScopedRecordingNetwork& operator=(const ScopedRecordingNetwork&) = delete;

    const std::vector<ShareData>& requests() const { return RecordingSocialHandler::requests(); }

private:
    static im::FactoryObject* makeNothing() { return nullptr; }
    std::string m_network;
    FactoryCreator m_previous = nullptr;
};

}  // namespace zs::test
