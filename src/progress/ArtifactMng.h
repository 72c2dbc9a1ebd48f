#pragma once
// The artifacts manager: the definitions and the saved state of the artifacts. The title's game
// object owns it and calls the check after every reaction. Main thread only.
//
// So far it holds no artifacts: the check finds nothing to announce.

#include "core/IReload.h"

class ArtifactMng : public IReload {
public:
    ArtifactMng() = default;
    ~ArtifactMng() override = default;

    // Announces the artifacts that became available since the last check ("ARTIFACT_NOTIF_MSG",
    // leading to the layout "ArtifactsMenu"). Counts its runs.
    virtual void checkAvailableArtifacts() { ++m_checks; }
    void reload() override {}

    int checkCount() const { return m_checks; }

private:
    int m_checks = 0;
};
