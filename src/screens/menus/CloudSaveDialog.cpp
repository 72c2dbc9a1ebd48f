/*
 * Lets the player pick between the local and the cloud progress and keeps the pick until it is
 * read. The chosen records must be handed over through setup before the dialog appears, because
 * they decide the layout, the two flags and the numbers on the labels. On appearing, the buttons
 * are found by name and report here; a click turns the button and the flags into an action and
 * dismisses the dialog. The backdrop is a member that hangs on the host's current layout, so its
 * image, its place there and its fades are all managed by hand.
 */
#include "screens/menus/CloudSaveDialog.h"

#include "anim/WidgetEffectors.h"
#include "core/Installed.h"
#include "render/ImageManager.h"
#include "render/ScreenScaler.h"
#include "screens/menus/ICloudSyncProgressLabel.h"
#include "ui/WidgetHost.h"

namespace {

constexpr float kBackdropInSeconds = 0.2f;
constexpr float kBackdropOutSeconds = 0.1f;

// Gives null for a null root, a missing name or a child of another type, so callers can treat each
// layout part as optional with one test.
template <typename T>
T* findAs(Widget* in, const char* name) {
    return in ? dynamic_cast<T*>(in->findChild(name, true)) : nullptr;
}

ofRectangle windowInDesign() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    return scaler.screenRectToDesign(
        {0.0f, 0.0f, static_cast<float>(scaler.screenWidth), static_cast<float>(scaler.screenHeight)});
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

CloudSaveDialog::CloudSaveDialog() : Dialog(kDialogName) {}

// Also covers a dialog destroyed while still shown: the layout must not keep a pointer to the
// backdrop member.
CloudSaveDialog::~CloudSaveDialog() { releaseBackdrop(); }

// For example, progress -1 with mode 1 gives the "no_steam_connect" form, 0 with mode 0 gives
// "no_server", and 12 with mode 0 gives "server". A mode other than 1 takes the second form of
// each pair.
std::string CloudSaveDialog::layoutFor(const CloudSyncProgress& cloud, int mode) {
    const bool store = mode == 1;
    if (cloud.progress < 0)
        return store ? "message_box/message_box_cloud_sync_no_steam_connect.xml"
                     : "message_box/message_box_cloud_sync_no_facebook.xml";
    if (cloud.progress == 0)
        return store ? "message_box/message_box_cloud_sync_no_server_steam.xml"
                     : "message_box/message_box_cloud_sync_no_server.xml";
    return store ? "message_box/message_box_cloud_sync_server_steam.xml" : "message_box/message_box_cloud_sync_server.xml";
}

void CloudSaveDialog::setup(const CloudSyncProgress& local, int mode, const CloudSyncProgress& cloud) {
    m_local = local;
    m_cloud = cloud;
    // Progress -1 leaves upload impossible and counts as no save; 0 allows upload but still has no
    // save to download; 12 allows both.
    m_canUpload = cloud.progress >= 0;
    m_noCloudSave = cloud.progress <= 0;
    setLayoutFile(layoutFor(cloud, mode));
}

void CloudSaveDialog::willAppear() {
    // The base call comes first because the lookups below need the layout's children.
    Dialog::willAppear();
    m_closeButton = findAs<KButton>(this, "close_button");
    KButton* upload = findAs<KButton>(this, "upload_button");
    KButton* uploadGray = findAs<KButton>(this, "upload_button_gray");
    KButton* download = findAs<KButton>(this, "download_button");
    KButton* downloadGray = findAs<KButton>(this, "download_button_gray");
    m_facebookButton = findAs<KButton>(this, "facebook_button");
    for (KButton* button : {m_closeButton, upload, uploadGray, download, downloadGray, m_facebookButton})
        if (button) button->setDelegate(this);
    // A layout may carry the plain or the gray form; the plain one wins if both exist. The gray
    // one takes clicks too and is told apart later by the flags.
    m_uploadButton = upload ? upload : uploadGray;
    m_downloadButton = download ? download : downloadGray;
    if (auto* label = findAs<ICloudSyncProgressLabel>(this, "current_progress")) label->setCounts(m_local);
    if (auto* label = findAs<ICloudSyncProgressLabel>(this, "cloud_progress")) label->setCounts(m_cloud);

    // The flag pairs each getImage with one releaseImage, even if the dialog appears twice without
    // disappearing in between.
    if (!m_holdsBackdropImage) {
        if (ImageManager* images = Installed<ImageManager>::get()) {
            m_backdrop.setImage(images->getImage(kBackdropImage));
            m_holdsBackdropImage = true;
        }
    }
    m_backdrop.setRect(windowInDesign());
    m_effects.add(new EffectorWidgetAlpha(&m_backdrop, 0.0f, kBackdropInSeconds, 0.0f, 1.0f), true);
    m_effects.update(0);
    if (WidgetHost* host = this->host()) {
        // The parent test keeps the backdrop from being added a second time.
        if (Widget* layout = host->getCurrentLayout(); layout && !m_backdrop.getParent())
            layout->addChild(&m_backdrop, kBackdropZ, true);
    }
    setNeedsArrange();
}

// May run repeatedly: after the first run the flag is down, the image is null and there is no
// parent left.
void CloudSaveDialog::releaseBackdrop() {
    if (m_holdsBackdropImage) {
        if (ImageManager* images = Installed<ImageManager>::get()) images->releaseImage(kBackdropImage);
        m_holdsBackdropImage = false;
    }
    m_backdrop.setImage(nullptr);
    if (Widget* parent = m_backdrop.getParent()) parent->removeChild(&m_backdrop);
}

void CloudSaveDialog::didDisappear() {
    // Delegates are cleared while the pointers are still valid, that is, before removeAllChildren
    // below.
    for (KButton* button : {m_uploadButton, m_downloadButton, m_closeButton, m_facebookButton})
        if (button) button->setDelegate(nullptr);
    m_uploadButton = m_downloadButton = m_closeButton = m_facebookButton = nullptr;
    releaseBackdrop();
    m_effects.clear();
    Dialog::didDisappear();
    // the next showing loads its layout afresh
    removeAllChildren();
    // A copy is needed, since the next call replaces the stored name.
    const std::string layout = getLayoutFile();
    setLayoutFile("");
    setLayoutFile(layout);
}

bool CloudSaveDialog::mousePressed(const ofPoint& point) {
    if (!isAnimationDone()) return true;
    return Widget::mousePressed(point);
}

void CloudSaveDialog::arrangeChildren() {
    Widget::arrangeChildren();
    // The Facebook button is left out, so its visibility stays as it was.
    for (KButton* button : {m_closeButton, m_uploadButton, m_downloadButton})
        if (button) button->setVisible(true);
    if (Widget* black = findChild("black", true)) {
        const ofPoint at = getPosition();
        const ScreenScaler& scaler = ScreenScaler::instance();
        black->setRect(scaler.screenRectToDesign({-2 * at.x, -2 * at.y, 2.0f * static_cast<float>(scaler.designWidth),
                                                  2.0f * static_cast<float>(scaler.designHeight)}));
    }
}

void CloudSaveDialog::update(double dtMs) {
    Dialog::update(dtMs);
    // The backdrop is not a child of the dialog, so its fades are stepped here.
    m_effects.update(dtMs);
}

void CloudSaveDialog::dismiss() {
    // Without this test a second call would add another fade-out.
    if (isDismissing()) return;
    Dialog::dismiss();
    m_effects.add(new EffectorWidgetAlpha(&m_backdrop, 0.0f, kBackdropOutSeconds, 1.0f, 0.0f), true);
}

// Close and Facebook are matched by pointer, upload and download by name prefix, so
// "upload_button_gray" lands in the upload branch as well. With progress 0, a click on either
// download form records kDownloadImpossible.
void CloudSaveDialog::buttonClicked(KButton* button) {
    if (isDismissing() || !button) return;
    const std::string& name = button->getName();
    if (button == m_closeButton) {
        m_action = kClosed;
    } else if (startsWith(name, "upload_button")) {
        m_action = m_canUpload ? kUpload : kUploadImpossible;
    } else if (startsWith(name, "download_button")) {
        m_action = m_noCloudSave ? kDownloadImpossible : kDownload;
    } else if (button == m_facebookButton) {
        m_action = kConnectFacebook;
    } else {
        // An unknown button leaves the dialog open.
        m_action = kNothing;
        return;
    }
    // Comes after the action is stored, so that whoever reacts to the closing reads the new
    // choice.
    dismiss();
}
