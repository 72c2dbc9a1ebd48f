#pragma once
// The badge of new artifacts on a button ("ArtifactsBadge"): a Badge that listens as its layout
// says (usually "NEW_ARTIFACTS") and asks the live artifacts manager for a fresh count each time
// it appears. Main thread only.

#include "screens/main/Badge.h"

class ArtifactsBadge : public Badge {
public:
    void willAppear() override;
};
