#pragma once
// The title's save converter (factory name "ZibbleSkySaveConverter"): after the save upgrade it
// opens the Christmas episodes, once, for players who finished the main games. Main thread only.

#include "GameFlow/SaveConverterCommon.h"

class ZSSaveConverter : public SaveConverterCommon {
public:
    static constexpr const char* kDoneSetting = "convert_xmas_ok";

    // After a cloud restore: the fix-up applies again to the restored saves.
    void beforeUpgrade() override;
    // Nothing once the setting says it ran; nothing (and the setting stays unset) while the games
    // "snow" or "xmastree" do not exist, or when a save it made was not written.
    void afterUpgrade() override;
};
