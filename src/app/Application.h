#pragma once
// The application object: owns the settings store, the timer scheduler, the message board, the
// features (app/Feature.h, listed in app/FeatureList.cpp) and the game flow,
// the layout switcher (which keeps the layout on screen and its history) and the dialog queue, both
// with the application as their delegate, and the message-box pool whose boxes it fills and
// queues; runs the application's commands
// ("play_episode", "layout", "back", "game_layout"). Installed as the game model's IApplication and
// IAppInterface while it lives. Main thread only.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameFlow/GameFlow.h"
#include "KMessageBoxManager/KMessageBoxManager.h"
#include "app/ApplicationOptionsHost.h"
#include "app/Cheats.h"
#include "app/ApplicationFace.h"
#include "app/Feature.h"
#include "app/FPSManager.h"
#include "app/KeptDialogDelegates.h"
#include "core/SetupQueue.h"
#include "app/sound/MusicManager.h"
#include "app/sound/SoundBank.h"
#include "core/Command.h"
#include "core/Config.h"
#include "core/CriticalSection.h"
#include "core/Device.h"
#include "core/DialogDelegate.h"
#include "core/Event.h"
#include "core/Factory.h"
#include "core/Installed.h"
#include "core/MainThreadQueue.h"
#include "core/IUpdatable.h"
#include "core/MessageBoard.h"
#include "core/SaveWriter.h"
#include "core/SchedulerTime.h"
#include "core/Services.h"
#include "core/IAppInterface.h"
#include "core/IApplication.h"
#include "game/IZibbleGame.h"
#include "game/ProfileManager.h"
#include "progress/GlowTutorial.h"
#include "core/Localization.h"
#include "core/Quotes.h"
#include "core/Utf8.h"
#include "render/ElementImagesManager2.h"
#include "screens/main/GroupImagesManager.h"
#include "render/FontManager.h"
#include "render/ImageManager.h"
#include "render/ManagedTextImages.h"
#include "online/net/Networking.h"
#include "online/cloud/CloudManager.h"
#include "online/stats/StatisticsManager.h"
#include "promo/RemoteNotificationManager.h"
#include "ui/ChangeWidgetController.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/LayoutManager.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"
#include "ui/WidgetXmlSymbolResolver.h"

class EditWidget;

