/*
 * Supplies the texts that senders and listeners use as event names, so that both ends take the
 * spelling from one definition. A misspelled constant fails to compile, whereas a misspelled
 * literal would just find no listeners. The arrays are inline, so all source files that include
 * them share one object each, but the bus matches by characters and not by address. Parameters
 * travel as untyped integers, and the compiler cannot check a listener's cast against the table
 * below.
 */
#pragma once
// Names of the events on the bus (core/Event.h), shared by senders and listeners.
// Each constant is named k followed by its text in CamelCase: "event_element_opened" is
// kEventElementOpened, "e_group_opened" is kEGroupOpened. Compared exactly, case-sensitive.
//
// Parameters of the events the game model and the core send (param1, param2):
//   event_element_opened           the Game, its Game::ElementInfo
//   e_group_opened                 the Game, the group's entry in the game's group table
//   event_element_reaction         the Game, the Game::ReactionInfo of the reaction made
//   event_element_reaction_failed  the sender's value, the JsonDocument of a KEvent
//   event_element_absolutely_new_discovered
//                                  the OpenedElementsManager, a uint32_t* count (at least 1)
//   e_game_unlocked                the Game, 0
//   event_game_reset               the Game, the Game
//   event_check_achievement        the Game, 0 (other senders give their own)
//   event_game_complete            the Game, the Game
//   pentagram_power_changed        0, 0 (from Pentagram::setPower)
//   event_hint_use                 the GameFlow, the Commodity of the hint used
//   event_teaser_shown             0, 0
//   promote_game                   the GameFlow, a C text: the command's first parameter
//   event_common_send_stat_cstring a C text: the statistics event's name, a C text: its value
//   event_layout_did_change        the Application, the layout now shown
//   event_maingamemenu_willappear  the menu, a C text: the name of its selected game
//   e_start_mini_games, e_finish_mini_games
//                                  the mini-game, the JsonDocument of a KEvent

// Application, screens and input
inline constexpr char kEventApplicationLaunch[] = "event_application_launch";
inline constexpr char kEventApplicationReturn[] = "event_application_return";
inline constexpr char kEventApplicationClose[] = "event_application_close";
// Close and exit are separate keys in the bus's map, each with its own list. A listener that must
// react to both needs one addListener call for each.
inline constexpr char kEventApplicationExit[] = "event_application_exit";
inline constexpr char kEventApplicationProgressLoading[] = "event_application_progress_loading";
// Some texts begin with "e_" and others with "event_". The bus gives the prefix no meaning, so
// "e_begin_loading" and "event_begin_loading" would be two unrelated names.
inline constexpr char kEBeginLoading[] = "e_begin_loading";
inline constexpr char kEventScreenResized[] = "event_screen_resized";
// Here the word "event" ends the text, so a test for an "event_" prefix would not recognise this
// pair. The two names differ only in "changing" and "changed".
inline constexpr char kSystemAspectChangingEvent[] = "system_aspect_changing_event";
inline constexpr char kSystemAspectChangedEvent[] = "system_aspect_changed_event";
inline constexpr char kEventFullscreenChanged[] = "event_fullscreen_changed";
inline constexpr char kEventChangeLanguage[] = "event_change_language";
inline constexpr char kEventConfigFileUpdate[] = "event_config_file_update";
// Sending is synchronous: what the listeners do for this name is finished before the sender's next
// statement. A listener that returns true also hides the event from those subscribed after it.
inline constexpr char kEventLayoutWillChange[] = "event_layout_will_change";
// Both parameters are pointers, of different types. eventParamAs reinterprets the integer without
// a check, so a listener that swaps the two still compiles and then reads the wrong object.
inline constexpr char kEventLayoutDidChange[] = "event_layout_did_change";
inline constexpr char kEUserInteraction[] = "e_user_interaction";
inline constexpr char kEventWidgetDidChange[] = "event_widget_did_change";
inline constexpr char kEventRadioButtonChange[] = "event_radio_button_change";
inline constexpr char kEventScrollviewContentChanged[] = "event_scrollview_content_changed";
// Reaches whichever listeners subscribed to the name. DialogDelegate::dialogDidShow is a separate
// path, a virtual call on the delegate a box was given, and subscribing here does not replace it.
inline constexpr char kEDialogShow[] = "e_dialog_show";
inline constexpr char kEDialogHide[] = "e_dialog_hide";
inline constexpr char kButtonHovered[] = "button_hovered";
inline constexpr char kEChangeActiveUser[] = "e_change_active_user";
inline constexpr char kEventVideoPlaybackStarted[] = "event_video_playback_started";
inline constexpr char kEventVideoPlaybackClosed[] = "event_video_playback_closed";
inline constexpr char kEventVideoPlaybackEnded[] = "event_video_playback_ended";

