#pragma once
// The modal dialog in which the player compares the local progress with the cloud's and chooses
// to upload, download or connect Facebook. The cloud manager makes it from the class factory
// ("CloudSaveDialog"), sets it up before each showing and reads the choice (getAction) when it
// closed. Its layout follows the cloud's progress and the mode (setup); a semi-black backdrop
// fades in behind it on the current layout. It empties itself when it disappears, so each
// showing loads its layout afresh. Main thread only.

#include <string>

#include "anim/base/EffectorGroup.h"
#include "online/cloud/CloudScreens.h"
#include "ui/Dialog.h"
#include "ui/DynamicImage.h"
#include "ui/KButton.h"

class CloudSaveDialog : public Dialog, public KButtonDelegate, public CloudDialogControl {
public:
    static constexpr const char* kDialogName = "cloud_save_dialog";
    static constexpr const char* kBackdropImage = "message_box/semiblack.png";
    static constexpr int kBackdropZ = 2000;

    CloudSaveDialog();
    ~CloudSaveDialog() override;

    // The layout by the cloud's progress: below 0 (not asked) no connection, 0 no save, above 0
    // a save; mode 1 takes the store cloud's forms.
    void setup(const CloudSyncProgress& local, int mode, const CloudSyncProgress& cloud) override;
    int getAction() const override { return m_action; }
    bool isNoCloudSave() const override { return m_noCloudSave; }
    bool canUpload() const { return m_canUpload; }
    Dialog* asDialog() override { return this; }
    // The layout file setup chose for the records and the mode.
    static std::string layoutFor(const CloudSyncProgress& cloud, int mode);

    void willAppear() override;
    void didDisappear() override;
    // Swallowed until the appear effect has run.
    bool mousePressed(const ofPoint& point) override;
    void arrangeChildren() override;
    void update(double dtMs) override;
    void dismiss() override;
    void markCancelled() override { m_action = kClosed; }
    // Ignored while dismissing; the close, upload, download and Facebook buttons record their
    // action and dismiss the dialog.
    void buttonClicked(KButton* button) override;

    BkgImage& getBackdrop() { return m_backdrop; }

private:
    void releaseBackdrop();

    KButton* m_uploadButton = nullptr;  // not owned: children of the loaded layout
    KButton* m_downloadButton = nullptr;
    KButton* m_closeButton = nullptr;
    KButton* m_facebookButton = nullptr;
    int m_action = kNothing;
    BkgImage m_backdrop;  // on the current layout while shown, never a child of the dialog
    bool m_holdsBackdropImage = false;
    EffectorGroup m_effects;
    bool m_canUpload = false;
    bool m_noCloudSave = false;
    CloudSyncProgress m_local;
    CloudSyncProgress m_cloud;
};
