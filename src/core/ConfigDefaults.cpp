/*
 * Fills a settings store with its built-in defaults and starting values from constant tables. Each
 * table row is an Entry made by a small factory function, and apply() picks the Config setter from
 * the row's kind, which decides whether the setting becomes a default or a value that is written
 * to the player's file. Config::setDefaults() drives this: the version, the large table,
 * corrections that depend on the device, the cloud tables of the running game, then the starting
 * values. It has to run before load(), because the starting values replace whatever values the
 * store already holds.
 */
#include "core/Config.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "kit/ofLog.h"
#include "kit/ofUtils.h"

namespace {
// Compared with Device::getGameType() in setDefaults(). On a match the mana row of kDefaults stays
// at 1000; another type lowers it to 500. With no device the comparison is skipped and 1000 stays
// too.
constexpr int kPaidGameType = 4;
}  // namespace

// Its 16 characters pass the length check in getDecrypted() and select AES-128. It serves as the
// table default of cfg::kConfigDecryptionKey and as the fallback when that setting reads empty.
// The texts in kCloudTables were encrypted under it, so a change here means encrypting those
// again, or they no longer decrypt to the access text.
const char* const Config::kBuiltInDecryptionKey = "Tq7mPzLo3vNw8yHs";

namespace {

// How a row reaches the store: the first four straight into the defaults, the Value kinds through
// the value setters (so they reach the player's file with the next write unless the file holds them).
enum class Kind { Flag, Number, Pair, Text, ValueText, ValueNumber, ValueFlag };

// One row of a table. The kind says which of the remaining fields count; the factories below fill
// the others with 0 or "". Rows hold plain pointers and numbers, and the conversion to setting
// text happens only when apply() passes them to the store.
struct Entry {
    // The setting key as the store knows it. Rows of the Value kinds pass the key check of
    // setString(), which refuses an empty key or one with white space; rows of the default kinds
    // go into the map unchecked, so a mistyped key there is not reported.
    const char* key;
    // Decides more than the type of the data: it also chooses between the defaults, which stay in
    // memory, and the values, which save() writes out. Turning a Number row into a ValueNumber row
    // therefore makes the setting appear in players' files, where it then outlives a later change
    // of the number here.
    Kind kind;
    // One unsigned field serves five kinds. Flags use 1 and 0, and the signed first half of a pair
    // is kept as its unsigned bit pattern until apply() casts it back.
    std::uint32_t number;  // Flag, Number, Pair (first), ValueNumber, ValueFlag
    // Signed already, so unlike the first half of a pair it needs no cast on the way in or out.
    std::int32_t second;   // Pair
    // Has to be a real string for the two text kinds, because apply() builds a std::string from it
    // and a null pointer is not allowed there. The factories for the other kinds put "" here.
    const char* text;      // Text, ValueText
};

// Stores 1 or 0, which apply() turns back into a bool. The text form is left to boolToString(),
// the same function setBool() uses, so a default and a stored value of equal meaning have equal
// text and setString() recognises them as the same.
constexpr Entry flag(const char* key, bool on) { return {key, Kind::Flag, on ? 1u : 0u, 0, ""}; }
// number(cfg::kConfigUpdateTime, 3600) becomes {key, Kind::Number, 3600, 0, ""}, and getUInt()
// answers 3600 until a value overrides it. Negative numbers have no place here, as the parameter
// is unsigned.
constexpr Entry number(const char* key, std::uint32_t n) { return {key, Kind::Number, n, 0, ""}; }
// The two halves are joined into a single text by pairToString() and come back through
// getLongPair(): the row with 60 and 120 reads as (60, 120). A value that replaces it has to hold
// both numbers, or the pair reads as (0, 0).
constexpr Entry pair(const char* key, std::int32_t a, std::int32_t b) {
    // The cast is required, since a signed variable may not be narrowed to an unsigned field
    // inside braces. No information is lost: -1 is held as 4294967295 and becomes -1 again in
    // apply().
    return {key, Kind::Pair, static_cast<std::uint32_t>(a), b, ""};
}
// A text or a JSON text, stored as it stands.
constexpr Entry text(const char* key, const char* t) { return {key, Kind::Text, 0, 0, t}; }
// The text passes through setString(), so it must not contain a line break, or it is refused and
// logged. Spaces are fine: in the file the key ends at the first white space and the rest of the
// line is the value, so "mana 100" comes back whole, and so do the double spaces inside the longer
// chest text.
constexpr Entry valueText(const char* key, const char* t) { return {key, Kind::ValueText, 0, 0, t}; }
// A 0 is stored as well. When the key has neither a value nor a default, it reads as "", which
// differs from the text of 0, so setString() keeps the entry and it is written to the player's
// file with the next save.
constexpr Entry valueNumber(const char* key, std::uint32_t n) { return {key, Kind::ValueNumber, n, 0, ""}; }
// Takes the same path as valueNumber, through setBool(). Since the setting becomes a value, a
// player's file loaded afterwards replaces it, and from the first save on the file's own entry
// decides.
constexpr Entry valueFlag(const char* key, bool on) { return {key, Kind::ValueFlag, on ? 1u : 0u, 0, ""}; }

// Every built-in default, by area. Within an area the order does not matter, except for the two
// chest values, which are stored where they stand.
const Entry kDefaults[] = {
    // Options, start-up and application counters
    flag(cfg::kOptionsSound, true),
    flag(cfg::kOptionsVoice, true),
    flag(cfg::kOptionsMusic, true),
    flag(cfg::kOptionsVibration, true),
    flag(cfg::kOptionsNotifications, true),
    flag(cfg::kOptionsKidsSafe, false),
    text(cfg::kOptionsLanguage, "AUTO"),
    flag(cfg::kOptions2816, false),
    flag(cfg::kShowedIntro, false),
    number(cfg::kServerPincodeReset, 0),
    number(cfg::kLocalPincodeReset, 0),
    number(cfg::kLostFocusType, 0),
    number(cfg::kConfigUpdateTime, 3600),
    number(cfg::kInitgameParamsResetToMainMenuTimeout, 43200),
    flag(cfg::kOpenRateAndRewiev, false),
    flag(cfg::kConfigShouldSuggestRateAndReview, false),
    text(cfg::kConfigWhenSuggestRateAndReview, "{20, 60, 120}"),
    flag(cfg::kTutorialComplete, false),
    flag(cfg::kInternalAdvancedConfiguration, false),
    flag(cfg::kLinuxApplicationFullscreen, true),
    text(cfg::kScrollMovedMult, "1.0"),
    text(cfg::kVersionType, ""),
    flag(cfg::kShowTermsSdk, false),
    number(cfg::kFullMarketLinkClickCounter, 0),
    text(cfg::kSupportUrl, "https://support.zibblesky.example/tickets/new"),
    flag(cfg::kOptionsPinCode, false),

    // Starting counts of goods
    number(cfg::kInitgameParamsMana, 1000),
    number(cfg::kInitgameParamsManaBuy, 0),
    number(cfg::kInitgameParamsHint1, 5),
    number(cfg::kInitgameParamsHint1Buy, 0),
    number(cfg::kInitgameParamsHint2, 3),
    number(cfg::kInitgameParamsHint2Buy, 0),
    number(cfg::kInitgameParamsHint3, 1),
    number(cfg::kInitgameParamsHint3Buy, 0),
    number(cfg::kInitgameParamsUndo, 10),
    number(cfg::kInitgameParamsUndoBuy, 0),
    number(cfg::kInitgameParamsFinal, 0),
    number(cfg::kInitgameParamsFinalBuy, 0),
    number(cfg::kInitgameParamsNonpaired, 0),
    number(cfg::kInitgameParamsNonpairedBuy, 0),
    number(cfg::kInitgameParamsDisableRepetitions, 0),
    number(cfg::kInitgameParamsDisableRepetitionsBuy, 0),
    number(cfg::kInitgameParamsLuck, 0),
    number(cfg::kInitgameParamsKey, 0),
    number(cfg::kInitgameParamsHaFiftyFifty, 1),
    number(cfg::kInitgameParamsHaFiftyFiftyBuy, 0),
    number(cfg::kInitgameParamsHaShowGroup, 1),
    number(cfg::kInitgameParamsHaShowGroupBuy, 0),
    number(cfg::kInitgameParamsHaShowEle, 1),
    number(cfg::kInitgameParamsHaShowEleBuy, 3),
    number(cfg::kInitgameParamsHogHint, 3),
    number(cfg::kInitgameParamsHogHintBuy, 0),
    number(cfg::kInitgameParamsGold, 100),
    number(cfg::kInitgameParamsNewGroupReward, 0),
    number(cfg::kInitgameParamsNewEpisodeReward, 0),
    number(cfg::kInitgameParamsConsequentDiscoveries, 0),
    flag(cfg::kInitgameParamsPazzleBonusPakAdded1, false),

    // Light
    number(cfg::kInitgameParamsLightType, 1),
    number(cfg::kInitgameParamsLightPower, 80),
    number(cfg::kLightpowerMaxPower, 100),
    number(cfg::kLightpowerIncByRegularNew, 10),
    number(cfg::kLightpowerIncByRegularOld, 0),
    number(cfg::kLightpowerIncByAdvancedNew, 5),
    number(cfg::kLightpowerIncByAdvancedOld, 0),
    number(cfg::kLightpowerOffDIncPower, 1),
    flag(cfg::kGlowTutorialEnable, true),
    number(cfg::kPriceShopLight1, 200),
    number(cfg::kPriceShopLight2, 300),
    number(cfg::kPriceShopLight3, 3500),
    text(cfg::kSocialNetLight3Commodity, "mana"),
    flag(cfg::kSocialNetLight3CommodityBuy, true),
    text(cfg::kDivineGlowConfig, R"({"reload_time": 10800, "reload_speed_start": 150, "reload_speed_end": 40, "reload_time_after_updatable": 3600})"),
    text(cfg::kMessageBoxPentagramConfig2, R"({"button_1_glow": 1, "button_2-glow": 4, "button_2-mana": 200, "button_4_offer": "Supersonic"})"),

    // Prices in mana and rewards
    number(cfg::kPriceShopHint1, 150),
    number(cfg::kPriceShopHint2, 500),
    number(cfg::kPriceShopHint3, 1000),
    number(cfg::kPriceShopDotted, 350),
    number(cfg::kPriceShopGray, 350),
    number(cfg::kPriceShopNoRepeat, 800),
    number(cfg::kPriceShopUndo, 10),
    number(cfg::kPriceShopBonuspack, 600),
    number(cfg::kPriceShopLuck, 50),
    number(cfg::kPriceShopKey, 250),
    number(cfg::kPriceFiftyFifty, 150),
    number(cfg::kPriceShowGroup, 60),
    number(cfg::kPriceShowEle, 210),
    number(cfg::kPriceAttempts, 100),
    number(cfg::kPriceGhostElem, 50),
    number(cfg::kGhostElementUnlocksCount, 0),
    number(cfg::kPriceBuyMinigame, 50),
    number(cfg::kManaForOpenEpisode, 100),
    number("price_unlock_def", 50),
    number("price_unlock_quest_F2P", 290),
    number("price_unlock_puzzle_F2P", 75),
    number("price_unlock_main_F2P", 100),
    number("price_fifty_fifty", 150),
    number("price_show_group", 60),
    number("price_show_ele", 210),
    text(cfg::kPriceShopDiscounts, ""),
    flag(cfg::kPriceShopDiscountsAnnounced, false),
    number(cfg::kPriceShopGold200, 100),
    number(cfg::kPriceShopGold500, 250),
    number(cfg::kPriceShopGold1000, 500),
    number(cfg::kPriceShopGold2000, 1000),
    number(cfg::kPriceShopGold5000, 2500),

    // Recharging goods and hints
    number(cfg::kCommodityHint1ReloadTime, 120),
    number(cfg::kCommodityHint1ReloadTimeFreeorzorvan, 60),
    number(cfg::kCommodityHint2ReloadTime, 120),
    number(cfg::kCommodityHint3ReloadTime, 86400),
    flag(cfg::kHint3Isreloaded, false),
    text(cfg::kSocialNetHint3Commodity, "mana"),
    number(cfg::kAdHintInappInactiveInterval, 604800),
    number(cfg::kLastInappTime, 0),
    text(cfg::kAdHintsConfig, R"({"hint1": {"enabled": 1, "max_quantity": 1, "resp_rate": 1}, "hint2": {"enabled": 0, "max_quantity": 1, "resp_rate": 1}, "hint3": {"enabled": 0, "max_quantity": 1, "resp_rate": 1}})"),
    text(cfg::kAdHintAdvertisersWeights, R"({"applifier": 10, "chartboost": 10, "supersonic": 10, "tapjoy": 10, "applovin": 10})"),

    // In-app products
    text("inapp1", R"({"id": "mana200", "what": "mana200"})"),
    text("inapp2", R"({"id": "mana450", "what": "mana450"})"),
    text("inapp3", R"({"id": "mana1000", "what": "mana1000"})"),
    text("inapp4", R"({"id": "mana3000", "what": "mana3000"})"),
    text("inapp5", R"({"id": "mana10000", "what": "mana10000"})"),
    text("inapp6", R"({"id": "mana30000", "what": "mana30000"})"),
    text("inapp7", R"({"id": "mana_unlimited", "what": "mana_unlimited", "consumable": false})"),
    text("inapp8", R"({"id": "mana_unlimited_sale", "what": "mana_unlimited", "consumable": false})"),
    // The double-mana variants the automatic offers sell while they run (AutoOffers::x2ProductName).
    text("inapp3_x2", R"({"id": "mana1000_x2", "what": "x2_mana1000"})"),
    text("inapp4_x2", R"({"id": "mana3000_x2", "what": "x2_mana3000"})"),
    text("inappStarterKit", R"({"id": "inappStarterKit", "what": "starterKit", "bonus": "starterKitBonus"})"),
    text("inappFortumo", R"({"id": "fortumo", "what": "fortumo"})"),
    text("inappNoAds", R"({"id": "noads", "what": "noads"})"),
    text("inapp3_afterInApp", R"({"id": "bonus_mana1000", "what": "bonus_mana1000_plus"})"),
    text("inapp4_afterInApp", R"({"id": "bonus_mana3000", "what": "bonus_mana3000_plus"})"),
    text("inapp_pentagram", R"({"id": "inapp_pentagram", "what": "inapp_pentagram", "consumable": false})"),
    text("inapp_bonuspack", R"({"id": "inapp_bonuspack", "what": "bonuspack"})"),
    text("inapp_hint3", R"({"id": "inapp_hint3", "what": "inapp_hint3"})"),
    text("inappHint3", R"({"id": "inappHint3", "what": "inappHint3"})"),
    number("price_mana200", 99),
    number("price_mana450", 199),
    number("price_mana1000", 399),
    number("price_mana3000", 999),
    number("price_mana10000", 2499),
    number("price_mana30000", 4999),
    number("price_mana_unlimited", 9999),
    number("price_inappStarterKit", 199),

    // Shop, purchases and offers
    flag(cfg::kDisableInappRequest, false),
    flag(cfg::kDisableStarterKitInapp, false),
    flag(cfg::kDisableQueryShowBank, false),
    flag(cfg::kDisableQueryRetrivePurchases, false),
    flag(cfg::kInappMade, false),
    number(cfg::kInappPressed, 0),
    number(cfg::kInappPressedAdTime, 3600),
    number(cfg::kInappUnlimitedManaReplace, 0),
    flag(cfg::kInappDivx2BonusesEnabled, false),
    flag(cfg::kInappMulx2BonusesEnabled, false),
    flag(cfg::kMessageboxInappBonusShow, false),
    flag(cfg::kManaUnlimitedEnable, true),
    flag(cfg::kManaUnlimitedPurchased, false),
    flag(cfg::kAdInappBought, false),
    number(cfg::kSocialNetManaDepletedThreshold, 50),
    number(cfg::kSocialNetStarterKitTimeout, 172800),
    flag(cfg::kSocialNetStarterKitBought, false),
    text(cfg::kSocialNetAdditionalCommodity, "add_bonuspack"),
    flag(cfg::kShopTapjoyButton, false),
    flag(cfg::kAutoActionEnable, false),
    number(cfg::kAutoActionBonusPercent, 20),
    number(cfg::kAutoActionTimeout, 7200),
    flag(cfg::kAutoOffersEnabled, false),
    flag(cfg::kAutoOffersMinPriorEnabled, false),
    flag(cfg::kAutoShopDiscountBonusesEnabled, false),
    number(cfg::kTimeActionDelay, 72000),
    number(cfg::kSocialNetActionEndsAtTime, 1354384263),

    // Shop bonuses
    text("shop_bonus_0", R"({"class": "bonus_install", "reward": 100, "type": "custom", "action": "checked", "timeout": 0, "text": "100"})"),
    text("shop_bonus_1", ""),
    text("shop_bonus_2", ""),
    text("shop_bonus_4", ""),
    text("shop_bonus_5", ""),
    text("shop_bonus_6", ""),
    text("disabled_shop_bonus3", ""),

    // Bonus packs
    text(cfg::kBonusPack1, R"({"name": "day1_pack1", "day": 1, "chance": 1, "items": [{"name": "hint1", "amount": 2}]})"),

    // Chest
    flag(cfg::kChestEnable, false),
    number(cfg::kChestLastTimeShown, 0),
    number(cfg::kChestShownTimeInterval, 86400),
    number(cfg::kChestLastTimerStarted, 0),
    number(cfg::kChestTimerDuration, 300),
    flag(cfg::kChestFirstTimeOpen, true),
    valueText(cfg::kChestFirstTimeBonus, "mana 100"),
    valueText(cfg::kChestBonuses, "mana 45 20  hint1 25 1   mana 15 30   mana 10 50    hint2 5 1"),

    // Fortune wheel
    flag(cfg::kFortuneEnabled, false),
    number(cfg::kFortuneSpinPrice, 100),
    number(cfg::kFortuneSpinSize, 10000),
    number(cfg::kFortuneFreeSpinCooldown, 7200),
    number(cfg::kFortuneLastFreeSpinTime, 0),
    number(cfg::kFortuneJackpotStars, 0),
    text(cfg::kFortuneWheelSlots, R"({"mana": {"quantity": 30, "appear_prob": 100, "choose_prob": 2500}, "mana": {"quantity": 100, "appear_prob": 100, "choose_prob": 1000}, "mana": {"quantity": 1000, "appear_prob": 0, "choose_prob": 0}, "mana": {"quantity": 10000, "appear_prob": 0, "choose_prob": 0}, "dotted": {"quantity": 12, "appear_prob": 0, "choose_prob": 0}, "gray": {"quantity": 12, "appear_prob": 100, "choose_prob": 1000}, "disable_repetitions": {"appear_prob": 100, "choose_prob": 1000}, "hint1": {"quantity": 5, "appear_prob": 100, "choose_prob": 2000}, "hint2": {"quantity": 5, "appear_prob": 0, "choose_prob": 0}, "hint3": {"quantity": 5, "appear_prob": 0, "choose_prob": 0}, "_JACKPOT_": {"mana1": 120, "mana2": 800, "mana3": 4800, "appear_prob": 100, "choose_prob": 500}, "_CHEST_": {"bonus_pack": "action_pack3", "appear_prob": 100, "choose_prob": 1000}, "_SPIN_": {"appear_prob": 100, "choose_prob": 1000}})"),

    // Daily bonus and social bonuses
    flag(cfg::kSocialNetDbEnabled, true),
    text(cfg::kSocialNetDailyBonusRequirement, "reaction"),
    number(cfg::kSocialNetRewardManaTotal, 0),
    number(cfg::kSocialNetRewardManaTemp, 0),
    number(cfg::kSocialNetMessageboxGameProgressThreshold, 6),
    number(cfg::kSocialNetMessageboxGameProgressNextShow, 6),
    flag(cfg::kFacebookLoginEnable, true),
    flag(cfg::kSocialNetGooglePlusLoginEnable, true),
    flag(cfg::kSocialNetConfigHidden, true),
    flag(cfg::kSocialNetConfigInviteVisible, false),
    flag(cfg::kSocialNetFbIdDone, false),
    flag(cfg::kOfferSubscribe, false),
    text(cfg::kOfferSubscribeEmail, "news@zibblesky.example"),

    // Social networks and cloud saves
    text(cfg::kSocialNetFaceBookToken, ""),
    text(cfg::kSocialNetFaceBookmail, "null"),
    text(cfg::kSocialNetTwitterToken, ""),
    text(cfg::kSocialNetTwitterSecret, ""),
    text(cfg::kSocialNetTwitterUser, ""),
    text(cfg::kSocialNetTwitterUserName, ""),
    text(cfg::kSocialNetTwitterVerifier, ""),
    text(cfg::kSocialNetGooglePlusUser, ""),
    text(cfg::kSocialNetFacebookAccount, "https://www.facebook.com/zibblesky.example"),
    text(cfg::kSocialNetTwitterAccount, "https://twitter.com/zibblesky_example"),
    text(cfg::kSocialNetGoogleplusAccount, "https://plus.google.com/+ZibbleSkyExample"),
    // no Facebook application of our own: empty, so no login runs
    text(cfg::kSocialNetFacebookAccountId, ""),
    text(cfg::kSocialNetFacebookClientSecret, ""),
    text(cfg::kSocialNetFacebookDialogUrl, "https://www.facebook.com/dialog/oauth"),
    text(cfg::kSocialNetFacebookGraphUrl, "https://graph.facebook.com/"),
    text(cfg::kSocialNetFacebookRedirectUrl, "https://www.quenlix.example/games/zibble-sky/"),
    number(cfg::kSocialNetLoginPageTimeout, 60),
    flag(cfg::kSocialNetCloudEnabled, true),
    text(cfg::kSocialNetCloudAccount, "zibbleskysaves"),
    text(cfg::kSocialNetCloudHostSuffix, ""),
    flag(cfg::kSocialNetCloudBlink, true),
    flag(cfg::kSocialNetSteamCloudEnabled, true),
    number(cfg::kConfigCloudSaveCheckTimeout, 1800),
    number(cfg::kConfigCloudSaveLastChecked, 0),

    // Advertising
    flag(cfg::kAdEnabled, false),
    flag(cfg::kAdUserEnabled, true),
    flag(cfg::kAdButtonEnabled, false),
    flag(cfg::kAdForced, false),
    text(cfg::kAdBannersTags, "quad,wide,tall,banner,interstitial"),
    text(cfg::kBannerNetworksList, ""),
    text(cfg::kNeededAds, "offer"),
    number(cfg::kChanceMultiplier, 1),
    number(cfg::kCountOpenElementForOpenAd, 10),
    number(cfg::kCountFromEventAdManaCost, 5),
    number(cfg::kChartboostAdScore, 0),
    number(cfg::kFlurryAdScore, 0),
    number(cfg::kSocialNetLastAdShow, 0),
    number(cfg::kSocialNetLastAdShowTimeout, 1800),
    text(cfg::kSocialNerAdvertisersWeight, "{}"),
    number(cfg::kSocialNetAdvertisersTimesTimeout, 75),
    flag(cfg::kSponsorpayBrandengage, false),
    number(cfg::kSocialNetAdVungleClickReward, 10),
    number(cfg::kSocialNetAdAdcolonyClickReward, 10),
    number(cfg::kSocialNetAdPlayhavenClickReward, 10),
    number(cfg::kSocialNetAdApplifierClickReward, 10),
    number(cfg::kSocialNetAdMediabrixElementFrequency, 16),
    number(cfg::kSocialNetAdMediabrixReward, 5),
    flag(cfg::kSocialNetAdMediabrixEnabled, true),
    number(cfg::kSocialNetAdMediabrixRescueTimer, 300),
    flag(cfg::kSocialNetAdInterstitialOnTheScreen, false),
    number(cfg::kSocialNetAdInterstitialReactionCount, 10),
    text(cfg::kChanceOffers, R"({"offertoro": 25, "nativex": 25, "supersonic": 25, "adgatemedia": 25})"),
    text(cfg::kSocialNetAdvertisersWeight, R"({"flurry": 10, "chartboost": 10, "sponsorpay": 10, "tapjoy": 10, "vungle": 10, "aarki": 10, "adcolony": 10})"),
    text(cfg::kSocialNetAdTapjoy, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdVungle, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdAarki, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdSponsorpay, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdAdcolony, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdBurstly, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdFlurry, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdPlayhaven, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdSuperrewards, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdNativex, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdTrialpay, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdAppsponsor, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetAdMediabrix, R"({"active": false, "amount": 0, "temp": 0})"),
    text(cfg::kSocialNetIad, R"(["US", "CA", "MX", "GB", "FR", "DE", "IT", "ES", "AU", "NZ", "JP"])"),

    // Promotion and cross-promotion
    flag(cfg::kEnablePromo, true),
    text(cfg::kNameLastShowPromoAfterReaction, ""),
    number(cfg::kCountElLastShowPromoAfterReaction, 0),
    number(cfg::kCountElementToShowPromoAfterReaction, 0),
    number(cfg::kPromo20ReactionShowElement, 0),
    number(cfg::kPromo20ReactionShowElementCurrent, 0),
    number(cfg::kPromoUniverseButtonTimeout, 1209600),
    pair(cfg::kPromoUniverseTimeout, 60, 120),
    pair(cfg::kPromoUniverseShowtime, 30, 40),
    flag(cfg::kSocialNetShowSelfPromo, false),
    flag(cfg::kSocialNetShowZibbleUniverse, false),
    number(cfg::kSocialNetUniverseShowWith, 20),
    flag(cfg::kSocialNetShowUpdatesButton, false),
    flag(cfg::kInternalCrossPromo, true),
    flag(cfg::kCrossPromoShowAnyway, false),
    text(cfg::kCrossPromoHideForRegions, "{}"),
    text(cfg::kCrossPromoGameProbabilitiesByRegions, "{}"),
    number(cfg::kQuestPromoLastShow, 0),
    text(cfg::kConfigRemoteNotificationState, ""),
    text(cfg::kProcessedRemoteNotifications, ""),
    text(cfg::kPromoGameAfterReactionProbabilities, R"({"zs": 40, "zf": 20, "zc": 20, "zl": 20, "zn": 20})"),
    text(cfg::kCrossPromoGameProbabilities, R"({"zs": 20, "zf": 20, "zc": 20, "zl": 20, "zn": 20})"),

    // Unlock thresholds

    // Further keys
    number(cfg::kPlanetMissionTime, 300),
    flag(cfg::kPlanetMissTimerEnable, false),
    number(cfg::kPlanetMinDepth, 2),
    number(cfg::kPlanetMaxDepth, 3),
    number(cfg::kTimeLevelChangeDelay, 10800),
    number(cfg::kTimeLevelChangeDuration, 3600),
    number(cfg::kRpgBoostRechargeTime, 15),
    number(cfg::kRpgHealthRechargeTime, 15),
    text(cfg::kPriceBossAttack, R"({"currency": "gold", "value": 80})"),
    number(cfg::kHogWinRewardFactor, 10),
    text(cfg::kCurrentDemon, ""),
    text(cfg::kLastMinicvestVisible, ""),
    number(cfg::kQuestRewardCoefficient, 1),
    number(cfg::kSocialNetMeetingGenMinDelay, 10),
    number(cfg::kSocialNetMeetingGenMaxDelay, 7200),

    // The AES key of Config::getDecrypted.
    text(cfg::kConfigDecryptionKey, Config::kBuiltInDecryptionKey),

    // The request API's servers and signature key.
    text(cfg::kNetworkingStatisticsServer, cfg::kNetworkingStatisticsServerDefault),
    text(cfg::kNetworkingConfigServer, cfg::kNetworkingConfigServerDefault),
    text(cfg::kPromoServiceAddress, cfg::kPromoServiceAddressDefault),
    text(cfg::kNetworkingSignatureKey, cfg::kNetworkingSignatureKeyDefault),
};

// Starting values stored after the defaults, in this order.
const Entry kStartingValues[] = {
    valueNumber(cfg::kCompleteMissionCount, 0),
    valueNumber(cfg::kMissionRewardTokens, 1),
    valueFlag(cfg::kSteamInappEnable, false),
    valueFlag(cfg::kCanFeedback, true),
    valueFlag(cfg::kHasKidsSafe, true),
    valueFlag(cfg::kShowCreditsProductId, true),
    valueNumber(cfg::kSessionNum, 0),
    valueNumber(cfg::kReactionsCount, 0),
    valueNumber(cfg::kIncrementManaForNewElement, 10),
    valueNumber(cfg::kSteamDisableRepetitionEnableAfter, 20),
    valueNumber(cfg::kSteamShowFinalEnableAfter, 40),
    valueNumber(cfg::kSteamDottedEnableAfter, 60),
    valueNumber(cfg::kArtHint1Timeout, 120),
    valueNumber(cfg::kArtHint2Timeout, 120),
};

// Access values of the cloud-save tables by game id: Base64 of the zero-padded access text,
// AES-128-CBC under the built-in decryption key with a zero initialisation vector, followed by two
// zero bytes. Made with:
//   openssl enc -aes-128-cbc -nopad -K 5471376d507a4c6f33764e7738794873 -iv 0 -in padded160.bin
struct CloudTables {
    // Matched exactly, case included, against the id from Device::getGameID(), after
    // installCloudTables() has mapped the planet edition to the main game.
    const char* gameId;
    // Installed under the cloud prefix, the game id and "DebugSaves". getString() on that key
    // answers the encrypted text as it stands here; getDecrypted() is the call that yields the
    // access text, and it stops at the first zero byte, so the zero padding does not show up in
    // the result.
    const char* debugSaves;
    // The counterpart installed under the suffix "FacebookSaves". Its format and its dependence on
    // the built-in key are the same as those of the debug text.
    const char* facebookSaves;
};
// One row for each game id that has tables of its own. A new game needs a row here with both texts
// encrypted as described above. Without one no default is installed, and getDecrypted() answers ""
// for its keys unless a settings file supplies them.
const CloudTables kCloudTables[] = {
    {"ZibbleSky",
     "AxtcMfBO/ahvxRVZqz2y9P5yFow4r8GDhaINbD2YGWArTl7vw8HMbfMiI06QXyQPquHmMkCGR/h5cAle+EzREPgEVBFQYvQ5WTyEwku1itd7kTNeMy8rx9SV25Wl/1aQHZ+iko8jQalDak1NBh9j/HxxRd88Fkrr580JXWZYA1EGupPTgK9kFPd5Uv5MqfS2TTOOslxRel8OS2NAEGSoaAAA",
     "AxtcMfBO/ahvxRVZqz2y9I0AFcMexiHntLEOr7c29sle342z9IceKOjyy4G9ULNSejCBg53/kTgyCHQ29RnKfyQqP17y0oH1RHBBQDziO6xhzwemIxiDusbp5xirOo/C3U4liWn1hdLOOUmaECs3R5w+0Exz2b3lDiAHYSdchqFNmAB4MJbYxZDOk+jZYQSbLgt/eHiMNK81sJkMtbCfYwAA"},
    {"ZibbleFiend",
     "AxtcMfBO/ahvxRVZqz2y9KElfhw4N2KCLwFsqe1VG8d3BWQREzTE3Kz0GiP1+Q2eLlbK25qTi7b+tkVlBeK+q0v07vAc0ELmJOJW9kp6KcFsbuGRXW6vMpGxDWo6Me8aRs0XSrvouhi47cHbHD43k33Kzd7c4uWY2iEzxSj+DMy/gfR8l+u0uHAyaBAum/sweJ2CTOyR+t0e4QMMYCP1zwAA",
     "AxtcMfBO/ahvxRVZqz2y9FsUrVPjIXVoG1nUdIbE5uFzd1GrjSpI7Z0wHMrv/A7BougPHucejrI7yEZoHsQp4VQ1EugyB5mTlPPPavjMJxownqss8CSEC9SU4z6XYLS0Oy9T0mW7JOtjnZHbeLxiBjd3feg3V7LNF73Qm2afOGY/6aVGWXe+hSDYQUfnGo44ufXCRBx/vLE0sSRKGKxURwAA"},
    {"ZibbleCastles",
     "AxtcMfBO/ahvxRVZqz2y9JU4Vf6+yP5BmiY6UPQzcQcUJFNs1n75MvGABeEQv41TmH3uRSw1PSRiEHG7r3vuCRtjvcs38FGF1gHsqvxE9QCI8CWurmLFo+QfxG0Q2kUwp/In136DUtymGCOPtY9e1oVujXc/SfdLuSd4LEaDaYKgVus0V9xo4lmjjFvDnIyPUWFgl6//RFXm029vVNf1bgAA",
     "AxtcMfBO/ahvxRVZqz2y9KiJtnIfHO9o3/fA6G1rmmp9N97mgarh+AGKjpyJKEgG5PiOmJsujxCzYv8VGtjS4EHvshH8zk+1nr3Uz1BoiNsGvq6yCgT4RyINEcE6vsF3lm4CimScdVtOcZ/2S5XgA2hJXByUGcKaQ5AMqey6RG8s2o5GG8bJ0mWhwaeDoy7pSdpxCufRvJYNYSLshXWFWwAA"},
    {"ZibbleMenagerie",
     "AxtcMfBO/ahvxRVZqz2y9HhvWA7E/7I3L7zLjuaDNYrh787lDb0n4lePkeF2xc3+8i8Jv2xQ8aMqxw1xD3TA99Zn4oYlwJaQ8qyImhd9kjW3lTmxj5JwqJkfALL1u5ulwrZo8DoWL27frQYhRoInvreyanvKK3Y5MnHlIpHhcHvqw7noO4RIWxtgT3ZS5nD5DHN9kJZlUiUdTsUWRW+4hgAA",
     "AxtcMfBO/ahvxRVZqz2y9HhvWA7E/7I3L7zLjuaDNYqdq316WCzwknsUgSafnm/crr8csigq79tYS50ralCgAABbiT65TSxY3qzLFYyAu0rPTnFj3rsQ+Yt+ln10ODJMNs+834DPBD3fQkXo+J82E73Ymb9qxhYzvzjL1rr1reLvwH6FQ6WTyinINJtuy6anRuirdiS0FT/HxWMiZlkFdAAA"},
};

// The single place where a row's kind is turned into a call on the store. Each of the setters
// takes the store's lock for itself, so the lock covers one row and not a whole table: another
// thread reading during setDefaults() can meet some rows installed and others still missing.
void apply(Config& config, const Entry& e) {
    // There is no default label, so a kind added to the enum without a case here installs nothing.
    // Leaving the label out lets compilers that check switches over enums warn about the forgotten
    // kind.
    switch (e.kind) {
    // The four default setters replace an earlier default without comparing, and leave the dirty
    // flag alone. Running the table again is therefore harmless to the player's file.
    case Kind::Flag: config.setDefaultBool(e.key, e.number != 0); break;
    case Kind::Number: config.setDefaultUInt(e.key, e.number); break;
    // Undoes the cast made in pair(), so the first number regains its sign before it is turned
    // into text.
    case Kind::Pair: config.setDefaultLongPair(e.key, static_cast<std::int32_t>(e.number), e.second); break;
    // An empty text still creates an entry. "shop_bonus_1" with "" reads like a missing setting,
    // yet has() answers true and shopBonusKeys() lists it, so whoever walks that list has to
    // expect empty texts. "disabled_shop_bonus3" does not begin with the prefix and stays out of
    // the list.
    case Kind::Text: config.setDefaultString(e.key, e.text); break;
    // From here on the rows go through the value setters. These skip a text equal to the one the
    // store already answers; otherwise they replace the current value and raise the dirty flag,
    // even when that value came from the player's file.
    case Kind::ValueText: config.setString(e.key, e.text); break;
    case Kind::ValueNumber: config.setUInt(e.key, e.number); break;
    case Kind::ValueFlag: config.setBool(e.key, e.number != 0); break;
    }
}

// Adds the two cloud-save texts of the running game to the defaults. Just the row of this game is
// installed, so the keys of the other games in the table stay absent. For an id without a row the
// function does nothing and logs nothing.
void installCloudTables(Config& config, const std::string& gameId) {
    // The planet edition shares the main game's tables under its own id.
    const std::string tablesOf = gameId == "ZibbleSkyPlanet" ? "ZibbleSky" : gameId;
    // The ids in the table differ from each other, so at most one row matches and the loop needs
    // no break.
    for (const auto& t : kCloudTables) {
        // tablesOf is a std::string, so this compares the characters of both ids and not two
        // pointers.
        if (tablesOf != t.gameId) continue;
        // Built from gameId and not from tablesOf: the planet edition reads its settings under its
        // own name. For "ZibbleSkyPlanet" the row of "ZibbleSky" is found, but the keys are the
        // prefix followed by "ZibbleSkyPlanetDebugSaves" and "ZibbleSkyPlanetFacebookSaves".
        const std::string prefix = std::string(cfg::kSocialNetCloudSasPrefix) + gameId;
        // Stored as defaults, so these texts are not copied into the player's file and a new
        // program brings its new texts into effect. A value under the same key still overrides
        // them.
        config.setDefaultString(prefix + "DebugSaves", t.debugSaves);
        config.setDefaultString(prefix + "FacebookSaves", t.facebookSaves);
    }
}

}  // namespace