// Game model and main game screens
inline constexpr char kEventElementSelected[] = "event_element_selected";
// Although event_element_reaction_failed starts with this whole text, lookup compares complete
// names. A listener of this one is not called for failed reactions.
inline constexpr char kEventElementReaction[] = "event_element_reaction";
// The type behind param1 depends on the sender, so a listener must not cast it on the strength of
// the name alone; param2 is the one with a fixed type.
inline constexpr char kEventElementReactionFailed[] = "event_element_reaction_failed";
inline constexpr char kEventElementOpened[] = "event_element_opened";
inline constexpr char kEGroupOpened[] = "e_group_opened";
inline constexpr char kEventElementDiscovered[] = "event_element_discovered";
// param2 is the address of the count, not the count: for 3 new elements it holds a pointer to a 3,
// read as *eventParamAs<std::uint32_t>(event->param2). Read it inside onEvent, because the sender
// need not keep the number alive after the send.
inline constexpr char kEventElementAbsolutelyNewDiscovered[] = "event_element_absolutely_new_discovered";
inline constexpr char kEventElementDrag[] = "event_element_drag";
inline constexpr char kEventElementDown[] = "event_element_down";
inline constexpr char kEventElementUp[] = "event_element_up";
// A separate name from event_element_slot_dragged below; sending either one leaves the other's
// listeners uncalled.
inline constexpr char kEventElementSlot[] = "event_element_slot";
inline constexpr char kEventElementSlotDragged[] = "event_element_slot_dragged";
inline constexpr char kEventGroupLayoutChanged[] = "event_group_layout_changed";
inline constexpr char kEventUpdateButtons[] = "event_update_buttons";
inline constexpr char kEventUpdateStatusbar[] = "event_update_statusbar";
inline constexpr char kEventStatusbarItemFlash[] = "event_statusbar_item_flash";
inline constexpr char kEventInReactionResult[] = "event_in_reaction_result";
inline constexpr char kEventReturnToGameFromReaction[] = "event_return_to_game_from_reaction";
inline constexpr char kEventGameComplete[] = "event_game_complete";
// param2 repeats the Game here, as it does in event_game_complete. A handler shared with
// e_game_unlocked must not rely on that: there param2 is 0, which eventParamAs turns into a null
// pointer.
inline constexpr char kEventGameReset[] = "event_game_reset";
inline constexpr char kEGameUnlocked[] = "e_game_unlocked";
inline constexpr char kEGameUnlockedForMana[] = "e_game_unlocked_for_mana";
// param1 is a Game only when the game model sends this. Before casting it, a listener has to know
// which sender it is dealing with.
inline constexpr char kEventCheckAchievement[] = "event_check_achievement";
inline constexpr char kEventStepNextEpisode[] = "event_step_next_episode";
inline constexpr char kEventPlayEpisode[] = "event_play_episode";
inline constexpr char kEventMaingamemenuWillappear[] = "event_maingamemenu_willappear";
inline constexpr char kEventMainMenuDidappear[] = "event_main_menu_didappear";
inline constexpr char kEventPlayMenuLeftPageLoaded[] = "event_play_menu_left_page_loaded";
inline constexpr char kEventPlayClick[] = "event_play_click";
// The digit is a word of its own in the text, with an underscore on both sides, which the
// constant's name does not show.
inline constexpr char kEventEpisode1Click[] = "event_episode_1_click";
inline constexpr char kEventPlayInPlanet[] = "event_play_in_planet";
inline constexpr char kEventQuestOpen[] = "event_quest_open";
inline constexpr char kEventPuzzleOpen[] = "event_puzzle_open";
inline constexpr char kEventPuzzleUndoUse[] = "event_puzzle_undo_use";
inline constexpr char kEventEncyclopediaOpen[] = "event_encyclopedia_open";
inline constexpr char kEventTeaserShown[] = "event_teaser_shown";
inline constexpr char kEventTeaserSkip[] = "event_teaser_skip";
inline constexpr char kEventTeaserWatchTime[] = "event_teaser_watch_time";
// param2 points to characters that the sender keeps valid just until its send returns. A listener
// that needs the text later must copy it, for instance into a std::string, rather than store the
// pointer.
inline constexpr char kPromoteGame[] = "promote_game";
// The Game comes second here, whereas event_element_opened and event_game_reset carry it in
// param1. A handler that serves several of these names must branch on event->name before it casts.
inline constexpr char kGameStatusChange[] = "game_status_change";  // the GameFlow, the Game
inline constexpr char kEChangeFlagNew[] = "e_change_flag_new";      // the GameFlow, 0
inline constexpr char kEventTutorialComplete[] = "event_tutorial_complete";
// Says that the power changed but not to what: both parameters are 0, so a listener that displays
// the power has to get the value elsewhere.
inline constexpr char kPentagramPowerChanged[] = "pentagram_power_changed";
// The suffix makes this a different key. Listeners of pentagram_power_changed do not receive it,
// nor the other way round.
inline constexpr char kPentagramPowerChangedD[] = "pentagram_power_changed_d";
inline constexpr char kEStartMiniGames[] = "e_start_mini_games";
// The JsonDocument in param2 stays the sender's. Take the values out during onEvent, and neither
// free the document nor keep its address.
inline constexpr char kEFinishMiniGames[] = "e_finish_mini_games";
inline constexpr char kEventGamecenterReportScore[] = "event_gamecenter_report_score";

