#include "app/Application.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/ApplicationClasses.h"
#include "app/FeatureList.h"
#include "app/OnlineFeature.h"
#include "app/PromoFeature.h"
#include "core/ConfigKeys.h"
#include "progress/ArtifactMng.h"
#include "core/MainThreadQueue.h"
#include "core/Quotes.h"
#include "core/EventNames.h"
#include "core/EventPayload.h"
#include "core/JsonDocument.h"
#include "core/SavePath.h"
#include "core/SharedConstants.h"
#include "core/StringUtils.h"
#include "game/EpisodeLibrary.h"
#include "game/Game.h"
#include "game/LogicEpisode.h"
#include "GameFlow/SaveConverter.h"
#include "GameFlow/SaveConverterCommon.h"
#include "kit/ofGraphics.h"
#include "kit/ofLog.h"
#include "online/social/SocialNetworks.h"
#include "platform/host/Clock.h"
#include "progress/Conditions.h"
#include "progress/TutorialCondition.h"
#include "render/CharacterMap.h"
#include "render/PostProcess.h"
#include "render/ScreenScaler.h"
#include "ui/Dialog.h"
#include "ui/KMessageBox.h"
#include "ui/Layout.h"
#include "online/net/Networking.h"
#include "online/stats/StatisticsManager.h"
#include "promo/FullscreenPromoOperator.h"
#include "shop/screens/NoAdsInappControl.h"
#include "shop/screens/UnlockGameWidget.h"

namespace {
constexpr char kConfigFileName[] = "config.txt";
constexpr char kDataConfigFile[] = "data/config.txt";
// The handler name of the layout on screen.
constexpr char kCurLayoutHandler[] = "cur_layout";
constexpr char kLayoutIndex[] = "layouts.xml";
constexpr char kDefaultLanguage[] = "EN";
// Drawn in every language: digits, signs, the Latin letters, the price signs and the Cyrillic ones.
constexpr char kFixedCharacters[] =
    " 0123456789~!@#$%^&*()_+|\\/?><'-=.,:;`abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\u00a3\u00a5\u20ac "
    "\u0431\u0440\u0443\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041a"
    "\u041b\u041c\u041d\u041e\u041f\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429"
    "\u042a\u042b\u042c\u042d\u042e\u042f\u044f\u044e\u044d\u044c\u044b\u044a\u0449\u0448\u0447"
    "\u0446\u0445\u0444\u0443\u0442\u0441\u0440\u043f\u043e\u043d\u043c\u043b\u043a\u0439\u0438"
    "\u0437\u0436\u0451\u0435\u0434\u0433\u0432\u0431\u0430\u20bd";
}  // namespace

// What the features and the widget trees look up through the application: its faces, then its own
// objects, each answering null until the load made it. The features offer theirs after these.
void Application::offerServices() {
    ServiceRegistry& offers = offered();
    offers.offer<IApplication>(static_cast<IApplication*>(this));
    offers.offer<IAppInterface>(static_cast<IAppInterface*>(this));
    offers.offer<WidgetHost>(static_cast<WidgetHost*>(this));
    offers.offer<ApplicationFace>(static_cast<ApplicationFace*>(this));
    offers.offer<NetworkingDelegate>(static_cast<NetworkingDelegate*>(this));
    offers.offer<const QuoteTable>([this] { return getQuoteTable(); });
    offers.offer<FontManager>([this] { return getFontManager(); });
    offers.offer<TextImageSource>([this] { return getTextImages(); });
    offers.offer<GameFlow>(&m_gameFlow);
    offers.offer<GroupImagesManager>([this] { return getGroupImages(); });
    offers.offer<IZibbleGame>([this] { return getCurrentGame(); });
    offers.offer<MusicManager>(&m_music);
    offers.offer<SoundBank>(&m_soundBank);
    offers.offer<OptionsHost>(&m_optionsHost);
}

