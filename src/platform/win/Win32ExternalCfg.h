#pragma once
// The window settings, kept in a small "key=value" file under the user's configuration folder:
// <config>/Quenlix/zs.cfg. Every read opens the file again, every write replaces it with the safe
// write; a missing or broken file reads as no values (so the window starts full screen).

#include <set>
#include <string>

#include "platform/win/ExternalConfig.h"

class Win32ExternalCfg : public ExternalConfig {
public:
    // The file of the current user (see filePathFor).
    Win32ExternalCfg();
    // A file of the caller's choice.
    explicit Win32ExternalCfg(std::string filePath);
    ~Win32ExternalCfg() override;

    bool hasKey(const std::string& key) override;
    void setString(const std::string& key, const std::string& value) override;
    std::string getString(const std::string& key) override;
    void setBool(const std::string& key, bool value) override;
    bool getBool(const std::string& key) override;
    // The file exists and cannot be read, holds a NUL byte or a non-blank line without '='.
    bool isBroken() override;

    const std::string& filePath() const { return m_filePath; }
    // Whether an instance exists right now.
    static bool isAlive();
    // <config folder>/Quenlix/<short game id>.cfg; "" without a configuration folder.
    static std::string filePathFor(const std::string& configFolder, const std::string& shortGameId);

private:
    std::set<std::string> m_knownKeys;
    std::string m_filePath;  // "" when no configuration folder is known: nothing is stored
};