// Hints, artifacts and achievements
inline constexpr char kEventOpenHintDialog[] = "event_open_hint_dialog";
inline constexpr char kEventKillHintDialog[] = "event_kill_hint_dialog";
// Both parameters are addresses of live objects, GameFlow first. The bus does not copy the
// Commodity, so a listener that defers its work should note down what it needs from it.
inline constexpr char kEventHintUse[] = "event_hint_use";
inline constexpr char kEventAdHintClicked[] = "event_ad_hint_clicked";
inline constexpr char kEventAdHintReturn[] = "event_ad_hint_return";
inline constexpr char kEventArtifactListOpen[] = "event_artifact_list_open";
inline constexpr char kEventArtifactAddHint[] = "event_artifact_add_hint";
inline constexpr char kEventArtifactCreation[] = "event_artifact_creation";
inline constexpr char kEventArtifactCreationAttempt[] = "event_artifact_creation_attempt";
inline constexpr char kEventArtifactAttemptChange[] = "event_artifact_attempt_change";
inline constexpr char kEventArtifactUseHint[] = "event_artifact_use_hint";
inline constexpr char kEventArtifactNeedBuyHint[] = "event_artifact_need_buy_hint";
// The short forms "art" and "dlg" belong to the text; a name with the words written out would be
// another key.
inline constexpr char kEArtShowShareDlg[] = "e_art_show_share_dlg";
inline constexpr char kEventAchievement[] = "event_achievement";
// Has its own subscriptions, apart from event_achievement, although that text is its beginning.
inline constexpr char kEventAchievementAnimationEnd[] = "event_achievement_animation_end";
inline constexpr char kEventGamecenterConnect[] = "event_gamecenter_connect";
inline constexpr char kEventGamecenterOpen[] = "event_gamecenter_open";