Application::Application() : m_clock(host::clock().wallSeconds()) {
    m_rootWidget.setHost(this);
    setFace(this);  // the host's face is the application's own
    // The tutorials of the episodes point at the layouts on screen: the application's.
    m_gameFlow.setConditionSetUp([this](LogicCondition& condition) {
        if (auto* tutorial = dynamic_cast<TutorialCondition*>(&condition)) tutorial->setHost(this);
    });
    registerApplicationClasses(*m_classes);
    fillServices();
    // The application's face first: each feature's needs are read from it and from the rows above.
    offerServices();
    m_features = makeFeatures(m_services, offered());
    for (const auto& f : m_features) f->registerCommands(m_featureCommands);
    // Commands addressed to no handler name are the application's (the CommandHandler base
    // leaves the registry when the application goes).
    m_commands.registerHandler("", this);
    m_layoutSwitcher.setDelegate(this);
    m_layoutSwitcher.setHost(this);
    // Only a purchase does something so far; the others are heard for what reacts to them.
    for (const char* name : {kSystemAspectChangedEvent, kSystemAspectChangingEvent, kEventInappBuy,
                             kEventReturnToGameFromReaction})
        m_events.addListener(name, this);
    m_queryHooks.currGameIsOver = [this] {
        Game* game = m_gameFlow.findGame(m_gameFlow.getCurrentGameName());
        return game && game->isCompleted();
    };
    m_queryHooks.languagesNumber = [this] {
        Localization* localization = m_localization ? m_localization.get() : mainLocalization();
        if (!localization) return 0;
        // The substitution table is read with the language list, on first use.
        if (localization->substitutions().empty()) localization->getLanguages();
        return static_cast<int>(localization->substitutions().size());
    };
    m_queryHooks.isSocialConnected = [](const std::string& network) { return socialIsConnected(network); };
    m_queryHooks.isNoAdsInappVisible = [this] { return NoAdsInappControl::isNoAdsInappAvailable(this); };
    if (Device* device = getDevice()) fillDeviceQueryHooks(device->queryHooks());
    m_cloudScreens = makeCloudScreens();
}

Application* Application::instance() { return Installed<Application>::get(); }

// The device was made before the application and outlives it: its hooks answer through the
// application's while the application lives, and as a program without them afterwards.
void Application::fillDeviceQueryHooks(DeviceQueryHooks& hooks) {
    std::weak_ptr<Application*> self = m_queryAnswers;
    auto live = [self]() -> const DeviceQueryHooks* {
        auto app = self.lock();
        return app && *app ? &(*app)->m_queryHooks : nullptr;
    };
    hooks.isSocialConnected = [live](const std::string& network) {
        const DeviceQueryHooks* h = live();
        return h && h->isSocialConnected(network);
    };
    hooks.isNoAdsInappVisible = [live] {
        const DeviceQueryHooks* h = live();
        return h && h->isNoAdsInappVisible();
    };
    hooks.currGameIsOver = [live] {
        const DeviceQueryHooks* h = live();
        return h && h->currGameIsOver();
    };
    hooks.languagesNumber = [live] {
        const DeviceQueryHooks* h = live();
        return h ? h->languagesNumber() : 0;
    };
}

void Application::fillServices() {
    m_services.settings = [this] { return m_config.get(); };
    m_services.events = &m_events;
    m_services.commands = &m_commands;
    m_services.classes = m_classes.get();
    m_services.board = &m_board;
    m_services.scheduler = &m_scheduler;
    m_services.mainThread = &m_mainThreadQueue;
    m_services.device = [] { return getDevice(); };
    m_services.clock = [this] { return m_clock.load(); };
    m_services.contentPath = [this](const std::string& name) { return getContentPath(name); };
    m_services.savePath = [this](const std::string& name) { return getSavePath(name); };
    m_services.face = this;
}

namespace {
// A feature's steps go onto the application's set-up queue.
class QueueSteps : public LoadSteps {
public:
    explicit QueueSteps(SetupQueue<Application>& queue) : m_queue(queue) {}
    void add(std::function<void()> step) override { m_queue.push(std::move(step)); }

private:
    SetupQueue<Application>& m_queue;
};
}  // namespace

void Application::queueFeatureSteps(LoadStage stage) {
    QueueSteps steps(*this);
    for (const auto& f : m_features) f->queueLoadSteps(stage, steps);
}

// The shop feature's goods.
ICommodityManager* Application::getCommodityManager() { return service<ICommodityManager>(); }

void Application::stopRequests() {
    if (auto* online = feature<OnlineFeature>()) online->stopRequests();
}

void Application::handlePushPayload(const std::string& text) {
    m_launchSource = 1;
    if (auto* promo = feature<PromoFeature>()) promo->takePushPayload(text);
}

void Application::createNotificationManager() {
    if (auto* promo = feature<PromoFeature>()) promo->createNotificationLog();
}

