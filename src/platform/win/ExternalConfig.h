#pragma once
// Settings that must be known before the settings file is read (the window mode is chosen before
// the application exists). Keys and values are 8-bit texts. No operation throws.

#include <string>

class ExternalConfig {
public:
    virtual ~ExternalConfig() = default;

    // True for the keys this store claims; other keys still read and write.
    virtual bool hasKey(const std::string& key) = 0;
    // Nothing for an empty key or value; a failed write is silent.
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // "" for an empty key and for a missing or unreadable value.
    virtual std::string getString(const std::string& key) = 0;
    // Stores "1" or "0"; nothing for an empty key.
    virtual void setBool(const std::string& key, bool value) = 0;
    // The value's leading decimal number (as "%d" reads it) is not 0; false when missing or empty.
    virtual bool getBool(const std::string& key) = 0;

    // True when the store exists but cannot be read as settings (unreadable, or not lines of
    // "key=value"); its values then read as missing.
    virtual bool isBroken() { return false; }

    // The process-wide store (a Win32ExternalCfg), created on first use and kept for the program's life.
    static ExternalConfig& instance();
};
