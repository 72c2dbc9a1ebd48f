#pragma once
// The program's shared vocabulary: file and folder names, save-file tags, game-mode and layout
// names, server paths, storage keys, text tables and user-interface durations. All constexpr, so
// no code that runs before main depends on the order in which files are initialised. Event names
// are in core/EventNames.h, settings keys and defaults with the settings store, the Base64
// alphabet in core/Base64.h.

#include <array>

#include "kit/ofTypes.h"

// Files, folders and data-file names.
inline constexpr char kFileDataConfig[] = "data/config.txt";  // resolved through the data path
inline constexpr char kFileConfig[] = "config.txt";
inline constexpr char kFileGameList[] = "data/zibble_sky.xml";
inline constexpr char kFolderLocalization[] = "localization";
inline constexpr char kFileLanguageSubstitutions[] = "subst.xml";  // in the localization folder
inline constexpr char kFolderLevelResolution[] = "resolution";     // image paths
inline constexpr char kFolderLevelAspect[] = "aspect";             // layout paths
inline constexpr char kFileGroupsXml[] = "groups/groups.xml";
inline constexpr char kFileElementsXml[] = "elements/elements.xml";
inline constexpr char kFileFeature[] = "feature.xml";
inline constexpr char kFileFeaturedFeature[] = "featured/feature.xml";
inline constexpr char kFileSounds[] = "sounds/sounds.xml";
inline constexpr char kFileMusic[] = "sounds/music.xml";
inline constexpr char kFolderShop[] = "shop";
inline constexpr char kFileCommodities[] = "commodities.xml";
inline constexpr char kFileCommoditiesEnding[] = "_commodities.xml";  // further commodity files of the shop folder
inline constexpr char kFileSaveDownloaded[] = "save_downloaded.zip";
inline constexpr char kFilePricesEnding[] = "/prices.xml";
inline constexpr char kFileLockAchievement[] = "/achievements/lock_achievement.png";
inline constexpr char kFilePromoManagerSettings[] = "promo_manager_settings.json";
inline constexpr char kFileMessageBoxConnectFacebook[] = "message_box/message_box_connect_facebook.xml";
inline constexpr char kFileMessageBoxShareReaction[] = "message_box/message_box_share_reaction.xml";

// Tags of the game save ("Save" tree). "count" and "value" are one constant each.
inline constexpr char kSaveTagSave[] = "Save";
inline constexpr char kSaveTagElementList[] = "ElementList";
inline constexpr char kSaveTagAllReactions[] = "AllReactions";
inline constexpr char kSaveTagLastReactions[] = "LastReactions";
inline constexpr char kSaveTagActions[] = "Actions";
inline constexpr char kSaveTagElement[] = "Element";
inline constexpr char kSaveTagName[] = "name";
inline constexpr char kSaveTagGhostTime[] = "ghost_time";
inline constexpr char kSaveTagCount[] = "count";
inline constexpr char kSaveTagDiscovered[] = "discovered";
inline constexpr char kSaveTagInitial[] = "initial";
inline constexpr char kSaveTagReaction[] = "Reaction";
inline constexpr char kSaveTagSource[] = "Source";
inline constexpr char kSaveTagResult[] = "Result";
inline constexpr char kSaveTagProperties[] = "Properties";
inline constexpr char kSaveTagProperty[] = "Property";
inline constexpr char kSaveTagPropertyName[] = "Name";
inline constexpr char kSaveTagAction[] = "Action";
inline constexpr char kSaveTagPropertyValue[] = "Value";
inline constexpr char kSaveTagTime[] = "Time";
inline constexpr char kSaveTagRemember[] = "Rememeber";  // spelled so in existing saves
inline constexpr char kSaveTagUnlocked[] = "Unlocked";
inline constexpr char kSaveTagValue[] = "value";
inline constexpr char kSaveTagCanOpened[] = "CanOpened";

