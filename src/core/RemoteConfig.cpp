#include "core/RemoteConfig.h"

#include <vector>

#include "core/Config.h"
#include "kit/ofLog.h"

namespace {

const char* const kKeys[] = {
    "config_update_time",
    "config_should_suggest_rate_and_review",
    "config_when_suggest_rate_and_review",
    "config_cloud_save_check_timeout",
    "server_pincode_reset",
    "auto_action_enable",
    "auto_action_bonus_percent",
    "auto_action_timeout",
    "inapp_unlimited_mana_replace",
    "inapp_divx2_bonuses_enabled",
    "inapp_mulx2_bonuses_enabled",
    "shop_tapjoy_button",
    "social_net_cloud_enabled",
    "social_net_cloud_account",
    "social_net_cloud_blink",
    "social_net_show_self_promo",
    "social_net_show_zibble_universe",
    "social_net_universe_show_with",
    "social_net_show_updates_button",
    "video_ad_show_elements",
    "glow_tutorial_one",
    "glow_tutorial_two_a_half",
    "glow_tutorial_three",
};

// Families: prices, promotions, bonus packs, shop bonus entries, cloud table addresses.
const char* const kPrefixes[] = {"price_", "promo_", "bonus_pack_", "shop_bonus_", "social_net_cloud_sas_"};

// Words of a key that names a server or a key: never set remotely, whatever family it is in (the
// promotion service's address among the "promo_" keys). Prices name goods ("price_shop_key", the
// price of keys), so their family is not searched.
const char* const kRefusedWords[] = {"_address", "_server", "_url", "_host", "_key", "signature", "secret", "token",
                                     "password"};

}  // namespace

bool isRemoteConfigKey(const std::string& key) {
    if (key.rfind("price_", 0) != 0)
        for (const char* word : kRefusedWords)
            if (key.find(word) != std::string::npos) return false;
    for (const char* allowed : kKeys)
        if (key == allowed) return true;
    for (const char* prefix : kPrefixes)
        if (key.size() > std::char_traits<char>::length(prefix) && key.rfind(prefix, 0) == 0) return true;
    return false;
}

int mergeRemoteConfig(const std::string& text, Config& target) {
    Config reply;
    Config::parse(text, reply, false);
    std::vector<std::string> keys;
    reply.collectKeys(keys, "");
    std::string merged, dropped;
    int droppedCount = 0;
    for (const std::string& key : keys) {
        if (isRemoteConfigKey(key)) {
            merged += key + ' ' + reply.getString(key) + '\n';
        } else {
            if (dropped.size() < 200) dropped += (dropped.empty() ? "" : ", ") + key.substr(0, 64);
            ++droppedCount;
        }
    }
    if (droppedCount > 0)
        ofLogError("RemoteConfig") << "the remote configuration may not set " << droppedCount << " of its keys ("
                                   << dropped << "); dropped";
    Config::parse(merged, target, true);
    return droppedCount;
}
