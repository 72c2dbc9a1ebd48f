#pragma once
// The application the game model asks for its services, without a window: a settings store with
// the built-in defaults, a scheduler ticked by the test, the wall clock of host::clock() (fix it
// with zs::test::FakeClock), a message board, and records of every box, layout switch, sound and
// promotion asked for, and a main-thread queue the test runs. Installed as IApplication and
// IAppInterface, and its queue as the installed one, for its lifetime.
// Header only: a suite that uses it links zs_game.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/DialogDelegate.h"
#include "core/Installed.h"
#include "core/MainThreadQueue.h"
#include "core/MessageBoard.h"
#include "core/SchedulerTime.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "platform/host/Clock.h"

namespace zs::test {

class HeadlessApplication : public IApplication, public IAppInterface {
public:
    struct Box {
        std::string layoutPath;  // "" for the default message-box layout
        DialogDelegateRef delegate;  // null when none was given or it is gone
        int dialogId;
        std::string textKey, caption1, caption2;
    };

    // A dialog of the caller's own (queueDialog).
    struct QueuedDialog {
        Dialog* dialog;  // not owned
        DialogDelegateRef delegate;
        int dialogId;
    };

    HeadlessApplication() { m_config.setDefaults(); }

    Config* getConfig() override { return &m_config; }
    SchedulerTime* getScheduler() override { return &m_scheduler; }
    std::int64_t clock() override { return host::clock().wallSeconds(); }
    std::string getDataPath(const std::string& name) override {
        if (name.empty() || name[0] == '/' || name[0] == '\\') return dataFolder + name;
        return dataFolder.empty() ? name : dataFolder + "/" + name;
    }
    MessageBoard* getMessageBoard() override { return &board; }
    void showMessageBox(DialogDelegate* delegate, int id, const std::string& text, const std::string& c1,
                        const std::string& c2) override {
        boxes.push_back({"", delegate, id, text, c1, c2});
    }
    void showLayoutMessageBox(const std::string& layout, DialogDelegate* delegate, int id, const std::string& text,
                              const std::string& c1, const std::string& c2) override {
        boxes.push_back({layout, delegate, id, text, c1, c2});
    }
    void queueDialog(Dialog* dialog, DialogDelegate* delegate, int id) override {
        dialogs.push_back({dialog, delegate, id});
    }
    void switchLayout(const std::string& layout, const std::string& animation) override {
        layouts.push_back(animation.empty() ? layout : layout + "|" + animation);
    }
    void consumeFirstShowPlanet(const std::string& game) override { firstShowPlanet.push_back(game); }
    void playSound(const std::string& name) override { sounds.push_back(name); }
    void playVoice(const std::string& name) override { voices.push_back(name); }
    void loadImageInBackground(const std::string& name) override { images.push_back(name); }
    void purgeIdleLayouts() override { ++purges; }
    void showFullscreenPromo() override { ++promos; }
    ICommodityManager* getCommodityManager() override { return commodities; }
    INotificationManager* getNotificationManager() override { return notifications; }
    std::string getCurrentLayoutName() override { return currentLayout; }
    std::string getLayoutName(const void* layout) override {
        auto it = layoutNames.find(layout);
        return it == layoutNames.end() ? std::string() : it->second;
    }
    bool closeAllDialogs() override {
        ++dialogCloses;
        return openDialogs > 0 && (openDialogs = 0, true);
    }
    void setSoundSwitches(bool sound, bool voice, bool music) override {
        soundSwitches.push_back(std::string(sound ? "1" : "0") + (voice ? "1" : "0") + (music ? "1" : "0"));
    }

    Config& config() { return m_config; }
    SchedulerTime& scheduler() { return m_scheduler; }
    // One frame of dtMs milliseconds: ticks the scheduler.
    void tick(double dtMs) { m_scheduler.tick(dtMs); }

    // Run by the test; installed, as the application's is.
    MainThreadQueue mainThread;
    std::string dataFolder;  // "" names data files as given ("data/...")
    MessageBoard board;
    std::vector<Box> boxes;
    std::vector<QueuedDialog> dialogs;
    std::vector<std::string> layouts;  // "name" or "name|animation"
    std::vector<std::string> firstShowPlanet, sounds, voices, images;
    std::string currentLayout;                         // "" for no current layout
    std::map<const void*, std::string> layoutNames;    // names of the layouts events carry
    int openDialogs = 0;                               // closeAllDialogs closes them
    int dialogCloses = 0;
    std::vector<std::string> soundSwitches;  // "svm" digits of every setSoundSwitches, e.g. "101"
    int purges = 0, promos = 0;
    ICommodityManager* commodities = nullptr;         // not owned
    INotificationManager* notifications = nullptr;    // not owned

private:
    Config m_config;
    SchedulerTime m_scheduler;
    Installed<IApplication>::Scope m_installed{this};
    Installed<IAppInterface>::Scope m_installedInterface{this};
    Installed<MainThreadQueue>::Scope m_installedMainThread{&mainThread};
};

}  // namespace zs::test
