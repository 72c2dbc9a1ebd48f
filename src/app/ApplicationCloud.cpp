// What the cloud saves ask of the application: the save folder listed, packed and restored, the
// game reloaded after a restore, the opened counts, the achievements; the waiting overlay and the
// cloud dialog's place in the dialog queue.

#include <string>
#include <vector>

#include "app/Application.h"
#include "progress/AchievementsMng.h"
#include "core/IReload.h"
#include "kit/ofxDirList.h"
#include "ui/Dialog.h"
#include "ui/WaitScreen.h"

namespace {

class ApplicationCloudScreens : public CloudScreens {
public:
    explicit ApplicationCloudScreens(Application& app) : m_app(app) {}
    void showWaitOverlay() override { beginWait(std::make_unique<CloudSaveWaitScreen>(&m_app)); }
    void hideWaitOverlay() override {
        // another wait (a language change) is not the cloud's to end
        if (dynamic_cast<CloudSaveWaitScreen*>(currentWaitScreen())) endWait();
    }
    void queueDialog(CloudDialogControl& dialog, DialogDelegate* delegate, int dialogId) override {
        m_app.getDialogQueue().enqueue(dialog.asDialog(), &m_app, delegate, dialogId);
    }

private:
    Application& m_app;
};

}  // namespace

std::unique_ptr<CloudScreens> Application::makeCloudScreens() { return std::make_unique<ApplicationCloudScreens>(*this); }

CloudHooks Application::cloudHooks() {
    CloudHooks hooks;
    hooks.listSaveFiles = [this] {
        ofxDirList list;
        std::string folder = getSavePath("");
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        std::vector<std::string> names;
        const int count = list.listDir(folder);
        for (int i = 0; i < count; ++i)
            if (!list.isFolder(i)) names.push_back(list.getName(i));
        return names;
    };
    hooks.zipSaveFiles = [this](const std::vector<std::string>& names, bool includeText) {
        return zipSaveFiles(names, includeText);
    };
    hooks.restoreSaveFiles = [this](const std::string& archive) { return restoreCloudSave(archive); };
    hooks.reloadGame = [this] {
        IReload::reloadAll(getConfig());
        reloadGame();
        m_gameFlow.collectPackageReactions();
    };
    hooks.announceAchievements = [this] {
        if (AchievementsMng* achievements = service<AchievementsMng>()) achievements->announceDone();
    };
    hooks.openedCounts = [this] {
        const auto [progress, quests, puzzles] = m_gameFlow.getOpenedCounts();
        return CloudSyncProgress{static_cast<std::int32_t>(progress), static_cast<std::int32_t>(quests),
                                 static_cast<std::int32_t>(puzzles)};
    };
    hooks.screens = [this] { return m_cloudScreens.get(); };
    hooks.messageBoxes = &dialogMessageBoxQuery();
    return hooks;
}
