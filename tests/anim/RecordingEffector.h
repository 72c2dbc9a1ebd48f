#pragma once
// An effector kind for tests: records every progress applied, and finishes by time (or at its
// first apply when oneShot is set), as the time-driven and one-shot kinds do.

#include <string>
#include <vector>

#include "anim/base/Effector.h"

namespace zs::test {

class RecordingEffector : public Effector {
public:
    explicit RecordingEffector(double delayMs = 0, double durationMs = 0, bool oneShot = false,
                               std::vector<std::string>* journal = nullptr, std::string label = {})
        : m_oneShot(oneShot), m_journal(journal), m_label(std::move(label)) {
        m_delay = delayMs;
        m_duration = durationMs;
    }
    ~RecordingEffector() override {
        if (m_journal) m_journal->push_back(m_label + " deleted");
    }

    void apply(float progress) override {
        applied.push_back(progress);
        if (m_journal) m_journal->push_back(m_label + " " + std::to_string(progress).substr(0, 4));
        if (m_oneShot || timeIsUp()) markFinished();
    }
    void onFinished() override { ++finishedCalls; }
    void draw() override {
        if (m_journal) m_journal->push_back(m_label + " draw");
    }

    std::vector<float> applied;
    int finishedCalls = 0;

private:
    bool m_oneShot;
    std::vector<std::string>* m_journal;
    std::string m_label;
};

}  // namespace zs::test