void Application::createRemoteNotifications() {
    if (auto* promo = feature<PromoFeature>()) promo->createRemoteNotifications();
}

Application::~Application() {
    // Nothing the members send while they go reaches a half-destroyed application.
    m_events.removeListenerFromAll(this);
    m_installedApplication.reset();
    m_queryAnswers.reset();
    m_cloudScreens.reset();  // the cloud manager's hook reads null from now on
    // The statistics go first: they sign and send through the request API, which goes later.
    for (auto it = m_features.rbegin(); it != m_features.rend(); ++it) (*it)->tearDown();
    // Workers first: nothing they may still touch goes before they are joined.
    m_soundBank.clear();
    // Shown boxes go back to their pool and take their backdrops off the layouts before those go.
    m_dialogs.closeAll(true);
    // The layouts go while the application is still their host.
    setLayoutManager(nullptr);
    m_fonts.reset();
    CharacterMap::setCurrent(nullptr);
    // Still installed: the title's game object cancels its timers through the application.
    if (m_currentGame) m_currentGame->stop();
    m_installedInterface.reset();
    m_installed.reset();
    m_currentGame.reset();
    if (auto* promo = feature<PromoFeature>()) promo->releaseNotifications();
    m_config.reset();
    // The members go now, in reverse order: the game flow (which writes its last saves) first.
}


void Application::startSaveWriter() {
    if (m_saveWriter) return;
    m_saveWriter = std::make_unique<SaveWriter>([](const std::string& path, const std::string& text) {
        // the device outlives the application, and its safe write may run on any thread
        Device* device = getDevice();
        return device && device->writeDocumentFile(path, text);
    });
    m_installedSaveWriter.emplace(m_saveWriter.get());
}

void Application::setLayoutManager(std::unique_ptr<LayoutManager> layouts) {
    m_layoutSwitcher.reset();
    if (m_layouts) m_layouts->removePurgeListener(&m_layoutSwitcher);
    m_layouts = std::move(layouts);
    if (m_layouts) {
        m_layouts->setHost(this);
        m_layouts->addPurgeListener(&m_layoutSwitcher);
    }
}

Layout* Application::findCurrentLayout() {
    const std::string& name = m_layoutSwitcher.getCurrentName();
    return m_layouts && !name.empty() ? m_layouts->findLayout(name) : nullptr;
}

void Application::widgetWillChange(ChangeWidgetController* /*controller*/, const std::string& name) {
    Layout* current = m_layouts ? m_layouts->findLayout(name) : nullptr;
    // Commands to "cur_layout" reach the incoming layout; none while it is not found.
    CommandRegistry::instance().registerHandler(kCurLayoutHandler, current);
    Widget* layout = current;
    sendNamedEvent(kEventLayoutWillChange, reinterpret_cast<EventParam>(this), reinterpret_cast<EventParam>(layout));
}

void Application::widgetDidChange(ChangeWidgetController* /*controller*/, const std::string& name) {
    Widget* layout = m_layouts ? m_layouts->findLayout(name) : nullptr;
    sendNamedEvent(kEventLayoutDidChange, reinterpret_cast<EventParam>(this), reinterpret_cast<EventParam>(layout));
}

Widget* Application::findWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    Layout* layout = m_layouts ? m_layouts->findLayout(name) : nullptr;
    takeReplacementFile(layout, name);
    return layout;
}

Widget* Application::acquireWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    Layout* layout = m_layouts ? m_layouts->acquireLayout(name) : nullptr;
    takeReplacementFile(layout, name);
    return layout;
}

void Application::takeReplacementFile(Layout* layout, const std::string& name) {
    if (!layout) return;
    auto it = m_replacementFiles.find(name);
    if (it == m_replacementFiles.end()) return;
    layout->setLayoutFile(it->second);
    m_replacementFiles.erase(it);
}

std::string Application::getLayoutName(const void* layout) {
    const auto* asLayout = dynamic_cast<const Layout*>(static_cast<const Widget*>(layout));
    return asLayout ? asLayout->getLayoutName() : std::string();
}

void Application::releaseWidget(ChangeWidgetController* /*controller*/, const std::string& name) {
    if (m_layouts) m_layouts->releaseLayout(name);
}

Widget* Application::getCurrentLayout() { return findCurrentLayout(); }

void Application::attachDialog(Dialog* dialog, int /*dialogId*/) {
    if (dialog) m_rootWidget.addChild(dialog, 0, true);
}

