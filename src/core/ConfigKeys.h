/*
 * Fixes the spelling of the text names that several parts of the program share, as compile-time
 * character arrays. It holds no functions and no changeable state: callers pass a constant to the
 * settings store, which finds the value by that text. Most of the constants, in namespace cfg, are
 * whole keys; near its end come a few default values and the prefixes that pick out a family of
 * keys. After the namespace stand names that are not settings: file name endings, a layout name
 * and the triggers of automatic offers. Being inline, a constant is one object for the whole
 * program however many source files include it, and it is ready before any start-up code runs.
 */
#pragma once
// Keys of the settings store (core/Config.h), shared by every part that reads or writes a setting,
// so that no part spells a key out itself. Each constant is named k followed by its text in
// CamelCase ("options_sound" is cfg::kOptionsSound). Keys compare exactly, case-sensitive;
// "social_ner_advertisers_weight" and "social_net_advertisers_weight" are two different keys.
// Config::setDefaults (core/ConfigDefaults.cpp) installs the built-in defaults.
//
// The in-app product keys, the shop bonus keys, the product price keys, "price_unlock_def" and the
// encrypted cloud-table keys are written out in Config::setDefaults instead.

namespace cfg {
// Options, start-up and application counters
inline constexpr char kOptionsSound[] = "options_sound";
// These are arrays, not pointers or string objects. sizeof counts the closing zero, so it gives 14
// here for 13 characters, and == between two constants compares addresses; compare the text with
// strcmp or a string class.
inline constexpr char kOptionsVoice[] = "options_voice";
inline constexpr char kOptionsMusic[] = "options_music";
inline constexpr char kOptionsVibration[] = "options_vibration";
inline constexpr char kOptionsNotifications[] = "options_notifications";
// A different entry from "hasKidsSafe" further down. Writing one leaves the other as it was.
inline constexpr char kOptionsKidsSafe[] = "options_kids_safe";
inline constexpr char kOptionsLanguage[] = "options_language";
inline constexpr char kOptions2816[] = "options_2816";
inline constexpr char kShowedIntro[] = "showed_intro";
inline constexpr char kServerPincodeReset[] = "server_pincode_reset";
inline constexpr char kLocalPincodeReset[] = "local_pincode_reset";
inline constexpr char kLostFocusType[] = "lost_focus_type";
inline constexpr char kConfigUpdateTime[] = "config_update_time";
// Shares the prefix "initgame_params_" with the starting counts below, yet it belongs to this
// group. The prefix alone therefore does not mark a count of goods.
inline constexpr char kInitgameParamsResetToMainMenuTimeout[] = "initgame_params_reset_to_main_menu_timeout";
// The spelling "rewiev" is part of the key, while the next two keys end in "review". Because keys
// compare exactly, changing a letter here would name another entry, and a value already stored
// under this text would no longer be found.
inline constexpr char kOpenRateAndRewiev[] = "open_rate_and_rewiev";
inline constexpr char kConfigShouldSuggestRateAndReview[] = "config_should_suggest_rate_and_review";
inline constexpr char kConfigWhenSuggestRateAndReview[] = "config_when_suggest_rate_and_review";
inline constexpr char kTutorialComplete[] = "tutorial_complete";
inline constexpr char kInternalAdvancedConfiguration[] = "internal_advanced_configuration";
inline constexpr char kLinuxApplicationFullscreen[] = "linux_application_fullscreen";
inline constexpr char kScrollMovedMult[] = "scroll_moved_mult";
inline constexpr char kVersionType[] = "version_type";
inline constexpr char kShowTermsSdk[] = "show_terms_sdk";
// Starts with the whole text of kFullMarketLink. An exact lookup keeps the two apart, but a search
// by the prefix "full_market_link" would return both.
inline constexpr char kFullMarketLinkClickCounter[] = "full_market_link_click_counter";
inline constexpr char kSupportUrl[] = "support_url";
// Written "pin_code" here but "pincode" in the two reset keys above, so the three cannot be found
// with one search for either form.
inline constexpr char kOptionsPinCode[] = "options_pin_code";
// This key and the next are written in mixed case without underscores. The constant's name does
// not show that: kCanFeedback would look the same for "can_feedback", so read the text itself
// before copying a key into a settings file.
inline constexpr char kCanFeedback[] = "canFeedback";
inline constexpr char kHasKidsSafe[] = "hasKidsSafe";
inline constexpr char kShowCreditsProductId[] = "show_credits_product_id";
inline constexpr char kSessionNum[] = "session_num";
inline constexpr char kReactionsCount[] = "reactions_count";
inline constexpr char kVersion[] = "version";
inline constexpr char kNotifyFirstRunTime[] = "notify_first_run_time";
// Not the same entry as "session_num" above; the store keeps a separate value for each, so code
// that changes one does not move the other.
inline constexpr char kSocialNetSessionNumber[] = "social_net_session_number";
inline constexpr char kSocialNetSessionBegin[] = "social_net_session_begin";
inline constexpr char kSocialNetSessionEnd[] = "social_net_session_end";
inline constexpr char kFullMarketLink[] = "full_market_link";
inline constexpr char kSocialNetUpdateUrl[] = "social_net_update_url";

// Starting counts of goods
inline constexpr char kInitgameParamsMana[] = "initgame_params_mana";
// The keys of this group come in pairs, a plain name and the same name with "_buy", down to the
// hog_hint pair. The link exists only in the spelling: the store treats them as two unrelated
// entries, so a new good that follows the pattern needs both constants and a value for each.
inline constexpr char kInitgameParamsManaBuy[] = "initgame_params_mana_buy";
inline constexpr char kInitgameParamsHint1[] = "initgame_params_hint1";
inline constexpr char kInitgameParamsHint1Buy[] = "initgame_params_hint1_buy";
inline constexpr char kInitgameParamsHint2[] = "initgame_params_hint2";
inline constexpr char kInitgameParamsHint2Buy[] = "initgame_params_hint2_buy";
inline constexpr char kInitgameParamsHint3[] = "initgame_params_hint3";
inline constexpr char kInitgameParamsHint3Buy[] = "initgame_params_hint3_buy";
inline constexpr char kInitgameParamsUndo[] = "initgame_params_undo";
inline constexpr char kInitgameParamsUndoBuy[] = "initgame_params_undo_buy";
inline constexpr char kInitgameParamsFinal[] = "initgame_params_final";
inline constexpr char kInitgameParamsFinalBuy[] = "initgame_params_final_buy";
inline constexpr char kInitgameParamsNonpaired[] = "initgame_params_nonpaired";
inline constexpr char kInitgameParamsNonpairedBuy[] = "initgame_params_nonpaired_buy";
// Plural "repetitions" here, but singular in "steam_disable_repetition_enable_after" under the
// unlock thresholds. Neither key can be built from the other by adding or removing a prefix.
inline constexpr char kInitgameParamsDisableRepetitions[] = "initgame_params_disable_repetitions";
inline constexpr char kInitgameParamsDisableRepetitionsBuy[] = "initgame_params_disable_repetitions_buy";
inline constexpr char kInitgameParamsLuck[] = "initgame_params_luck";
inline constexpr char kInitgameParamsLuckBuy[] = "initgame_params_luck_buy";
inline constexpr char kInitgameParamsKey[] = "initgame_params_key";
inline constexpr char kInitgameParamsKeyBuy[] = "initgame_params_key_buy";
inline constexpr char kInitgameParamsHaFiftyFifty[] = "initgame_params_ha_fifty_fifty";
inline constexpr char kInitgameParamsHaFiftyFiftyBuy[] = "initgame_params_ha_fifty_fifty_buy";
inline constexpr char kInitgameParamsHaShowGroup[] = "initgame_params_ha_show_group";
inline constexpr char kInitgameParamsHaShowGroupBuy[] = "initgame_params_ha_show_group_buy";
inline constexpr char kInitgameParamsHaShowEle[] = "initgame_params_ha_show_ele";
inline constexpr char kInitgameParamsHaShowEleBuy[] = "initgame_params_ha_show_ele_buy";
inline constexpr char kInitgameParamsHogHint[] = "initgame_params_hog_hint";
inline constexpr char kInitgameParamsHogHintBuy[] = "initgame_params_hog_hint_buy";
// From here to the end of the group the keys have no "_buy" partner. Code that forms the partner
// by appending "_buy" works for the names above, but here it would produce a key that this list
// does not contain.
inline constexpr char kInitgameParamsGold[] = "initgame_params_gold";
inline constexpr char kInitgameParamsNewGroupReward[] = "initgame_params_new_group_reward";
inline constexpr char kInitgameParamsNewEpisodeReward[] = "initgame_params_new_episode_reward";
inline constexpr char kInitgameParamsConsequentDiscoveries[] = "initgame_params_consequent_discoveries";
// The underscore before the final digit is lost in the constant's name: Added1 stands for
// "added_1", whereas Hint1 above stands for "hint1". The name alone does not tell which form a key
// has. The spellings "pazzle" and "pak" are likewise part of the key and have to match letter for
// letter.
inline constexpr char kInitgameParamsPazzleBonusPakAdded1[] = "initgame_params_pazzle_bonus_pak_added_1";

// Light
inline constexpr char kInitgameParamsLightType[] = "initgame_params_light_type";
inline constexpr char kInitgameParamsLightPower[] = "initgame_params_light_power";
// "lightpower" is one word in this family, while the key just above has "light_power". A prefix
// search for "lightpower_" therefore finds the limits and increments but not the starting amount.
inline constexpr char kLightpowerMaxPower[] = "lightpower_max_power";
// This key and the next three form a two by two table: regular or advanced, each with new or old.
// They are four separate values, so changing the increment for one case leaves the other three as
// they are.
inline constexpr char kLightpowerIncByRegularNew[] = "lightpower_inc_by_regular_new";
inline constexpr char kLightpowerIncByRegularOld[] = "lightpower_inc_by_regular_old";
inline constexpr char kLightpowerIncByAdvancedNew[] = "lightpower_inc_by_advanced_new";
inline constexpr char kLightpowerIncByAdvancedOld[] = "lightpower_inc_by_advanced_old";
inline constexpr char kLightpowerOffDIncPower[] = "lightpower_off_d_inc_power";
inline constexpr char kGlowTutorialEnable[] = "glow_tutorial_enable";
inline constexpr char kGlowEndCount[] = "glow_end_count";  // no default: reads as 0
inline constexpr char kLightTimer[] = "light_timer";        // no default: reads as 0
// The light prices are kept with the light settings but carry the prefix "price_shop_" of the next
// group. A change to all shop prices has to take in both groups.
inline constexpr char kPriceShopLight1[] = "price_shop_light1";
inline constexpr char kPriceShopLight2[] = "price_shop_light2";
inline constexpr char kPriceShopLight3[] = "price_shop_light3";
// The prefix "social_net_" does not limit a key to social networks. It also appears among the
// light, hint, shop and advertising keys, so the group a key stands in says more about its use
// than its first words.
inline constexpr char kSocialNetLight3Commodity[] = "social_net_light3_commodity";
inline constexpr char kSocialNetLight3CommodityBuy[] = "social_net_light3_commodity_buy";
inline constexpr char kDivineGlowConfig[] = "divine_glow_config";
// The closing 2 belongs to the key. Also note "message_box" with an underscore, against
// "messagebox" in the shop and social keys.
inline constexpr char kMessageBoxPentagramConfig2[] = "message_box_pentagram_config2";

// Prices in mana and rewards
inline constexpr char kPriceShopHint1[] = "price_shop_hint1";
inline constexpr char kPriceShopHint2[] = "price_shop_hint2";
inline constexpr char kPriceShopHint3[] = "price_shop_hint3";
inline constexpr char kPriceShopDotted[] = "price_shop_dotted";
inline constexpr char kPriceShopGray[] = "price_shop_gray";
inline constexpr char kPriceShopNoRepeat[] = "price_shop_no_repeat";
inline constexpr char kPriceShopUndo[] = "price_shop_undo";
inline constexpr char kPriceShopBonuspack[] = "price_shop_bonuspack";
inline constexpr char kPriceShopLuck[] = "price_shop_luck";
inline constexpr char kPriceShopKey[] = "price_shop_key";
// From here to kPriceGhostElem the keys begin with "price_" and leave out "shop_". A search for
// "price_shop_" would miss these five prices, and it would also return the two discount keys
// below, whose names do not speak of a single price.
inline constexpr char kPriceFiftyFifty[] = "price_fifty_fifty";
inline constexpr char kPriceShowGroup[] = "price_show_group";
inline constexpr char kPriceShowEle[] = "price_show_ele";
inline constexpr char kPriceAttempts[] = "price_attempts";
inline constexpr char kPriceGhostElem[] = "price_ghost_elem";
inline constexpr char kGhostElementUnlocksCount[] = "ghost_element_unlocks_count";
inline constexpr char kPriceBuyMinigame[] = "price_buy_minigame";
inline constexpr char kManaForOpenEpisode[] = "mana_for_open_episode";
// Forms the beginning of the next key as well, so only an exact lookup tells the discounts from
// their announced counterpart.
inline constexpr char kPriceShopDiscounts[] = "price_shop_discounts";
inline constexpr char kPriceShopDiscountsAnnounced[] = "price_shop_discounts_announced";
// The number in these five gold keys is part of the name, not the stored value. Setting another
// price under "price_shop_gold_200" changes what a lookup returns, while the key keeps its 200; a
// new pack size needs a new constant.
inline constexpr char kPriceShopGold200[] = "price_shop_gold_200";
inline constexpr char kPriceShopGold500[] = "price_shop_gold_500";
inline constexpr char kPriceShopGold1000[] = "price_shop_gold_1000";
inline constexpr char kPriceShopGold2000[] = "price_shop_gold_2000";
inline constexpr char kPriceShopGold5000[] = "price_shop_gold_5000";
inline constexpr char kIncrementManaForNewElement[] = "increment_mana_for_new_element";

// Recharging goods and hints
inline constexpr char kCommodityHint1ReloadTime[] = "commodity_hint1_reload_time";
// Of the three hints only hint1 has a second reload time, under its own key text. Appending the
// same ending to the hint2 or hint3 key gives a name that is not in this list.
inline constexpr char kCommodityHint1ReloadTimeFreeorzorvan[] = "commodity_hint1_reload_time_freeorzorvan";
inline constexpr char kCommodityHint2ReloadTime[] = "commodity_hint2_reload_time";
inline constexpr char kCommodityHint3ReloadTime[] = "commodity_hint3_reload_time";
inline constexpr char kHint3Isreloaded[] = "hint3_isreloaded";
inline constexpr char kArtHint1Timeout[] = "art_hint1_timeout";
inline constexpr char kArtHint2Timeout[] = "art_hint2_timeout";
inline constexpr char kSocialNetHint3Commodity[] = "social_net_hint3_commodity";
inline constexpr char kAdHintInappInactiveInterval[] = "ad_hint_inapp_inactive_interval";
inline constexpr char kLastInappTime[] = "last_inapp_time";
// Begins "ad_hints_" with an s, while the keys around it begin "ad_hint_". The shorter prefix with
// its underscore does not match this one: the ninth character is the s instead.
inline constexpr char kAdHintsConfig[] = "ad_hints_config";
inline constexpr char kAdHintAdvertisersWeights[] = "ad_hint_advertisers_weights";

// In-app products

// Shop, purchases and offers
inline constexpr char kDisableInappRequest[] = "disable_inapp_request";
inline constexpr char kDisableStarterKitInapp[] = "disable_starter_kit_inapp";
inline constexpr char kDisableQueryShowBank[] = "disable_query_show_bank";
// "retrive" is the spelling that the store has to match; a corrected word would be a different
// key.
inline constexpr char kDisableQueryRetrivePurchases[] = "disable_query_retrive_purchases";
// This key and the next five start with the text of kInappPrefix, "inapp". A walk over all keys
// with that prefix meets these settings next to the product descriptions, so its reader has to
// tell them apart. Another setting named "inapp..." would join that walk too.
inline constexpr char kInappMade[] = "inapp_made";
inline constexpr char kInappPressed[] = "inapp_pressed";
inline constexpr char kInappPressedAdTime[] = "inapp_pressed_ad_time";
inline constexpr char kInappUnlimitedManaReplace[] = "inapp_unlimited_mana_replace";
inline constexpr char kInappDivx2BonusesEnabled[] = "inapp_divx2_bonuses_enabled";
inline constexpr char kInappMulx2BonusesEnabled[] = "inapp_mulx2_bonuses_enabled";
inline constexpr char kMessageboxInappBonusShow[] = "messagebox_inapp_bonus_show";
inline constexpr char kManaUnlimitedEnable[] = "mana_unlimited_enable";
inline constexpr char kManaUnlimitedPurchased[] = "mana_unlimited_purchased";
// Contains "inapp" but does not begin with it, so it stays outside the kInappPrefix family. The
// same holds for "last_inapp_time" and "steam_inapp_enable".
inline constexpr char kAdInappBought[] = "ad_inapp_bought";
inline constexpr char kSocialNetManaDepletedThreshold[] = "social_net_mana_depleted_threshold";
inline constexpr char kSocialNetStarterKitTimeout[] = "social_net_starter_kit_timeout";
inline constexpr char kSocialNetStarterKitBought[] = "social_net_starter_kit_bought";
inline constexpr char kSocialNetAdditionalCommodity[] = "social_net_additional_commodity";
inline constexpr char kShopTapjoyButton[] = "shop_tapjoy_button";
inline constexpr char kSteamInappEnable[] = "steam_inapp_enable";
inline constexpr char kSteamPrices[] = "steam_prices";  // JSON price list of the store edition; no default
// The capital W counts, because keys compare case-sensitive: "windowed" would be another entry and
// would not pick up the mirrored value.
inline constexpr char kWindowed[] = "Windowed";         // mirrors the window-settings store's value
inline constexpr char kAutoActionEnable[] = "auto_action_enable";
inline constexpr char kAutoActionBonusPercent[] = "auto_action_bonus_percent";
inline constexpr char kAutoActionTimeout[] = "auto_action_timeout";
// The settings of the automatic offers begin "auto_offers_" with an s; the trigger names at the
// end of the file begin "auto_offer_" without it. The first are keys of the store, the second are
// names of triggers.
inline constexpr char kAutoOffersEnabled[] = "auto_offers_enabled";
// The middle word is "minPrior" in mixed case, which the constant's name hides. Written as
// "min_prior" the lookup would miss the stored value.
inline constexpr char kAutoOffersMinPriorEnabled[] = "auto_offers_minPrior_enabled";
inline constexpr char kAutoShopDiscountBonusesEnabled[] = "auto_shop_discount_bonuses_enabled";
inline constexpr char kTimeActionDelay[] = "time_action_delay";
inline constexpr char kSocialNetActionEndsAtTime[] = "social_net_action_ends_at_time";

// Shop bonuses

// Bonus packs
inline constexpr char kBonusPack1[] = "bonus_pack_1";

// Chest
inline constexpr char kChestEnable[] = "chest_enable";
// Easy to confuse with kChestLastTimerStarted two lines below. Both are plain character arrays, so
// the compiler accepts either one in any call and a mix-up shows only as a wrong value at run
// time.
inline constexpr char kChestLastTimeShown[] = "chest_last_time_shown";
inline constexpr char kChestShownTimeInterval[] = "chest_shown_time_interval";
inline constexpr char kChestLastTimerStarted[] = "chest_last_timer_started";
inline constexpr char kChestTimerDuration[] = "chest_timer_duration";
inline constexpr char kChestFirstTimeOpen[] = "chest_first_time_open";
inline constexpr char kChestFirstTimeBonus[] = "chest_first_time_bonus";
inline constexpr char kChestBonuses[] = "chest_bonuses";

// Fortune wheel
inline constexpr char kFortuneEnabled[] = "fortune_enabled";
inline constexpr char kFortuneSpinPrice[] = "fortune_spin_price";
inline constexpr char kFortuneSpinSize[] = "fortune_spin_size";
inline constexpr char kFortuneFreeSpinCooldown[] = "fortune_free_spin_cooldown";
inline constexpr char kFortuneLastFreeSpinTime[] = "fortune_last_free_spin_time";
inline constexpr char kFortuneJackpotStars[] = "fortune_jackpot_stars";
inline constexpr char kFortuneSpinCount[] = "fortune_spin_count";
inline constexpr char kFortuneSaveCounter[] = "fortune_save_counter";
inline constexpr char kFortuneWheelSlots[] = "fortune_wheel_slots";

// Daily bonus and social bonuses
inline constexpr char kSocialNetDbEnabled[] = "social_net_db_enabled";
inline constexpr char kSocialNetDailyBonusRequirement[] = "social_net_daily_bonus_requirement";
inline constexpr char kSocialNetRewardManaTotal[] = "social_net_reward_mana_total";
inline constexpr char kSocialNetRewardManaTemp[] = "social_net_reward_mana_temp";
inline constexpr char kSocialNetMessageboxGameProgressThreshold[] = "social_net_messagebox_game_progress_threshold";
inline constexpr char kSocialNetMessageboxGameProgressNextShow[] = "social_net_messagebox_game_progress_next_show";
inline constexpr char kFacebookLoginEnable[] = "facebook_login_enable";
// The Google Plus switch carries "social_net_" while the Facebook switch above does not, and the
// two logout times at the end of this group differ in the same way. Code that handles both
// networks needs the full constant for each instead of one pattern with the network's name put in.
inline constexpr char kSocialNetGooglePlusLoginEnable[] = "social_net_google_plus_login_enable";
inline constexpr char kSocialNetConfigHidden[] = "social_net_config_hidden";
inline constexpr char kSocialNetConfigInviteVisible[] = "social_net_config_invite_visible";
inline constexpr char kSocialNetFbIdDone[] = "social_net_fb_id_done";
inline constexpr char kOfferSubscribe[] = "offer_subscribe";
inline constexpr char kOfferSubscribeEmail[] = "offer_subscribe_email";
// The "db_" keys are five here, but the switch "social_net_db_enabled" at the head of the group
// has a different start. A reset that goes by the prefix "db_" leaves that switch untouched.
inline constexpr char kDbCurrentDay[] = "db_current_day";
inline constexpr char kDbFirst[] = "db_first";
inline constexpr char kDbNext[] = "db_next";
inline constexpr char kDbLastReaction[] = "db_last_reaction";
inline constexpr char kDbLastElementOpen[] = "db_last_element_open";
inline constexpr char kFacebookLastLogout[] = "facebook_last_logout";
inline constexpr char kSocialNetGooglePlusLogoutTime[] = "social_net_google_plus_logout_time";

// Social networks and cloud saves
inline constexpr char kSocialNetFaceBookToken[] = "social_net_FaceBookToken";
// Written with a small m, unlike the capital T in "social_net_FaceBookToken". The constant's name
// keeps the same case, so it can be trusted as a guide here.
inline constexpr char kSocialNetFaceBookmail[] = "social_net_FaceBookmail";
inline constexpr char kSocialNetTwitterToken[] = "social_net_TwitterToken";
inline constexpr char kSocialNetTwitterSecret[] = "social_net_TwitterSecret";
inline constexpr char kSocialNetTwitterUser[] = "social_net_TwitterUser";
inline constexpr char kSocialNetTwitterUserName[] = "social_net_TwitterUserName";
inline constexpr char kSocialNetTwitterVerifier[] = "social_net_TwitterVerifier";
inline constexpr char kSocialNetGooglePlusUser[] = "social_net_google_plus_user";
inline constexpr char kSocialNetFacebookAccount[] = "social_net_facebook_account";
inline constexpr char kSocialNetTwitterAccount[] = "social_net_twitter_account";
// One word, "googleplus", against "google_plus" in the user key above and in the login and logout
// keys.
inline constexpr char kSocialNetGoogleplusAccount[] = "social_net_googleplus_account";
inline constexpr char kSocialNetFacebookAccountId[] = "social_net_facebook_account_id";
// The Facebook application's secret; empty: the code exchange goes without it (PKCE alone) and
// tokens are not extended.
inline constexpr char kSocialNetFacebookClientSecret[] = "social_net_facebook_client_secret";
inline constexpr char kSocialNetFacebookDialogUrl[] = "social_net_facebook_dialog_url";
inline constexpr char kSocialNetFacebookGraphUrl[] = "social_net_facebook_graph_url";  // ends in "/"
// In OAuth the code exchange has to repeat the redirect address that the login request carried, or
// the server refuses the code. Reading both from this one key keeps them equal; changing the value
// between the two steps would break a login in progress.
inline constexpr char kSocialNetFacebookRedirectUrl[] = "social_net_facebook_redirect_url";
// Seconds a login page may take to load before the login fails (bounded to 5..600; 0: 60).
inline constexpr char kSocialNetLoginPageTimeout[] = "social_net_login_page_timeout";
inline constexpr char kSocialNetCloudEnabled[] = "social_net_cloud_enabled";
// Forms the first part of the table service's host name, with the text under
// kSocialNetCloudHostSuffix following it. The two values have to fit together, so check any
// separator at the join when changing either one.
inline constexpr char kSocialNetCloudAccount[] = "social_net_cloud_account";
// Ends the table service's host after the account ("" while no service is set up: no request).
inline constexpr char kSocialNetCloudHostSuffix[] = "social_net_cloud_host_suffix";
inline constexpr char kSocialNetCloudBlink[] = "social_net_cloud_blink";
inline constexpr char kSocialNetSteamCloudEnabled[] = "social_net_steam_cloud_enabled";
inline constexpr char kConfigCloudSaveCheckTimeout[] = "config_cloud_save_check_timeout";
inline constexpr char kConfigCloudSaveLastChecked[] = "config_cloud_save_last_checked";
inline constexpr char kSocialNetFaceBookUser[] = "social_net_FaceBookUser";
inline constexpr char kSocialNetPushToken[] = "social_net_PushToken";

// Advertising
inline constexpr char kAdEnabled[] = "ad_enabled";
inline constexpr char kAdUserEnabled[] = "ad_user_enabled";
inline constexpr char kAdButtonEnabled[] = "ad_button_enabled";
inline constexpr char kAdForced[] = "ad_forced";
inline constexpr char kAdBannersTags[] = "ad_banners_tags";
inline constexpr char kBannerNetworksList[] = "banner_networks_list";
inline constexpr char kNeededAds[] = "needed_ads";
inline constexpr char kChanceMultiplier[] = "chance_multiplier";
inline constexpr char kCountOpenElementForOpenAd[] = "count_open_element_for_open_ad";
inline constexpr char kCountFromEventAdManaCost[] = "count_from_event_ad_mana_cost";
inline constexpr char kChartboostAdScore[] = "chartboost_ad_score";
inline constexpr char kFlurryAdScore[] = "flurry_ad_score";
inline constexpr char kSocialNetLastAdShow[] = "social_net_last_ad_show";
// The key above with "_timeout" added: one entry for the show and one for the timeout. A prefix
// search for the shorter text returns both.
inline constexpr char kSocialNetLastAdShowTimeout[] = "social_net_last_ad_show_timeout";
// Its constant differs from kSocialNetAdvertisersWeight further down by a single letter, Ner
// against Net. Either one compiles in place of the other, so check the letter whenever one of them
// is used or moved.
inline constexpr char kSocialNerAdvertisersWeight[] = "social_ner_advertisers_weight";
inline constexpr char kSocialNetAdvertisersTimesTimeout[] = "social_net_advertisers_times_timeout";
inline constexpr char kSponsorpayBrandengage[] = "sponsorpay_brandengage";
// Four networks have a click reward key. Vungle, AdColony and PlayHaven also have a key with the
// bare network name further down; Applifier has only its reward here, so code that pairs the two
// lists has to allow for that.
inline constexpr char kSocialNetAdVungleClickReward[] = "social_net_ad_vungle_click_reward";
inline constexpr char kSocialNetAdAdcolonyClickReward[] = "social_net_ad_adcolony_click_reward";
inline constexpr char kSocialNetAdPlayhavenClickReward[] = "social_net_ad_playhaven_click_reward";
inline constexpr char kSocialNetAdApplifierClickReward[] = "social_net_ad_applifier_click_reward";
inline constexpr char kSocialNetAdMediabrixElementFrequency[] = "social_net_ad_mediabrix_element_frequency";
inline constexpr char kSocialNetAdMediabrixReward[] = "social_net_ad_mediabrix_reward";
inline constexpr char kSocialNetAdMediabrixEnabled[] = "social_net_ad_mediabrix_enabled";
inline constexpr char kSocialNetAdMediabrixRescueTimer[] = "social_net_ad_mediabrix_rescue_timer";
// "interstitial" stands where the neighbouring keys have a network's name. Code that cuts the word
// after "social_net_ad_" out of a key would take it for a network.
inline constexpr char kSocialNetAdInterstitialOnTheScreen[] = "social_net_ad_interstitial_on_the_screen";
inline constexpr char kSocialNetAdInterstitialReactionCount[] = "social_net_ad_interstitial_reaction_count";
inline constexpr char kVoiceNoCount[] = "voice_no_count";
inline constexpr char kChanceOffers[] = "chance_offers";
inline constexpr char kSocialNetAdvertisersWeight[] = "social_net_advertisers_weight";
// From here to kSocialNetAdMediabrix the key is "social_net_ad_" plus the network's name in small
// letters. The last underscore matters in a search: without it, "social_net_ad" would also match
// "social_net_additional_commodity" and "social_net_advertisers_weight".
inline constexpr char kSocialNetAdTapjoy[] = "social_net_ad_tapjoy";
inline constexpr char kSocialNetAdVungle[] = "social_net_ad_vungle";
inline constexpr char kSocialNetAdAarki[] = "social_net_ad_aarki";
inline constexpr char kSocialNetAdSponsorpay[] = "social_net_ad_sponsorpay";
inline constexpr char kSocialNetAdAdcolony[] = "social_net_ad_adcolony";
inline constexpr char kSocialNetAdBurstly[] = "social_net_ad_burstly";
inline constexpr char kSocialNetAdFlurry[] = "social_net_ad_flurry";
inline constexpr char kSocialNetAdPlayhaven[] = "social_net_ad_playhaven";
inline constexpr char kSocialNetAdSuperrewards[] = "social_net_ad_superrewards";
inline constexpr char kSocialNetAdNativex[] = "social_net_ad_nativex";
inline constexpr char kSocialNetAdTrialpay[] = "social_net_ad_trialpay";
inline constexpr char kSocialNetAdAppsponsor[] = "social_net_ad_appsponsor";
inline constexpr char kSocialNetAdMediabrix[] = "social_net_ad_mediabrix";
// Breaks the pattern of the lines above: the text is "social_net_iad", not "social_net_ad_iad". It
// needs its own constant wherever the other names are put together from the prefix.
inline constexpr char kSocialNetIad[] = "social_net_iad";

// Promotion and cross-promotion
inline constexpr char kEnablePromo[] = "enable_promo";
inline constexpr char kNameLastShowPromoAfterReaction[] = "name_last_show_promo_after_reaction";
// Shortened to "count_el_" here and written out as "count_element_" in the next key. The two are
// separate entries, one for the last showing and one for the count to reach.
inline constexpr char kCountElLastShowPromoAfterReaction[] = "count_el_last_show_promo_after_reaction";
inline constexpr char kCountElementToShowPromoAfterReaction[] = "count_element_to_show_promo_after_reaction";
// The name reads Promo20, but the key has "promo_2_0" with an underscore between the digits.
// Turning the constant's name back into a key by rule would give the wrong text.
inline constexpr char kPromo20ReactionShowElement[] = "promo_2_0_reaction_show_element";
inline constexpr char kPromo20ReactionShowElementCurrent[] = "promo_2_0_reaction_show_element_current";
inline constexpr char kPromoUniverseButtonTimeout[] = "promo_universe_button_timeout";
inline constexpr char kPromoUniverseTimeout[] = "promo_universe_timeout";
inline constexpr char kPromoUniverseShowtime[] = "promo_universe_showtime";
inline constexpr char kSocialNetShowSelfPromo[] = "social_net_show_self_promo";
inline constexpr char kSocialNetShowZibbleUniverse[] = "social_net_show_zibble_universe";
inline constexpr char kSocialNetUniverseShowWith[] = "social_net_universe_show_with";
inline constexpr char kSocialNetShowUpdatesButton[] = "social_net_show_updates_button";
// The word "internal" comes first, so a search for "cross_promo_" finds the other cross-promotion
// keys but not this one.
inline constexpr char kInternalCrossPromo[] = "internal_cross_promo";
inline constexpr char kCrossPromoShowAnyway[] = "cross_promo_show_anyway";
inline constexpr char kCrossPromoHideForRegions[] = "cross_promo_hide_for_regions";
inline constexpr char kCrossPromoGameProbabilitiesByRegions[] = "cross_promo_game_probabilities_by_regions";
inline constexpr char kQuestPromoLastShow[] = "quest_promo_last_show";
inline constexpr char kConfigRemoteNotificationState[] = "config_remote_notification_state";
inline constexpr char kProcessedRemoteNotifications[] = "processed_remote_notifications";
inline constexpr char kPromoGameAfterReactionProbabilities[] = "promo_game_after_reaction_probabilities";
// The whole of this text also begins "cross_promo_game_probabilities_by_regions" above. Use exact
// lookups for the pair: a prefix match on this key would bring in the table by regions as well.
inline constexpr char kCrossPromoGameProbabilities[] = "cross_promo_game_probabilities";

// Unlock thresholds
inline constexpr char kSteamDisableRepetitionEnableAfter[] = "steam_disable_repetition_enable_after";
inline constexpr char kSteamShowFinalEnableAfter[] = "steam_show_final_enable_after";
inline constexpr char kSteamDottedEnableAfter[] = "steam_dotted_enable_after";

// Further keys
inline constexpr char kPlanetMissionTime[] = "planet_mission_time";
// "miss" is short for nothing the store knows about: "planet_miss_timer_enable" and
// "planet_mission_time" are simply two texts, and a prefix search for "planet_mission" finds only
// the second.
inline constexpr char kPlanetMissTimerEnable[] = "planet_miss_timer_enable";
inline constexpr char kPlanetMinDepth[] = "planet_min_depth";
// The two ends of the depth range are separate entries, and nothing in this list ties them
// together. When one is changed, look at the other, so that the smallest depth does not end up
// above the largest. The same goes for the two meeting delays below.
inline constexpr char kPlanetMaxDepth[] = "planet_max_depth";
inline constexpr char kTimeLevelChangeDelay[] = "time_level_change_delay";
inline constexpr char kTimeLevelChangeDuration[] = "time_level_change_duration";
inline constexpr char kRpgBoostRechargeTime[] = "rpg_boost_recharge_time";
inline constexpr char kRpgHealthRechargeTime[] = "rpg_health_recharge_time";
inline constexpr char kPriceBossAttack[] = "price_boss_attack";
inline constexpr char kHogWinRewardFactor[] = "hog_win_reward_factor";
inline constexpr char kCurrentDemon[] = "current_demon";
inline constexpr char kLastMinicvestVisible[] = "last_minicvest_visible";
inline constexpr char kQuestRewardCoefficient[] = "quest_reward_coefficient";
inline constexpr char kSocialNetMeetingGenMinDelay[] = "social_net_meeting_gen_min_delay";
inline constexpr char kSocialNetMeetingGenMaxDelay[] = "social_net_meeting_gen_max_delay";
inline constexpr char kCompleteMissionCount[] = "complete_mission_count";
// Mixed case again, as with "canFeedback": the key is "missionRewardTokens", not
// "mission_reward_tokens".
inline constexpr char kMissionRewardTokens[] = "missionRewardTokens";

// The key under which Config::getDecrypted finds its AES-128 key; its default is the key that the
// stored encrypted values were made with.
inline constexpr char kConfigDecryptionKey[] = "config_decryption_key";

// The maker's request API (online/net/Networking.h): the address of the script that serves
// start_game, set_token, reward and statistics; the one that serves get_config; and the 16
// characters mixed into every request signature (never sent, never logged). No server is
// configured by default: the game then makes no request (one log line says so) until the player
// sets the addresses in the settings file.
inline constexpr char kNetworkingStatisticsServer[] = "networking_statistics_server";
inline constexpr char kNetworkingConfigServer[] = "networking_config_server";
// Names the setting that holds the signature characters; it is not those characters. The value
// used when nothing else is set stands in the constant with the same name plus Default.
inline constexpr char kNetworkingSignatureKey[] = "networking_signature_key";
// The constants ending in Default hold values, not keys. Both kinds have the same type, so passing
// one of these as a key compiles and then looks up a name that no setting has.
inline constexpr char kNetworkingStatisticsServerDefault[] = "";
inline constexpr char kNetworkingConfigServerDefault[] = "";
// Sixteen characters, so the array takes 17 bytes with its closing zero. Code that needs the
// length has to use strlen or subtract one from sizeof; otherwise the zero byte goes into the
// signature and changes it.
inline constexpr char kNetworkingSignatureKeyDefault[] = "q3ZsV8kL1nWb6tRx";

// The maker's promotion service (promo/PromoManager.h): its base address, the "/api/" endpoint.
// None by default: no promotion request is made (one log line says so).
inline constexpr char kPromoServiceAddress[] = "promo_service_address";
inline constexpr char kPromoServiceAddressDefault[] = "";

// Prefixes of keys that are read as a family.
inline constexpr char kShopBonusPrefix[] = "shop_bonus_";             // Config::shopBonusKeys
// Ends in "sas_" so that it selects only this family. "social_net_cloud_enabled" and
// "social_net_cloud_account" share its first 17 characters, "social_net_cloud_", and would be
// caught by a shorter prefix.
inline constexpr char kSocialNetCloudSasPrefix[] = "social_net_cloud_sas_";  // + game id + table name
// Has no closing underscore, unlike the other three prefixes, so it matches any key that starts
// with these five letters, whatever follows them.
inline constexpr char kInappPrefix[] = "inapp";                       // in-app product descriptions
// With "1" appended it gives "bonus_pack_1", the text of kBonusPack1. The underscore is already in
// the prefix, so the number follows directly.
inline constexpr char kBonusPackPrefix[] = "bonus_pack_";             // bonus packs of the shop

}  // namespace cfg

