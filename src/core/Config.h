#pragma once
// The settings store: setting key -> setting text, over a map of built-in defaults.
//
// Every setting is text; the typed accessors convert on each call. Values (from the data folder's
// settings file, the player's settings file, the remote configuration and the program) override
// defaults; only values are written to the player's file, one "key value" line each.
//
// Threads: the network worker merges the remote configuration and stores counters while the main
// thread reads and writes, so every operation on the two maps holds the store's lock. load() and
// save() hold it for their whole run, device input and output included.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CriticalSection.h"
#include "core/IReload.h"
#include "core/QueuedSave.h"

class Config : public IReload {
public:
    // Path of the player's settings file, asked on every load and save so that it follows the
    // current profile's save folder.
    using PathProvider = std::function<std::string()>;
    // Whether a parsed player file holds the settings of an older version of the game; handed to
    // the store by its owner (the save converters' check). Unset: nothing is legacy.
    using LegacyDetector = std::function<bool(const Config& candidate)>;

    Config();
    ~Config() override;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Value, else default, else "".
    std::string getString(const std::string& key) const;
    // Stores the value when it differs from what getString answers, then marks the store dirty.
    // A key that is empty or holds white space, and a value holding a line break, are refused
    // (logged, nothing stored): the file format could not read them back as one entry.
    void setString(const std::string& key, const std::string& value);
    // True when values or defaults hold the key (an empty entry counts); false for "".
    bool has(const std::string& key) const;

    std::uint32_t getUInt(const std::string& key) const;
    void setUInt(const std::string& key, std::uint32_t value);
    std::int32_t getInt(const std::string& key) const;
    void setLong(const std::string& key, std::int32_t value);
    bool getBool(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    // "a b" read as two signed numbers; (0, 0) unless both are there.
    std::pair<std::int32_t, std::int32_t> getLongPair(const std::string& key) const;

    // Write straight into the defaults (replacing an earlier default); the dirty flag is untouched.
    void setDefaultString(const std::string& key, const std::string& value);
    void setDefaultUInt(const std::string& key, std::uint32_t value);
    void setDefaultBool(const std::string& key, bool value);
    void setDefaultLongPair(const std::string& key, std::int32_t first, std::int32_t second);

    // The plain text of a value stored as Base64 of AES-CBC ciphertext (zero initialisation vector,
    // plaintext padded with zero bytes), up to its first zero byte. The AES key is the setting
    // cfg::kConfigDecryptionKey (the built-in key when that reads empty). "" for a missing value.
    std::string getDecrypted(const std::string& key) const;

    // Appends every key of values or defaults that begins with the prefix (all keys for ""),
    // each once, in ascending order.
    void collectKeys(std::vector<std::string>& out, const std::string& prefix) const;

    // Merges settings text into target's values; takes target's lock when lock is set.
    // Never touches defaults, never marks dirty.
    static void parse(const std::string& text, Config& target, bool lock);
    // One line into target's values, without locking: trimmed, key up to the first white space,
    // the trimmed rest as value; a line without a non-empty value stores nothing.
    static void parseLine(Config& target, const std::string& line);

    // Reads the data file (when its path is set), then the player's file over it; clears dirty.
    // A player file that the legacy detector recognises is kept aside (legacyText) and not merged.
    void load();
    // Writes every value to the player's file through the device's safe write. A failed write
    // marks the store dirty again, so the owner's next check retries. Returns the write's result.
    bool save();
    // After a profile switch or a cloud load: drop values, install the defaults, load, and ask
    // for the remote configuration again.
    void reload() override;

    // A new store holding legacyText parsed, or null when there is none; owned by the caller.
    std::unique_ptr<Config> makeLegacyConfig() const;
    std::string legacyText() const;
    void clearLegacyText();

    void setDataFilePath(const std::string& path);
    std::string dataFilePath() const;
    void setPlayerPathProvider(PathProvider provider);
    // Called at the end of reload() to request the remote configuration; may be empty.
    void setRemoteConfigRequest(std::function<void()> request);

    void setLegacyDetector(LegacyDetector detector);

    // The dirty flag: set by every change of a value, from any thread.
    bool isDirty() const { return m_dirty.load(); }
    // Reads and clears the flag in one step: a change made by another thread after this call is
    // seen by the next one.
    bool takeDirty() { return m_dirty.exchange(false); }
    void markDirty() { m_dirty.store(true); }
    // The owner's per-frame write: saves when something changed. True when a write succeeded.
    // A queued write that failed since makes it dirty again.
    bool saveIfDirty();

    // The keys beginning with "shop_bonus_" ordered by the number after the prefix; keys whose
    // rest is not a number are dropped, and of equal numbers the first key in key order stays.
    void shopBonusKeys(std::vector<std::string>& out) const;

    // Installs the built-in defaults and the starting values.
    void setDefaults();

    // The default of cfg::kConfigDecryptionKey: the key the shipped encrypted values were made with.
    static const char* const kBuiltInDecryptionKey;

private:
    // Written form of the values map; the lock must be held.
    std::string writtenForm() const;

    mutable CriticalSection m_lock;  // guards the two maps, the paths and legacyText
    std::string m_dataFilePath;
    PathProvider m_playerPathProvider;
    std::function<void()> m_remoteConfigRequest;
    LegacyDetector m_legacyDetector;  // guarded by m_lock
    std::atomic<bool> m_dirty{false};
    std::map<std::string, std::string> m_defaults;  // never written to any file
    std::map<std::string, std::string> m_values;
    std::string m_legacyText;
    bool m_saveFailed = false;  // the last write failed; logged once per run of failures
    QueuedSave m_file;          // its writes, on the save worker; guarded by m_lock
};
