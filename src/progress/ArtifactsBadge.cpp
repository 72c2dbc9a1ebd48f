#include "progress/ArtifactsBadge.h"

#include "progress/ArtifactMng.h"

void ArtifactsBadge::willAppear() {
    Badge::willAppear();
    // The check sends "NEW_ARTIFACTS" with the count when there is something new.
    if (ArtifactMng* manager = ArtifactMng::instance()) manager->checkNewArtifacts();
}