// Game-flow keys.
inline constexpr char kReactionBackgroundFilename[] = "REACTION_BACKGROUND_FILENAME";  // game property
inline constexpr char kHintUsed[] = "HINT_USED";  // main game's property, counted up per hint used
inline constexpr char kKeyInitgameEpisodeName[] = "initgame_params_episode_name";  // settings key

// Game-mode names.
inline constexpr char kGameModeMain[] = "main";
inline constexpr char kGameModeQuest[] = "quest";
inline constexpr char kGameModePuzzle[] = "puzzle";
inline constexpr char kGameModeZozeride[] = "zozeride";
inline constexpr char kGameModeVuvurized[] = "vuvurized";

// Message-board queue: the name of the quest just finished, for the screen the quest returns to.
inline constexpr char kQuestCompletedQueue[] = "QUEST_COMPLETED";
// Message-board queue: the name of the episode of the main game just finished, for the next game
// screen to announce.
inline constexpr char kEpisodeCompletedQueue[] = "EPISODE_COMPLETED";

// Layout names, under which screens are registered and opened.
inline constexpr char kLayoutMainMenu[] = "MainMenu";
inline constexpr char kLayoutGroups[] = "Groups";
inline constexpr char kLayoutReaction[] = "Reaction";
inline constexpr char kLayoutReactionResult[] = "ReactionResult";
inline constexpr char kLayoutOptions[] = "Options";
inline constexpr char kLayoutPlayMenu[] = "PlayMenu";
inline constexpr char kLayoutQuestsMenu[] = "QuestsMenu";
inline constexpr char kLayoutMainGameMenu[] = "MainGameMenu";
inline constexpr char kLayoutPinCode[] = "PinCode";
inline constexpr char kLayoutHint1[] = "Hint1";
inline constexpr char kLayoutShop[] = "Shop";
inline constexpr char kLayoutShopMoney[] = "ShopMoney";
inline constexpr char kLayoutTeaser[] = "Teaser";

// The maker's statistics and configuration script (the server addresses are settings).
inline constexpr char kServerStatsPath[] = "/zibblesky/stats.php";

// Product and storage keys.
inline constexpr char kShortGameId[] = "zs";
inline constexpr char kKeyNoAdsBought[] = "no_ads_bought";
inline constexpr char kKeyArtifactId[] = "artifactID";
inline constexpr char kKeyConfigGalleryVersion[] = "config_gallery_version";
inline constexpr char kMusicFlagApp[] = "app";
inline constexpr char kSoundClick[] = "click";
inline constexpr char kPrefixLanguageButton[] = "language_";
inline constexpr char kPrefixElementButton[] = "element_";
inline constexpr char kPrefixWrongAnimation[] = "wrong_";
inline constexpr char kKeyFilteredReactions[] = "filteredReactions";
inline constexpr char kKeyMinimumReactions[] = "minimumReactions";
inline constexpr char kKeyDeadEndProgress[] = "deadEndProgress";
inline constexpr char kKeyPromoUniverseEndTime[] = "promo_universe_end_time_";  // a prefix
// The other promo_universe keys are settings: see ConfigKeys.h.
inline constexpr char kTextTrue[] = "true";
inline constexpr char kTextFalse[] = "false";
inline constexpr char kInappUserCancelled[] = "inapp_user_cancelled";
inline constexpr char kInappPending[] = "inapp_pending";
inline constexpr char kPaymentFortumo[] = "fortumo";
inline constexpr char kPaymentFortumoUnlock[] = "fortumoUnlock";
inline constexpr char kProductMana200[] = "mana200";
inline constexpr char kPrefixBonusPack[] = "bonus_pack_";
inline constexpr char kRemoteNotificationBonus[] = "remote_notification_bonus";
inline constexpr char kRemoteNotificationLaunched[] = "launched";
inline constexpr char kKeyVideoAdEnabled[] = "video_ad_enabled";
inline constexpr char kKeyVideoAdLastShow[] = "video_ad_last_show";
inline constexpr char kKeyVideoAdShowInterval[] = "video_ad_show_interval";
inline constexpr char kKeyVideoAdShowElements[] = "video_ad_show_elements";
inline constexpr char kStoreSteam[] = "steam";

