#pragma once
// A label that writes the three opened-element counts of one side of a cloud sync (the local
// game or the cloud); the cloud dialog hands each of its two labels its record. The title's class
// writes the texts.

#include "online/cloud/CloudSyncProgress.h"
#include "ui/Widget.h"

class ICloudSyncProgressLabel : public Widget {
public:
    // Stores the counts and writes them; -1 reads as unknown.
    virtual void setCounts(const CloudSyncProgress& counts) = 0;
};