void Application::detachDialog(Dialog* dialog, int /*dialogId*/) {
    if (!dialog || dialog->getParent() != &m_rootWidget) return;
    // Dialogs belong to their owners: removed, never deleted here.
    const bool owned = dialog->isOwned();
    dialog->setOwned(false);
    m_rootWidget.removeChild(dialog);
    dialog->setOwned(owned);
}


bool Application::closeAllDialogs() {
    const bool any = m_dialogs.currentDialog() || m_dialogs.closingDialog() || m_dialogs.waitingCount() > 0;
    m_dialogs.closeAll(false);
    return any;
}

Layout* Application::inputLayout() {
    // Layouts take no input while a switch is queued or running.
    if (m_layoutSwitcher.hasPendingRequest() || m_layoutSwitcher.isSwitching()) return nullptr;
    return findCurrentLayout();
}

void Application::touchBegan(const ofPoint& point) {
    m_mousePosition = point;
    m_rootWidget.mousePressed(point);
    // Whatever the root widget holds (an overlay, a dialog) takes the pointer from the layouts.
    if (!m_rootWidget.getChildren().empty()) return;
    if (Layout* layout = inputLayout()) layout->mousePressed(point);
}

void Application::touchMoved(const ofPoint& point) {
    m_mousePosition = point;
    m_rootWidget.mouseDragged(point);
    if (!m_rootWidget.getChildren().empty()) return;
    if (Layout* layout = inputLayout()) layout->mouseDragged(point);
}

void Application::touchEnded(const ofPoint& point) {
    m_mousePosition = point;
    m_rootWidget.mouseReleased(point);
    if (!m_rootWidget.getChildren().empty()) return;
    if (Layout* layout = inputLayout()) layout->mouseReleased(point);
}

void Application::mouseMoved(const ofPoint& point) {
    m_mousePosition = point;
    m_rootWidget.mouseMoved(point);
    if (!m_rootWidget.getChildren().empty()) return;
    if (Layout* layout = inputLayout()) layout->mouseMoved(point);
}

void Application::mouseScrolled(const ofPoint& scroll) {
    if (m_rootWidget.mouseScrolled(scroll)) return;
    if (Layout* layout = inputLayout()) layout->mouseScrolled(scroll);
}

void Application::touchesBegan(const Widget::TouchMap& touches) {
    m_rootWidget.touchesBegan(touches);
    if (!m_rootWidget.getChildren().empty()) return;
    if (Layout* layout = inputLayout()) layout->touchesBegan(touches);
}

void Application::backPressed() {
    if (m_layoutSwitcher.state() != ChangeWidgetController::kIdle) return;
    // The back key closes the box in front first, as its close button would: the application's
    // own boxes, then the current layout's topmost dialog.
    if (Dialog* dialog = m_dialogs.currentDialog()) {
        if (!dialog->isDismissing()) dialog->cancel();
        return;
    }
    Layout* layout = findCurrentLayout();
    if (!layout) return;
    if (!layout->openDialogs().empty()) {
        Dialog* top = layout->openDialogs().back();
        if (top && !top->isDismissing()) top->cancel();
        return;
    }
    if (layout->getLayoutName() == "Planet" && m_config && !m_config->getBool(cfg::kShowedIntro)) return;
    layout->onBackPressed();
}

Application::ScreenTransform Application::screenTransform() {
    const ScreenScaler& scaler = ScreenScaler::instance();
    ScreenTransform t;
    t.tx = static_cast<float>(scaler.offsetX);
    t.ty = static_cast<float>(scaler.offsetY);
    t.a = t.d = scaler.fitScale;
    return t;
}

void Application::draw() {
    ofSetColor(255, 255, 255, 255);
    ofPushMatrix();
    PostProcess* post = getPostProcess();  // null in runs without the desktop device
    if (post) post->beginFrame();
    const ScreenTransform t = screenTransform();
    if (t.tx != 0 || t.ty != 0) ofTranslate(t.tx, t.ty);
    if (t.a != 1.0f) ofScale(t.a, t.d);
    ofEnableAlphaBlending();
    m_layoutSwitcher.draw();
    m_rootWidget.draw();
    if (post) post->endFrame();
    ofPopMatrix();
}

void Application::setDataFolder(const std::string& folder) {
    m_dataFolder = folder;
    while (m_dataFolder.size() > 1 && m_dataFolder.back() == '/') m_dataFolder.pop_back();
    if (m_images) m_images->setDataPath(getContentPath(""));
}

