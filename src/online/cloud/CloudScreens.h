#pragma once
// What cloud saves need of the interface layer above them: the waiting overlay and the cloud
// dialog's place in the dialog queue. The application hands its object to the cloud manager
// (CloudHooks::screens); without one nothing is shown. Main thread only.

#include "core/Factory.h"
#include "online/cloud/CloudSyncProgress.h"

class Dialog;
class DialogDelegate;

// The cloud dialog as cloud saves see it; the interface layer registers its class (a widget, so
// a factory object) in the class factory as "CloudSaveDialog".
class CloudDialogControl {
public:
    virtual ~CloudDialogControl() = default;

    // What the player chose, read when the dialog closed.
    enum Action : int {
        kNothing = 0,
        kClosed = 1,
        kUpload = 2,
        kDownload = 3,
        kUploadImpossible = 4,
        kDownloadImpossible = 5,
        kConnectFacebook = 6,
    };
    static constexpr const char* kClassName = "CloudSaveDialog";

    // Stores both records and chooses the layout by the cloud's progress and the mode (0 the
    // Facebook-keyed cloud).
    virtual void setup(const CloudSyncProgress& local, int mode, const CloudSyncProgress& cloud) = 0;
    virtual int getAction() const = 0;
    // The cloud holds no save (or was not asked): an upload needs no warning.
    virtual bool isNoCloudSave() const = 0;
    // The dialog itself, as the dialog queue and its delegates know it; never null.
    virtual Dialog* asDialog() = 0;
};

class CloudScreens {
public:
    virtual ~CloudScreens() = default;
    // A new overlay in place of the one shown (if any).
    virtual void showWaitOverlay() = 0;
    // Hides and deletes the overlay; nothing when none is shown.
    virtual void hideWaitOverlay() = 0;
    // Queues the dialog with the delegate and the dialog id; the dialog must outlive its showing.
    virtual void queueDialog(CloudDialogControl& dialog, DialogDelegate* delegate, int dialogId) = 0;

protected:
    CloudScreens() = default;
};