// Shop, purchases and currency
inline constexpr char kEventShopOpen[] = "event_shop_open";
inline constexpr char kEventShopItemClick[] = "event_shop_item_click";
inline constexpr char kEventShopItemBuy[] = "event_shop_item_buy";
inline constexpr char kEventShopItemBuyStatistic[] = "event_shop_item_buy_statistic";
inline constexpr char kEventShopItemSold[] = "event_shop_item_sold";
inline constexpr char kEventShopItemAnim[] = "event_shop_item_anim";
inline constexpr char kEventShopBonusUpdateButtons[] = "event_shop_bonus_update_buttons";
// The first part has no underscores, so the constant capitalises it as one word. Written by hand
// it needs a double "s" and a triple "l".
inline constexpr char kBonusscrolllistEmpty[] = "bonusscrolllist_empty";
inline constexpr char kEventInappClick[] = "event_inapp_click";
inline constexpr char kEventInappBuy[] = "event_inapp_buy";
inline constexpr char kEventInappBought[] = "event_inapp_bought";
inline constexpr char kEventInappError[] = "event_inapp_error";
inline constexpr char kEventInappGiven[] = "event_inapp_given";
// The bank's tiles refresh: offers or bonuses changed (the sender, 0).
inline constexpr char kEventUpdateInappWidget[] = "e_update_inapp_widget";
// A tile shows the bonus of its product: "event_action_bonus_" + product id (0, 0).
inline constexpr char kEventActionBonusPrefix[] = "event_action_bonus_";
// A complete name again, unlike the prefix above, which must be joined with an id before use. For
// a product "x1" the listener subscribes to "event_action_bonus_x1"; one subscribed to the bare
// prefix would not be called, as the bus has no pattern matching.
inline constexpr char kEventInappOfferClick[] = "event_inapp_offer_click";
inline constexpr char kEventInappConfigChange[] = "event_inapp_config_change";
inline constexpr char kEventBankOpen[] = "event_bank_open";
// The letters "cgf" stand in this order in the text as well, and a literal with any other order
// would not match.
inline constexpr char kCommodityCgfChanged[] = "commodity_cgf_changed";
// This and the next two names carry neither "event_" nor "e_", so code that sorts names by prefix
// must list them separately.
inline constexpr char kBlinkMana[] = "blink_mana";
inline constexpr char kManaSubtracted[] = "mana_subtracted";
inline constexpr char kUpdateManaWidget[] = "update_mana_widget";
inline constexpr char kEventManaRewardReceived[] = "event_mana_reward_received";
inline constexpr char kEventManaBonusReceived[] = "event_mana_bonus_received";
inline constexpr char kEventManaDepleted[] = "event_mana_depleted";
inline constexpr char kEventMessageboxPentagramOpen[] = "event_messagebox_pentagram_open";
inline constexpr char kEventDailyBonusReceive[] = "event_daily_bonus_receive";
inline constexpr char kEventForceCheckBonus[] = "event_force_check_bonus";
inline constexpr char kEventFortuneSpin[] = "event_fortune_spin";
inline constexpr char kEventFortuneAction[] = "event_fortune_action";
inline constexpr char kEventAdChestClicked[] = "event_ad_chest_clicked";
inline constexpr char kEventAdChestResultOk[] = "event_ad_chest_result_ok";
inline constexpr char kEventAdChestResultFail[] = "event_ad_chest_result_fail";
// This text and the next are in capitals, though their constants look like the others. The
// comparison is case-sensitive, so "event_ad_presence_request" would find none of their listeners.
inline constexpr char kEventAdPresenceRequest[] = "EVENT_AD_PRESENCE_REQUEST";
inline constexpr char kEventAdPresenceResponse[] = "EVENT_AD_PRESENCE_RESPONSE";
inline constexpr char kEventAdGlowClicked[] = "event_ad_glow_clicked";
inline constexpr char kEventAdGlowReturn[] = "event_ad_glow_return";
inline constexpr char kChestShow[] = "chest_show";
inline constexpr char kChestHide[] = "chest_hide";
inline constexpr char kESmChangedMoney[] = "e_sm_changed_money";
inline constexpr char kQuestUnlock[] = "quest_unlock";
inline constexpr char kEventBankFinished[] = "event_bank_finished";