void Application::setSavePath(const std::string& folder) {
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    setSaveFolder(trimmed);
}

std::string Application::getSavePath(const std::string& fileName) const { return ::getSavePath(fileName); }

std::string Application::getConfigFilePath() const { return getSavePath(kConfigFileName); }

std::string Application::getDataPath(const std::string& name) {
    // An empty data folder names the files as given, relative to the working folder.
    if (m_dataFolder.empty()) return name;
    if (name.empty()) return m_dataFolder;
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return m_dataFolder + name;
    return m_dataFolder + "/" + name;
}

void Application::setupConfig() {
    m_config = std::make_unique<Config>();
    installLegacyProgressCheck(*m_config);
    m_config->setDefaults();
    m_config->setDataFilePath(getDataPath(kDataConfigFile));
    m_config->setPlayerPathProvider([this] { return getConfigFilePath(); });
    m_config->load();
    if (m_config->getString(cfg::kNotifyFirstRunTime).empty())
        m_config->setUInt(cfg::kNotifyFirstRunTime, static_cast<std::uint32_t>(host::clock().wallSeconds()));
}

void Application::setup() {
    // Errors and warnings stay in the log in every build (the kit's level is never raised past
    // the errors); debug builds also keep the notices.
#ifdef NDEBUG
    ofSetLogLevel(OF_LOG_WARNING);
#else
    ofSetLogLevel(OF_LOG_NOTICE);
#endif
    m_clock = host::clock().wallSeconds();
    setupProfiles();
    setupConfig();
    countVisit();
    // The request API and the downloads (the online feature) among them.
    for (const auto& f : m_features) f->setUp();
    createImageManager();
    chooseAspect();
    chooseResolution();
    loadShrinkList();
    loadFontConfig();
    loadLayoutIndex();
    m_justLaunched = true;
}

void Application::loadFontConfig() {
    m_fonts = std::make_unique<FontManager>([this](const std::string& path) { return getContentPath(path); });
    m_fonts->loadConfig(getImagePath("fontconfig.xml", 0));
    m_fonts->setFontScale(FontManager::fontScaleFor(ScreenScaler::instance().fitScale));
}

void Application::loadLayoutIndex() {
    auto layouts = std::make_unique<LayoutManager>(this);
    // The form of the screens is the aspect folder's own: its index names it ("landscape" or
    // "portrait"; 1024x768 holds the portrait screens although it is wider than high).
    layouts->loadIndex(kLayoutIndex);
    setLayoutManager(std::move(layouts));
}

void Application::createLocalization() {
    if (m_localization) return;
    m_localization = std::make_unique<Localization>(getContentPath("localization"), kDefaultLanguage);
    m_installedLocalization.emplace(m_localization.get());
}