// Tables of texts.
inline constexpr std::array<const char*, 5> kSocialTemplates = {
    "SOCIAL_TEMPLATE_0", "SOCIAL_TEMPLATE_1", "SOCIAL_TEMPLATE_2", "SOCIAL_TEMPLATE_3", "SOCIAL_TEMPLATE_4"};
// The symbols of the PIN-code screen, in this order.
inline constexpr std::array<const char*, 10> kBaseElementNames = {"Human", "Air",   "Earth", "Fire", "Life",
                                                                  "Metal", "Tree",  "Water", "Fish", "Book"};
inline constexpr std::array<const char*, 10> kDecades = {"1900s", "1910s", "1920s", "1930s", "1940s",
                                                         "1950s", "1960s", "1970s", "1980s", "1990s"};
// Localisation keys of duration texts: days-hours, hours-minutes, minutes-seconds, seconds.
inline constexpr std::array<const char*, 4> kTimeFormatKeys = {
    "FORMAT_TIME_DAYS_HOURS", "FORMAT_TIME_HOURS_MINUTES", "FORMAT_TIME_MINUTES_SECONDS", "FORMAT_TIME_SECONDS"};
// The same for time left (starter kit and purchase timers).
inline constexpr std::array<const char*, 4> kTimeFormatLeftKeys = {
    "FORMAT_TIME_DAYS_HOURS_LEFT", "FORMAT_TIME_HOURS_MINUTES_LEFT", "FORMAT_TIME_MINUTES_SECONDS_LEFT",
    "FORMAT_TIME_SECONDS_LEFT"};

// User-interface durations in milliseconds, each used only by the component named; the
// component says which value is which.
inline constexpr std::array<double, 6> kFeaturedBannerTimesMs = {2000, 1000, 3000, 1000, 7000, 1000};
inline constexpr double kToolbarButtonMs = 300;
inline constexpr double kAnimatedImageFrameMs = 100;  // default frame duration
inline constexpr double kScrollViewSliderFadeMs = 500;
inline constexpr double kScrollViewArrowFadeMs = 200;
inline constexpr float kScrollViewDeceleration = -3.5065579f;  // ln(0.03) in single precision
inline constexpr std::array<double, 2> kGroupsScreenTimesMs = {500, 200};
inline constexpr double kHintScreenMs = 300;
inline constexpr float kHintScreenAngleDegrees = 0.72f;
inline constexpr std::array<double, 2> kLandscapeGroupsTimesMs = {200, 700};  // group open/close, panel moves
inline constexpr std::array<double, 2> kReactionScreenTimesMs = {1000, 2000};
inline constexpr double kCenturyProgressMs = 1000;
inline constexpr double kFlashEffectorMs = 500;
inline constexpr std::array<double, 4> kLandscapeReactionResultTimesMs = {1500, 1000, 300, 300};
inline constexpr std::array<double, 3> kPortraitReactionResultTimesMs = {0, 200, 1000};
inline constexpr float kPortraitReactionResultAngleDegrees = 0.72f;
inline constexpr double kDialogAppearMs = 200;
inline constexpr double kDialogDismissMs = 150;
inline constexpr std::array<double, 3> kPuzzleUndoTimesMs = {1000, 1000, 2500};
inline constexpr std::array<double, 4> kQuoteWidgetTimesMs = {500, 500, 600, 500};
inline constexpr std::array<double, 2> kStatisticsManagerTimesMs = {300, 15000};

// The quote widget's two offsets (each used twice).
inline ofPoint quoteWidgetOffsetIn() { return {0.15f, 0.0f, 0.0f}; }
inline ofPoint quoteWidgetOffsetOut() { return {-15.0f, 0.0f, 0.0f}; }
