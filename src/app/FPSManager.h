#pragma once
// The frame-rate bookkeeping the application keeps: the rates seen, the target rate and a time
// accumulator. Nothing adapts the frame rate to them yet, so update does nothing. Main thread only.

#include <set>

#include "core/IUpdatable.h"

class FPSManager : public IUpdatable {
public:
    void update(double dtMs) override { (void)dtMs; }

    const std::set<unsigned>& rates() const { return m_rates; }
    int targetRate() const { return m_targetRate; }
    double accumulatedMs() const { return m_accumulatedMs; }

private:
    std::set<unsigned> m_rates;
    int m_targetRate = 60;
    double m_accumulatedMs = 0.0;
};