// Call it before load(), on a store whose values were cleared, as reload() does. On a store that
// already holds a player's settings it would set counters such as cfg::kReactionsCount back to 0.
// It usually leaves the dirty flag raised, which a load() that finds a device clears again. The
// voice count is drawn on each call, so it can change after a reload() and not just between runs.
// The draw is cut to a whole number, 14.9 to 14, and the minimum catches an upper end of 15.
void Config::setDefaults() {
    // May be null. The uses below are guarded one by one, so the tables that need no device are
    // installed in either case.
    Device* device = getDevice();
    if (device) {
        // A value and not a default, so the version is written into the player's file along with
        // the other values.
        setString(cfg::kVersion, device->getVersion());
    } else {
        // Just a warning, because the store remains usable. The mana correction below is skipped
        // as well, so the table's 1000 stands.
        ofLogWarning("Config") << "no device installed: no version and no cloud-table defaults";
    }
    // Comes before the single settings below because these rely on replacing rows: the mana row is
    // installed as 1000 and lowered to 500 afterwards where the game type calls for it. In the
    // opposite order the table would undo the correction. Should two rows share a key, the later
    // one wins.
    for (const auto& e : kDefaults) apply(*this, e);
    // Starting mana: the paid edition (this one) gives 1000, the others 500.
    if (device && device->getGameType() != kPaidGameType) setDefaultUInt(cfg::kInitgameParamsMana, 500);
    // 5 to 14, drawn anew on every run.
    setDefaultUInt(cfg::kVoiceNoCount, std::min<std::uint32_t>(14, static_cast<std::uint32_t>(ofRandom(5.0f, 15.0f))));
    // Needs the device for the game id, which selects the row and also forms part of the setting
    // keys.
    if (device) installCloudTables(*this, device->getGameID());
    // Runs after the defaults because setString() compares a new value with what the store answers
    // at that moment. With the defaults in place, a starting value equal to its default is not
    // stored a second time and does not reach the player's file. On a cleared store
    // cfg::kMissionRewardTokens becomes 1 here; if the player's file holds 7, the load() that
    // follows replaces the 1 with 7.
    for (const auto& e : kStartingValues) apply(*this, e);
}