void Application::loadFontCharacters() {
    const std::string wanted = m_config ? m_config->getString(cfg::kOptionsLanguage) : std::string();
    m_fontCharacters.clear();
    addUtf8Characters(m_fontCharacters, kFixedCharacters);
    if (!m_localization) return;
    const std::vector<std::string> available = m_localization->getLanguages();
    auto has = [&](const std::string& code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    std::string language = m_localization->resolveLanguage(wanted);
    if (!has(language)) language = has(kDefaultLanguage) || available.empty() ? kDefaultLanguage : available.front();
    // The localization adds the characters of a language only as it switches to it; the texts of
    // the current one are added here, so that the fonts made again still draw them.
    if (m_localization->isLanguageLoaded() && m_localization->currentLanguage() == language) {
        for (const auto& entry : m_localization->texts()) addUtf8Characters(m_fontCharacters, entry.second);
        return;
    }
    m_localization->loadLanguage(language, m_fontCharacters);
}

void Application::loadQuotesAndMessages() {
    if (!m_quotes) m_quotes = std::make_unique<QuoteTable>();
    const std::string folder = m_localization ? m_localization->currentLanguageFolder() : std::string();
    ::loadQuotesAndMessages(folder, m_fontCharacters, *m_quotes);
}

void Application::loadCharacterMap() {
    CharacterMap::setCurrent(std::make_shared<CharacterMap>(joinCharacters(m_fontCharacters)));
    if (m_fonts && m_localization) m_fonts->loadFonts(m_localization->currentLanguage(), {"small"});
}

void Application::goToMainMenu() {
    if (m_layoutSwitcher.getCurrentName() != kLayoutMainMenu) m_layoutSwitcher.changeLayout(kLayoutMainMenu, std::string());
}

void Application::setupProfiles() {
    if (m_profiles) return;
    ProfileHooks hooks;
    hooks.getSaveFolder = [] { return getSaveFolder(); };
    hooks.setSaveFolder = [this](const std::string& folder) { setSavePath(folder); };
    hooks.convertOldSaves = [this] { convertOldSaves(m_gameFlow); };
    m_profiles = std::make_unique<ProfileManager>(std::move(hooks));
}

void Application::load() {
    loadingProgress(0.0);
    // Plain data, read here on the loader thread; nothing on the main thread reads it before the
    // steps below are queued (the queue's lock orders the writes before them).
    createLocalization();
    loadFontCharacters();
    loadQuotesAndMessages();
    queueFeatureSteps(LoadStage::Data);
    loadingProgress(0.1);
    push(&Application::createRemoteNotifications);
    queueFeatureSteps(LoadStage::Start);
    loadingProgress(0.2);
    push(&Application::loadSounds);
    queueFeatureSteps(LoadStage::Goods);
    push(&Application::loadGames);
    loadingProgress(0.3);
    push(&Application::createNotificationManager);
    push(&Application::convertSavesAtLoad);
    loadingProgress(0.4);
    queueFeatureSteps(LoadStage::Services);
    loadingProgress(0.55);
    push(&Application::loadGroupImages);
    push(&Application::loadElementImages);
    loadingProgress(0.9);
    queueFeatureSteps(LoadStage::Pictures);
    // Fonts make textures.
    push(&Application::loadCharacterMap);
    push(&Application::createCurrentGame);
    queueFeatureSteps(LoadStage::Title);
    loadingProgress(0.95);
    m_clock = host::clock().wallSeconds();
    queueFeatureSteps(LoadStage::Launch);
    push(&Application::announceLaunch);
    push(&Application::goToMainMenu);
    m_loadComplete = true;
    loadingProgress(1.0);
}

void Application::runLoadHere() {
    const bool before = runsImmediately();
    setRunImmediately(true);
    load();
    setRunImmediately(before);
}

void Application::loadGames() {
    // the saves the load makes are converted next (convertSavesAtLoad): each is written once, there
    m_gameFlow.holdSaveWrites();
    m_gameFlow.loadGames();
    // The unlocker the flow made reads the settings, the device and the layouts through us.
    if (auto* unlocker = dynamic_cast<UnlockGameWidget*>(m_gameFlow.unlockGameWidget())) unlocker->setHost(this);
}

void Application::convertSavesAtLoad() {
    runSaveConverters(m_gameFlow, false);
    m_gameFlow.releaseSaveWrites();
}

void Application::announceLaunch() {
    if (m_justLaunched) sendNamedEvent(kEventApplicationLaunch, reinterpret_cast<EventParam>(this), 0);
}

void Application::loadingProgress(double value) {
    push(std::function<void()>([this, value] { sendLoadEvent(kEventApplicationProgressLoading, value, true); }));
}

void Application::sendLoadEvent(const std::string& name, double progress, bool withProgress) {
    char text[64];
    std::snprintf(text, sizeof text, "{\"val\":%.7f}", static_cast<double>(static_cast<float>(progress)));
    auto send = [name, body = std::string(withProgress ? text : "")](Application* app) {
        if (body.empty()) {
            sendNamedEvent(name, reinterpret_cast<EventParam>(app), 0);
            return;
        }
        // A document event: the checked reader (eventDocument) takes no raw pointer, and the splash's
        // line stayed empty while it was sent as one.
        JsonDocument document(body);
        sendDocumentEvent(name, reinterpret_cast<EventParam>(app), &document);
    };
    if (std::this_thread::get_id() == m_mainThread) {
        send(this);
        return;
    }
    // The bus is the main thread's.
    std::weak_ptr<Application*> self = m_self;
    m_mainThreadQueue.post([self, send] {
        if (auto alive = self.lock()) send(*alive);
    });
}

void Application::createCurrentGame() {
    if (m_currentGame) return;
    m_currentGame = Factory::create<IZibbleGame>(IZibbleGame::kFactoryName);
    if (!m_currentGame) {
        ofLogError("Application") << "no class is registered as \"" << IZibbleGame::kFactoryName << "\"";
        return;
    }
    m_currentGame->setOwner(&m_gameFlow);
    m_currentGame->start();
    if (m_config) m_currentGame->applySettings(*m_config);
}

void Application::update(double dtMs) {
    m_clock = host::clock().wallSeconds();
    m_layoutSwitcher.update(dtMs);
    m_rootWidget.update(dtMs);
    // Work other threads handed over (the load's progress, message boxes) runs before the steps:
    // what a step needs was queued with it, never posted.
    m_mainThreadQueue.runPending();
    // The budget holds from the start, so steps queued before the load ends are paced too.
    if (step(kSetupBudgetMs)) return;
    m_dialogs.update(dtMs);
    m_keptDelegates.sweep();
    if (!m_loadComplete) return;
    // The statistics and the remote-configuration refresh (online), the goods (shop) ...
    for (const auto& f : m_features) f->update(dtMs);
    m_scheduler.tick(dtMs);
    m_gameFlow.update(dtMs);
    if (m_config && m_config->takeDirty()) m_config->save();
    m_music.update(dtMs);
    m_justLaunched = false;
    m_justResumed = false;
}

void Application::showMessageBox(DialogDelegate* delegate, int dialogId, const std::string& textKey,
                                 const std::string& caption1, const std::string& caption2) {
    queueMessageBox(std::string(), delegate, dialogId, textKey, caption1, caption2);
}

void Application::showLayoutMessageBox(const std::string& layoutPath, DialogDelegate* delegate, int dialogId,
                                       const std::string& textKey, const std::string& caption1,
                                       const std::string& caption2) {
    queueMessageBox(layoutPath, delegate, dialogId, textKey, caption1, caption2);
}

void Application::queueDialog(Dialog* dialog, DialogDelegate* delegate, int dialogId) {
    if (dialog) m_dialogs.enqueue(dialog, this, delegate, dialogId);
}

void Application::queueMessageBox(const std::string& layoutPath, DialogDelegate* delegate, int dialogId,
                                  const std::string& textKey, const std::string& caption1,
                                  const std::string& caption2) {
    if (std::this_thread::get_id() != m_mainThread) {
        // The pool and the widgets are the main thread's; a delegate destroyed before then gets no box.
        std::weak_ptr<Application*> self = m_self;
        DialogDelegateRef ref(delegate);
        m_mainThreadQueue.post([self, ref, layoutPath, dialogId, textKey, caption1, caption2] {
            auto alive = self.lock();
            if (!alive || ref.isGone()) return;
            (*alive)->queueMessageBox(layoutPath, ref.get(), dialogId, textKey, caption1, caption2);
        });
        return;
    }
    m_boxes.push_back({layoutPath, delegate, dialogId, textKey, caption1, caption2});
    if (m_boxes.size() > kKeptRequests) m_boxes.pop_front();
    KMessageBox* box = m_messageBoxes.getBox(layoutPath);
    box->fill(textKey, caption1, caption2);
    box->setPrice("");
    m_dialogs.enqueue(box, this, delegate, dialogId);
}

std::vector<Application::MessageBoxRequest> Application::takeMessageBoxes() {
    std::vector<MessageBoxRequest> out;
    for (MessageBoxRequest& box : m_boxes)
        if (!box.delegate.isGone()) out.push_back(std::move(box));
    m_boxes.clear();
    return out;
}

void Application::switchLayout(const std::string& layout, const std::string& animation) {
    if (layout == kLayoutBack) {
        if (m_layoutSwitcher.isHistoryEnabled()) m_layoutSwitcher.changeLayout(ChangeWidgetController::kBack, animation);
        return;
    }
    if (layout.empty()) return;
    m_layoutSwitcher.changeLayout(layout, animation);
}

void Application::playSound(const std::string& name) { m_soundBank.playSound(name); }
void Application::playVoice(const std::string& name) { m_soundBank.playVoice(name); }

void Application::setSoundSwitches(bool sound, bool voice, bool music) {
    m_soundBank.setEffectsOn(sound);
    m_soundBank.setVoicesOn(voice);
    m_music.setAppFlag(music);
    m_music.update(0.0);
}

void Application::showFullscreenPromo() { FullscreenPromoOperator::instance().showPromo(); }

std::string Application::getLayoutParam(const std::string& layout) const {
    auto it = m_layoutParams.find(layout);
    return it == m_layoutParams.end() ? std::string() : it->second;
}