// Other names shared by the same users.

// Name endings of further quote and message files of a language folder, besides "quotes.txt"
// and "messages.txt"; a file name must be longer than the ending.
inline constexpr char kQuotesFileEnding[] = "_quotes.txt";
// With its underscore the ending has 13 characters. "event_messages.txt" has 18 and qualifies;
// "messages.txt" has 12 and cannot match, so the main file is not taken a second time; a file
// named just "_messages.txt" is not longer than the ending and is left out.
inline constexpr char kMessagesFileEnding[] = "_messages.txt";
// The layout name that layout switches take as "go back to the previous layout".
inline constexpr char kCwcBack[] = "CWC_BACK";

// Trigger names of the automatic offers.
inline constexpr char kAutoOfferGt32Elements[] = "auto_offer_gt_32_elements";
// The numbers in the trigger names are part of the text. Editing the 50 here only renames the
// trigger, and whatever refers to it by the present text would no longer match.
inline constexpr char kAutoOfferGt50Elements[] = "auto_offer_gt_50_elements";
inline constexpr char kAutoOfferCreateIArtifact[] = "auto_offer_create_i_artifact";
// Differs from the trigger above only by "gt_" in the middle, and neither text is a prefix of the
// other.
inline constexpr char kAutoOfferCreateGtIArtifact[] = "auto_offer_create_gt_i_artifact";
inline constexpr char kAutoOfferLt100Mp[] = "auto_offer_lt_100_mp";
// The numbered variants of this trigger run from 3 to 6, and the plain "auto_offer_lt_100_mp"
// comes before them. There is no name ending in 1 or 2, so a loop that appends a counter has to
// start at 3 and treat the plain one separately.
inline constexpr char kAutoOfferLt100Mp3[] = "auto_offer_lt_100_mp3";
inline constexpr char kAutoOfferLt100Mp4[] = "auto_offer_lt_100_mp4";
inline constexpr char kAutoOfferLt100Mp5[] = "auto_offer_lt_100_mp5";
inline constexpr char kAutoOfferLt100Mp6[] = "auto_offer_lt_100_mp6";
inline constexpr char kAutoOfferGt2500Mp[] = "auto_offer_gt_2500_mp";
inline constexpr char kAutoOfferQuestCompleted[] = "auto_offer_quest_completed";
inline constexpr char kAutoOfferEpisodeUnlock[] = "auto_offer_episode_unlock";