// Promotion, advertising and notifications
inline constexpr char kEventAdsActionStatic[] = "event_ads_action_static";
inline constexpr char kEventAdsButtonPress[] = "event_ads_button_press";
inline constexpr char kEventAdsButtonCallback[] = "event_ads_button_callback";
inline constexpr char kEventBannerClick[] = "event_banner_click";
inline constexpr char kEventReviewClick[] = "event_review_click";
inline constexpr char kEventOpenUniverse[] = "event_open_universe";
inline constexpr char kEventOpenGameUniverse[] = "event_open_game_universe";
inline constexpr char kEventUniverseBannerClick[] = "event_universe_banner_click";
inline constexpr char kEventZibbleUniverseClick[] = "event_zibble_universe_click";
inline constexpr char kEventRemoteNotificationTokenChanged[] = "event_remote_notification_token_changed";
inline constexpr char kEventChangeOptionsAds[] = "event_change_options_ads";
inline constexpr char kEventKidsSafeToggle[] = "event_kids_safe_toggle";
// From here to kEventUsers the constants begin with kEvent while their texts do not begin with
// "event_". The text is what reaches the bus: to find the constant for a name such as "e_users",
// search for the quoted text instead of deriving the identifier.
inline constexpr char kEventKidsModeChange[] = "kids_mode_change";
inline constexpr char kEventOptionsUpdateControls[] = "OPTIONS_UPDATE_CONTROLS";
inline constexpr char kEventChangeWindowMode[] = "e_change_window_mode";
inline constexpr char kEventBonusAnimationDone[] = "bonus_animation_done";
inline constexpr char kEventUsers[] = "e_users";
inline constexpr char kEventWikipediaClick[] = "event_wikipedia_click";
inline constexpr char kEventLootsieShow[] = "event_lootsie_show";
inline constexpr char kEventAdShowDebug[] = "event_ad_show_debug";

// Online services and statistics
inline constexpr char kEventFacebookClick[] = "event_facebook_click";
inline constexpr char kEventTwitterClick[] = "event_twitter_click";
inline constexpr char kEventGoogleplusClick[] = "event_googleplus_click";
// Success and failure are separate names, so a listener waiting for the outcome must subscribe to
// both. Code that learns the outcome on a worker thread has to pass it to the main thread before
// sending, since sendEvent reads the listener map without a lock.
inline constexpr char kEventSocialNetConnectionSuccess[] = "event_social_net_connection_success";
inline constexpr char kEventSocialNetConnectionFail[] = "event_social_net_connection_fail";
inline constexpr char kEventSocialNetIdReceivedSuccess[] = "event_social_net_id_received_success";
inline constexpr char kEventSocialNetIdReceivedFail[] = "event_social_net_id_received_fail";
inline constexpr char kEventSocialNetExtensionSuccess[] = "event_social_net_extension_success";
inline constexpr char kEventSocialNetExtensionFail[] = "event_social_net_extension_fail";
inline constexpr char kEventStatSocialNetConnected[] = "event_stat_social_net_connected";
inline constexpr char kEventSaveReplaced[] = "event_save_replaced";
// Both parameters are read as C texts, so a number must be formatted first: 5 goes out as the
// address of "5", while a plain 5 would itself be taken for an address. A local buffer is enough,
// because the send returns only after the listeners have run.
inline constexpr char kEventCommonSendStatCstring[] = "event_common_send_stat_cstring";