class Application : public IApplication,
                    public IAppInterface,
                    public ApplicationFace,
                    public CommandHandler,
                    public DialogDelegate,
                    public IUpdatable,
                    public WidgetHost,
                    public ChangeWidgetControllerDelegate,
                    public DialogLayoutDelegate,
                    public NetworkingDelegate,
                    public EventListener,
                    public TimerListener,
                    public SetupQueue<Application> {
public:
    // Design units to window pixels: x' = a x + c y + tx, y' = b x + d y + ty.
    struct ScreenTransform {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };

    // What a message-box call asked for, as kept for takeMessageBoxes.
    struct MessageBoxRequest {
        std::string layoutPath;  // "" for the default message-box layout
        DialogDelegateRef delegate;  // not owned; null when none was given or it is gone
        int dialogId = 0;
        std::string text;
        std::string caption1, caption2;  // an empty second caption: one button ("middle")
    };

    static constexpr const char* kLayoutBack = "back";

    // Fills the class factory (the application's tables, then the features'), offers its face and
    // builds the features of the list over the shared services and those offers (each feature
    // offers its own services in turn); installs itself as IApplication and IAppInterface.
    Application();
    // Sound loaders are joined first, the title's game object is stopped, then the notification
    // log and the remote notifications (the promo feature's) and the settings store go, then the members in reverse order (the game flow first).
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // --- Set-up and frames ---------------------------------------------------------------------
    // The data folder (trailing "/" dropped); "" names data files as given.
    void setDataFolder(const std::string& folder);
    // The save folder of every save file (trailing "/" dropped); the process-wide one of
    // core/SavePath.h, which the game model names its files through.
    void setSavePath(const std::string& folder);
    std::string getSavePath(const std::string& fileName) const;
    // The cache folder: "cache/" of the save folder (downloads and the promotions' files, kept out
    // of the cloud copy, which takes the save folder's plain files only).
    std::string getCachePath(const std::string& fileName) const { return getSavePath(std::string("cache/") + fileName); }
    std::string getConfigFilePath() const;
    // The profile list, made once before the settings store while the save folder is still the
    // base folder; its active profile sets the save folder. A switch of the active profile runs
    // the reload registry, convertOldSaves and the new profile's options.
    void setupProfiles();
    // Null before setupProfiles.
    ProfileManager* getProfileManager() { return m_profiles.get(); }
    // A new settings store with its defaults (and the check that sets an older version's player
    // file aside), the data file and the player's file; marks the first run's time.
    void setupConfig();
    // The main-thread stage before the data loads: the clock, the profiles, the settings store,
    // the image manager with the screen's folders, the font configuration and the layout index.
    void setup();
    // The load stage, on the splash's loader thread: the texts of the language, the characters the
    // fonts draw and the quotes are read here; everything that touches main-thread objects (the
    // event bus, the timers, the widgets, textures, sounds) is queued as set-up steps in load
    // order: the sounds, the goods, the games, the notification log, the save converters, the
    // fonts, the title's game object ("current_game"), the launch event and the main menu. The
    // progress events reach the main thread through its queue. Sets the load-complete flag last.
    void load();
    // The load on the calling main thread with every step run as it is queued (no splash: tests,
    // a missing splash layout).
    void runLoadHere();
    // "event_application_progress_loading" with {"val":V}, queued as a step after the steps queued
    // before it: the splash's line fills as the main thread works the load off, not at once while
    // the loader thread queues it. Sent at once while steps run as they are queued.
    void loadingProgress(double value);
    // The application while one lives (installed by the constructor); null otherwise. Any thread.
    static Application* instance();
    // The localization of the data's texts (default "EN"), installed as the main one; once.
    void createLocalization();
    // The font manager reads the chosen resolution folder's fontconfig.xml; the font scale follows
    // the fit scale. Widget trees reach it through their host.
    void loadFontConfig();
    // The layout index ("layouts.xml" of the aspect folder) into a new layout manager.
    void loadLayoutIndex();
    // The characters the fonts draw: a fixed set, then those of the language of the settings
    // (else "EN", else the first there is), which the localization switches to.
    void loadFontCharacters();
    // The quotes and messages of the current language into the quote table (made on first use);
    // their characters join the font characters.
    void loadQuotesAndMessages();
    // Null before the load read them.
    const QuoteTable* getQuoteTable() const { return m_quotes.get(); }
    // A new current character map of those characters; the fonts of the language are made again
    // over it ("small" keeps its glyph images).
    void loadCharacterMap();
    // The first screen: "MainMenu".
    void goToMainMenu();
    FontManager* getFontManager() { return m_fonts.get(); }
    const CharacterSet& fontCharacters() const { return m_fontCharacters; }
    // --- Managers the set-up and the load make (null before) -----------------------------------
    // Set-up: the online feature's request API, with the application as its delegate and its
    // settings, timers and hooks.
    void createNetworking();
    // Load steps (main thread): the sound bank and the music from sounds/, with the three sound
    // settings; the element pictures.
    void loadSounds();
    void loadElementImages();
    void loadGroupImages();
    // Main thread, at exit: the request API's worker stops and is joined (a request in flight is
    // cut short).
    void stopRequests();
    OptionsHost* getOptionsHost() { return &m_optionsHost; }
    TextImageSource* getTextImages() { return m_textImages.get(); }
    GameFlow* gameFlow() { return &m_gameFlow; }
    FPSManager& getFPSManager() { return m_fps; }
    // Made and installed (for the element icons) by the constructor; loaded by the load's step.
    ElementImagesManager2* getElementImages() { return m_elementImages.get(); }
    GroupImagesManager* getGroupImages() { return m_groupImages.get(); }
    // --- ApplicationFace: what the features read of the whole program --------------------------
    StatisticsSources statisticsSources() override;
    NetworkingHooks networkingHooks() override;
    // The save folder's listing, packing and restore, the reload after a restore, the counts and
    // the achievements.
    CloudHooks cloudHooks() override;
    // The overlay and the dialog queue for the cloud saves, over this application's.
    std::unique_ptr<CloudScreens> makeCloudScreens();
    RemoteNotificationHooks remoteNotificationHooks() override;
    bool requestsConfigOnLoad() const override { return m_requestConfigOnLoad; }
    DialogDelegate* keepDelegate(std::unique_ptr<DialogDelegate> delegate) override {
        return m_keptDelegates.keep(std::move(delegate));
    }
    // Image folder 0 (getImagePath).
    std::string imagePath(const std::string& name) override { return getImagePath(name, 0); }
    // Installed by the constructor: "currGameIsOver" (the current game is completed) and
    // "languagesNumber" (the localization's substitution entries).
    const DeviceQueryHooks& queryHooks() const { return m_queryHooks; }

    // Whether load asks the server for the remote configuration (the platform's flag).
    void setRequestConfigOnLoad(bool request) { m_requestConfigOnLoad = request; }
    // Set by setup: the first load of this run sends the launch event.
    bool isJustLaunched() const { return m_justLaunched.load(); }
    // Any thread: set by the load stage as its last act.
    bool isLoadComplete() const { return m_loadComplete.load(); }
    // The title's game object; null before load or when no class is registered as "current_game".
    IZibbleGame* getCurrentGame() { return m_currentGame.get(); }
    // Per frame, the queued main-thread steps may take this long (the first always runs).
    static constexpr std::uint32_t kSetupBudgetMs = 14;
    // The clock is read once; the layout switcher and the root widget advance; then the queued
    // main-thread steps within their budget, and while some remain nothing else; the rest (the
    // scheduler, the game flow, the settings write, the music) only once the load is complete.
    void update(double dtMs) override;
    // Opaque white, the screen transform and alpha blending over the layouts (the outgoing one of
    // a switch, then the current one) and the root widget above them; the matrix is restored.
    void draw();
    // The window margins, then the fit scale of the screen scaler.
    static ScreenTransform screenTransform();

    // --- The screen's folders (set-up steps, in this order) -----------------------------------
    // The image manager over the data folder; its loader starts.
    void createImageManager();
    // Null before createImageManager.
    ImageManager* getImageManager() { return m_images.get(); }
    // The folder of "aspect" whose WIDTHxHEIGHT is nearest the window's aspect (equally near: the
    // wider one for a wide window) gives the design size and the root widget's frame. None: a
    // fatal log line, nothing changes.
    void chooseAspect();
    // Of the "resolution" folders of the design aspect, the smallest at least as large as the
    // window (else the largest) becomes image folder 0, its fallback.xml the folders after it, and
    // the scale factor follows. None: a fatal log line, no image folder.
    void chooseResolution();
    // The chosen folder's shrink_images_devices.txt names, for this device, the file of images to
    // reduce while loading.
    void loadShrinkList();
    // "data/resolution/<folder of the index>/<name>" under the data folder; "" without an image
    // manager.
    std::string getImagePath(const std::string& name, int index);
    const std::string& getAspectFolder() const { return m_aspectFolder; }
    // The name under the game data, "data/" of the data folder (fonts name their files from there).
    std::string getContentPath(const std::string& name);

    // --- IApplication --------------------------------------------------------------------------
    Config* getConfig() override { return m_config.get(); }
    SchedulerTime* getScheduler() override { return &m_scheduler; }
    std::int64_t clock() override { return m_clock.load(); }
    std::string getDataPath(const std::string& name) override;
    MessageBoard* getMessageBoard() override { return &m_board; }
    ICommodityManager* getCommodityManager() override;
    // The promo feature's notification log; null before the load made it.
    INotificationManager* getNotificationManager() override { return service<INotificationManager>(); }

    // --- IAppInterface -------------------------------------------------------------------------
    // A box of the pool ("" for the default layout, else the given layout path), filled with the
    // text and caption keys (the labels translate them) and queued with the delegate and id. From
    // another thread than the application's the call is posted to the main thread's queue.
    void showMessageBox(DialogDelegate* delegate, int dialogId, const std::string& textKey,
                        const std::string& caption1, const std::string& caption2) override;
    void showLayoutMessageBox(const std::string& layoutPath, DialogDelegate* delegate, int dialogId,
                              const std::string& textKey, const std::string& caption1,
                              const std::string& caption2) override;
    // On the application's dialog queue, which it hosts.
    void queueDialog(Dialog* dialog, DialogDelegate* delegate, int dialogId) override;
    void switchLayout(const std::string& layout, const std::string& animation) override;
    void consumeFirstShowPlanet(const std::string& gameName) override;
    void playSound(const std::string& name) override;
    void playVoice(const std::string& name) override;
    // Without an image manager there is nothing to load into.
    void loadImageInBackground(const std::string& /*name*/) override {}
    void purgeIdleLayouts() override {
        if (m_layouts) m_layouts->purgeIdleLayouts();
    }
    void showFullscreenPromo() override;
    // The name of a layout the bus carried (as a widget); "" for anything else or null.
    std::string getLayoutName(const void* layout) override;
    // Closes every dialog of the queue at once; false when there was none.
    bool closeAllDialogs() override;

    // --- WidgetHost ----------------------------------------------------------------------------
    // "data/aspect/<aspect folder>/<name>" under the data folder.
    std::string getLayoutPath(const std::string& fileName) override;
    ofPoint getMousePosition() override { return m_mousePosition; }
    // Pointer input in design units. Each goes to the root widget first; the current layout gets
    // it too only while the root widget holds nothing (the wheel: while the root widget did not
    // take it), and never while a layout switch is queued or running. Press, drag, release and
    // move store the point as the last pointer position.
    void touchBegan(const ofPoint& point) override;
    void touchMoved(const ofPoint& point);
    void touchEnded(const ofPoint& point) override;
    void mouseMoved(const ofPoint& point);
    // x and the wheel step as one point.
    void mouseScrolled(const ofPoint& scroll);
    // A button other than the first.
    void touchesBegan(const Widget::TouchMap& touches);
    // The back key: nothing during a switch; else the current layout's back handling when it
    // has no dialog open.
    void backPressed();
    // The folder of the chosen screen aspect under "aspect" ("" until one is chosen).
    void setAspectFolder(const std::string& folder) { m_aspectFolder = folder; }
    // Hosts the application's own dialogs, drawn over the layouts.
    Widget& getRootWidget() { return m_rootWidget; }
    ChangeWidgetController& getLayoutSwitcher() { return m_layoutSwitcher; }
    // Every dialog request names the application as layout delegate: dialogs sit on the root
    // widget at z 0, over the layouts.
    DialogManager& getDialogQueue() { return m_dialogs; }
    void attachDialog(Dialog* dialog, int dialogId) override;
    void detachDialog(Dialog* dialog, int dialogId) override;
    Widget* getCurrentLayout() override;
    // Null until the layout index is read.
    LayoutManager* getLayoutManager() override { return m_layouts.get(); }
    // The layout manager the switcher takes its layouts from (set-up makes it; tests hand one).
    // A switch in progress is abandoned and the layouts of the previous manager go.
    void setLayoutManager(std::unique_ptr<LayoutManager> layouts);
    // The layout the switcher shows, while it is in use; null otherwise.
    Layout* findCurrentLayout();

    // --- ChangeWidgetControllerDelegate: the layouts by name from the layout manager -----------
    void widgetWillChange(ChangeWidgetController* controller, const std::string& name) override;
    void widgetDidChange(ChangeWidgetController* controller, const std::string& name) override;
    // Both hand the layout a replacement layout file waiting for its name, and forget it.
    Widget* findWidget(ChangeWidgetController* controller, const std::string& name) override;
    Widget* acquireWidget(ChangeWidgetController* controller, const std::string& name) override;
    // The layout of that name loads this file (a name in the aspect folder) in place of its own
    // the next time the switcher finds or acquires it.
    void setReplacementLayoutFile(const std::string& layout, const std::string& file) { m_replacementFiles[layout] = file; }
    bool hasReplacementLayoutFile(const std::string& layout) const { return m_replacementFiles.count(layout) != 0; }
    void releaseWidget(ChangeWidgetController* controller, const std::string& name) override;

    // --- Commands ------------------------------------------------------------------------------
    bool handleCommand(const std::string& name, const std::vector<std::string>& params) override;

    // --- Commands, dialogs and server replies (ApplicationCommands.cpp, ApplicationDelegates.cpp,
    //     ApplicationSaveZip.cpp) ------------------------------------------------------------------
    // Ids of the boxes whose results the application's own delegate answers.
    static constexpr int kDialogRestoreInapps = 1;
    static constexpr int kDialogExit = 2;
    static constexpr int kDialogRate = 3;
    // Fills a box the caller made or took from the pool (the message when not empty; one caption:
    // the middle button, two: left and right) and queues it with the delegate (may be null).
    KMessageBox* fillMessageBox(KMessageBox* box, const std::string& textKey, DialogDelegate* delegate,
                                int dialogId, const std::string& caption1, const std::string& caption2) override;
    // Pooled boxes of their own kind, in use from now on; the caller fills and queues them.
    class MessageBoxFrameProgress* getFrameProgressBox(const std::string& feature);
    class MessageBoxPentagram* getPentagramBox();
    // The exit confirmation (dialog id 2); one box at a time; the device's own exit where it has one.
    void confirmExit() override;
    bool isExitBoxShown() const { return m_exitBoxShown; }
    // Ids 1 (restore purchases), 2 (exit) and 3 (rating) of message boxes; others are ignored.
    void dialogDidShow(Dialog* dialog, int dialogId) override;
    void dialogDidClose(Dialog* dialog, int dialogId) override;
    std::size_t keptDelegateCount() const { return m_keptDelegates.size(); }
    // The server's settings text merged into the settings, saved, bonus packs read again, the PIN
    // reset applied, "event_config_file_update" sent.
    void configReceived(const std::string& text) override;
    // The featured banners of the start reply replace the list, which is cached as "feature.xml"
    // of the save folder.
    void startGameReceived(const std::string& text) override;
    // A raised "server_pincode_reset" clears the PIN once and is stored as "local_pincode_reset";
    // a kids-safe lock on at the time is switched off with it ("kids_mode_change").
    void applyPinReset();
    // "game_file", "element_images_file"; "" for other names.
    std::string getPath(const std::string& name);
    // "event_inapp_buy": the starter kit is marked, a known product reported to the device. Never consumes.
    bool onEvent(Event* event) override;
    // Keys go to the root widget while it holds anything, else to the current layout, never while a
    // layout switch is queued or running.
    void keyPressed(int key);
    void keyReleased(int key);
    // The visible text field with the keyboard focus among the widgets that get keys now; null
    // when none (keys then act as the platform's shortcuts). Not owned.
    EditWidget* focusedTextField();
    // The box that a finished episode of the main game is announced with, once, as the next game
    // screen shows; "EPISODE_COMPLETED_BOX" with the episode's name.
    void announceCompletedEpisode();
    static constexpr const char* kEpisodeCompletedText = "EPISODE_COMPLETED_BOX";
    // The current language's link of that name, opened and announced ("event_wikipedia_click").
    void openNamedLink(const std::string& name) override;
    // A remote notification that opened the program.
    using PushPayload = RemoteNotificationManager::Payload;
    // False without the "zibble" object or its "id".
    static bool parsePushPayload(const std::string& text, PushPayload& out) {
        return RemoteNotificationManager::parsePayload(text, out);
    }
    // Launch source 1; handed to the promo feature's remote notifications, or kept there until
    // they exist.
    void handlePushPayload(const std::string& text);
    int getLaunchSource() const { return m_launchSource; }
    Cheats& getCheats() { return m_cheats; }
    // The save files of the names (".xml" and ".json", with includeText also ".txt"; plain names
    // only) as one zip archive; nullopt when no archive could be made.
    std::optional<std::string> zipSaveFiles(const std::vector<std::string>& names, bool includeText);
    // Writes every plain-named save file of the archive through the device (entries with folder
    // parts, "..", absolute names or over the size cap are refused), then runs the save converters
    // for a cloud restore. The number of files written.
    int unzipSaveFiles(const std::string& archive);
    // A downloaded cloud save, all or nothing: the archive is checked whole first
    // (cloud::checkSaveArchive); only then are its files written and the save converters run for
    // a cloud restore. False, with nothing written, for an archive it refuses.
    bool restoreCloudSave(const std::string& archive);
    // The game layout the game flow chose, with the stored layout parameter. The layout on screen
    // is shown again (did-disappear, will-appear, did-appear) when it is the one chosen; the result
    // screen with no result waiting finishes the game's pending command and asks the game again.
    void showRequestedGameLayout(const std::string& animation);
    // Each "{symbol}" replaced once by the resolver's value (host's device and settings; null: the
    // defaults of WidgetHost.h); logged and left as it reads when a "}" is missing.
    static void fillInvitePlaceholders(std::string& body, const std::string& path, WidgetHost* host = nullptr);

    // --- State ---------------------------------------------------------------------------------
    GameFlow& getGameFlow() { return m_gameFlow; }
    std::string getCurrentLayoutName() override { return m_layoutSwitcher.getCurrentName(); }
    // The switcher's history, oldest first.
    std::vector<std::string> layoutHistory() const {
        return {m_layoutSwitcher.history().begin(), m_layoutSwitcher.history().end()};
    }
    // The parameter stored for the layout by "game_layout"; "" when none.
    std::string getLayoutParam(const std::string& layout) const override;
    MusicManager* getMusic() { return &m_music; }
    // The play list a screen or box asks for as it appears reaches the music here.
    std::string getPlayListName() override { return m_music.getPlayListName(); }
    void setPlayList(const std::string& name) override { m_music.setPlayList(name); }
    SoundBank* getSounds() { return &m_soundBank; }
    DialogManager* getDialogManager() override { return &m_dialogs; }
    // Takes the latest message-box requests (at most kKeptRequests), oldest first; one whose
    // delegate was destroyed meanwhile is left out, as the dialog queue drops it.
    static constexpr std::size_t kKeptRequests = 32;
    std::vector<MessageBoxRequest> takeMessageBoxes();
    KMessageBoxManager& getMessageBoxPool() override { return m_messageBoxes; }
    // --- Focus (ApplicationFocus.cpp) ---------------------------------------------------------
    // The window lost the focus: the preload work and idle layouts, unused images, cached
    // emitters, free boxes and lazily loaded sounds go; the music pauses, the settings are saved
    // with the session's end, "event_application_close" is sent and the statistics pause. A call
    // made while a focus handler runs returns at once.
    void focusLost();
    // The window has the focus again: the statistics resume, the visit is counted, after an
    // absence longer than "initgame_params_reset_to_main_menu_timeout" seconds the game returns to
    // the main menu (once loaded), the music follows its setting, the layout resumes,
    // "event_application_return" is sent (not right after launch) and the reward timer is set.
    void focusGained();
    // Back to the main menu with fresh screens: the current layout disappears, the switcher
    // forgets everything, "MainMenu" is requested, idle layouts and unused images go; once loaded
    // with no step left, the switch starts at once.
    void reloadGame();
    // Once per period of focus: "social_net_session_number" + 1 and the session's begin, saved.
    void countVisit();
    // The reward timer: asks the server for the social reward.
    void onTimer(double elapsedMs) override;
    // Set by focusGained, cleared by the next full update.
    bool isJustResumed() const { return m_justResumed; }
    bool hasProperty(const std::string& key) const { return m_properties.count(key) != 0; }
    bool isSoundOn() const { return m_soundBank.effectsOn(); }
    void setSoundOn(bool on) { m_soundBank.setEffectsOn(on); }
    bool isVoiceOn() const { return m_soundBank.voicesOn(); }
    bool isMusicOn() const { return m_music.isMusicEnabled(); }
    // Take effect at once: new requests follow the switches, and the current play list pauses
    // or resumes now rather than at the next frame.
    void setSoundSwitches(bool sound, bool voice, bool music) override;
    SoundBank& getSoundBank() { return m_soundBank; }
    MusicManager& getMusicManager() { return m_music; }

    // --- Features (app/Feature.h, the list in app/FeatureList.cpp) ----------------------------
    // The shared services handed to every feature and, as the widget host, to widget trees;
    // filled by the constructor.
    const Services* services() const override { return &m_services; }
    // The application's face and its own objects, offered before the features offer theirs.
    void offerServices();
    // Work handed to the main thread; run at each update.
    MainThreadQueue& mainThreadQueue() { return m_mainThreadQueue; }
    // The feature of that class; null when the list holds none. T must be complete where this is
    // used (a .cpp that includes the feature's header).
    template <class T>
    T* feature() {
        for (const auto& f : m_features)
            if (auto* typed = dynamic_cast<T*>(f.get())) return typed;
        return nullptr;
    }

    // Game saves are written by a worker of their own from here on (the program does this; tests of
    // the application write them on the calling thread). The worker outlives every other member,
    // so the last saves of the game flow are written before the application is gone.
    void startSaveWriter();

private:
    void fillServices();
    void fillDeviceQueryHooks(DeviceQueryHooks& hooks);
    // Every feature's steps of the stage onto the set-up queue, in list order.
    void queueFeatureSteps(LoadStage stage);
    // The layout that pointer input may reach after the root widget; null when none may.
    Layout* inputLayout();
    void createCurrentGame();
    // Set-up steps of the load, run on the main thread.
    void loadGames();
    // The promo feature's notification log, once.
    void createNotificationManager();
    // The promo feature's: when the device has remote notifications, their manager, given the
    // payload that waited.
    void createRemoteNotifications();
    void convertSavesAtLoad();
    void announceLaunch();
    void takeReplacementFile(Layout* layout, const std::string& name);
    // Sends now on the main thread, else posts to it.
    void sendLoadEvent(const std::string& name, double progress, bool withProgress);
    void queueMessageBox(const std::string& layoutPath, DialogDelegate* delegate, int dialogId,
                         const std::string& textKey, const std::string& caption1, const std::string& caption2);

    // The application's own bus, command registry and class factory, installed so that their
    // instance() answers them: first, so that they go after everything that subscribes, registers
    // or makes by name. The factory starts from what the title registered before the application.
    EventManager m_events;
    Installed<EventManager>::Scope m_installedEvents{&m_events};
    CommandRegistry m_commands;
    Installed<CommandRegistry>::Scope m_installedCommands{&m_commands};
    std::unique_ptr<Factory> m_classes = Factory::copyOf(Factory::instance());
    Installed<Factory>::Scope m_installedClasses{m_classes.get()};
    // Before every member that posts to it, so that it goes after their workers are joined.
    MainThreadQueue m_mainThreadQueue;
    // For the workers of objects made before the application or by the class factory.
    Installed<MainThreadQueue>::Scope m_installedMainThread{&m_mainThreadQueue};
    // first, so that it goes last: its destruction waits for the last save
    std::unique_ptr<SaveWriter> m_saveWriter;
    std::optional<Installed<SaveWriter>::Scope> m_installedSaveWriter;
    std::unique_ptr<Config> m_config;
    SchedulerTime m_scheduler;
    MessageBoard m_board;
    std::atomic<std::int64_t> m_clock{0};  // written by the load stage too
    std::string m_dataFolder = "data";
    std::map<std::string, std::string> m_layoutParams;
    std::map<std::string, std::string> m_properties;
    std::deque<MessageBoxRequest> m_boxes;
    std::thread::id m_mainThread = std::this_thread::get_id();
    // Posted message-box calls run only while the application still lives.
    std::shared_ptr<Application*> m_self = std::make_shared<Application*>(this);
    std::unique_ptr<ProfileManager> m_profiles;
    Services m_services;  // filled by the constructor before the features are built
    // In list order; built by the constructor, torn down (reverse order) by the destructor, and
    // destroyed after the members below (the game flow writes its last saves with the goods).
    std::vector<std::unique_ptr<Feature>> m_features;
    FeatureCommands m_featureCommands;
    std::unique_ptr<IZibbleGame> m_currentGame;        // made by load, stopped by the destructor
    bool m_requestConfigOnLoad = true;
    std::atomic<bool> m_justLaunched{false};
    std::atomic<bool> m_loadComplete{false};  // written by the loader thread, read by the frame
    SoundBank m_soundBank;
    MusicManager m_music;
    std::string m_aspectFolder;
    ofPoint m_mousePosition;
    Widget m_rootWidget;
    std::unique_ptr<Localization> m_localization;  // made by load
    std::optional<Installed<Localization>::Scope> m_installedLocalization;
    CharacterSet m_fontCharacters;
    std::unique_ptr<QuoteTable> m_quotes;  // made by the load
    std::unique_ptr<ImageManager> m_images;  // outlives the layouts, which give their pictures back
    std::unique_ptr<ManagedTextImages> m_textImages;
    std::optional<Installed<ImageManager>::Scope> m_installedImages;
    std::unique_ptr<FontManager> m_fonts;  // outlives the layouts, whose labels point at its fonts
    std::unique_ptr<LayoutManager> m_layouts;
    ChangeWidgetController m_layoutSwitcher;  // after the layouts: it lets go of them first
    KMessageBoxManager m_messageBoxes{this};  // before the queue: a box waiting there must not outlive its pool
    DialogManager m_dialogs{this};
    WidgetXmlSymbolResolver m_gameListSymbols{nullptr, this};  // the game list's conditions, no widget bound
    GameFlow m_gameFlow{&m_gameListSymbols, &dialogMessageBoxQuery()};  // built after, destroyed before the services above
    // Frame, focus and the load's managers.
    FPSManager m_fps;
    std::unique_ptr<ElementImagesManager2> m_elementImages = std::make_unique<ElementImagesManager2>(&m_gameFlow);
    std::optional<Installed<ElementImagesManager2>::Scope> m_installedElementImages{std::in_place, m_elementImages.get()};
    std::unique_ptr<GroupImagesManager> m_groupImages = std::make_unique<GroupImagesManager>();
    std::map<std::string, std::string> m_replacementFiles;  // layout name -> file
    CriticalSection m_focusLock;  // held by the focus handlers
    int m_focusState = 0;         // 1 gaining, 2 losing; guards against re-entry
    bool m_justResumed = false;
    bool m_visitCounted = false;
    DeviceQueryHooks m_queryHooks;
    // The installed device's query hooks reach m_queryHooks through it; the destructor lets go of
    // it first, so the device, which outlives the application, answers the defaults from then on.
    std::shared_ptr<Application*> m_queryAnswers = std::make_shared<Application*>(this);
    // The cloud saves' overlay and dialog queue (ApplicationCloud.cpp), handed to the cloud
    // manager (CloudHooks::screens).
    std::unique_ptr<CloudScreens> m_cloudScreens;
    // Commands and dialogs.
    bool m_exitBoxShown = false;
    int m_launchSource = 0;  // 1: opened through a remote notification
    KeptDialogDelegates m_keptDelegates;
    Cheats m_cheats{*this};
    ApplicationOptionsHost m_optionsHost{*this};
    // Installed once everything above is built; the destructor uninstalls the application first.
    std::optional<Installed<IApplication>::Scope> m_installed{std::in_place, this};
    std::optional<Installed<IAppInterface>::Scope> m_installedInterface{std::in_place, this};
    std::optional<Installed<Application>::Scope> m_installedApplication{std::in_place, this};
};
