/*
 * Keeps the token in one file of the save folder, where no file means not connected, and lets a
 * read finish the move of an older token out of the settings.
 */
#include "online/social/FacebookToken.h"

#include "core/Config.h"
#include "core/ConfigKeys.h"
#include "core/Device.h"
#include "core/SavePath.h"
#include "kit/ofLog.h"

std::string readFacebookToken(Device* device, Config* config) {
    if (!device) return {};
    const std::string path = getSavePath(kFacebookTokenFile);
    std::string token;
    // A failed read counts as no token, whatever it left in the string.
    if (!device->readDocumentFile(path, token)) token.clear();
    const std::string old = config ? config->getString(cfg::kSocialNetFaceBookToken) : std::string();
    if (!old.empty()) {
        // a token in the file is the newer one; the old is dropped once the file holds one
        const bool moved = !token.empty() || writeFacebookToken(device, old);
        if (token.empty()) token = old;
        // If the write of an old token "abc" fails, "abc" is still returned and the setting stays,
        // so the next read tries the move again.
        if (moved) {
            config->setString(cfg::kSocialNetFaceBookToken, "");
            ofLogNotice("Social") << "the Facebook token moved out of the settings";
        }
    }
    return token;
}

bool writeFacebookToken(Device* device, const std::string& token) {
    if (!device) return false;
    const std::string path = getSavePath(kFacebookTokenFile);
    if (token.empty()) {
        device->deleteDocumentFile(path);
        return true;
    }
    if (device->writeDocumentFile(path, token)) return true;
    ofLogError("Social") << "could not store the Facebook token";
    return false;
}
