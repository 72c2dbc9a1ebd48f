#pragma once
// The save file of one game: builds its text from the game's state, writes it through the
// device's safe write (again at the next try when a write failed), reads it back into the game,
// and keeps an unreadable file aside before anything replaces it. Owned by its game and bound to
// it for life. Main thread only.

#include <cstdint>
#include <string>

#include <memory>
#include <vector>

class Device;
class Game;
class LogicReactionInfo;
class TiXmlElement;

// Everything a game's save text is made of, copied from the game on the main thread; the text is
// built from it alone (GameSaveFile::buildText), on any thread. Equal snapshots give equal texts.
// The elements and the made reactions come in runs that snapshots share: a run is never changed
// once made, so a snapshot copies only the runs that changed since the last one.
struct GameSaveSnapshot {
    struct Element {
        std::int64_t ghostTime = 0;
        std::uint32_t count = 0;
        std::int32_t initial = 0;
        bool Final = false, HasPair = false, Consumable = false, RequiredForWin = false, Adult = false, Quest = false,
             AsLast = false;
        std::string name, tags, jsondata, group;
        bool operator==(const Element&) const = default;
    };
    // A reaction's names start at `namesAt` in its run's `names`, its property changes at
    // `propertiesAt` in its run's `properties`.
    struct Reaction {
        std::uint32_t madeCount = 0;  // made reactions only
        std::int64_t time = 0;        // last reactions only
        std::uint32_t sourceNames = 0, resultNames = 0, propertyChanges = 0;
        std::uint32_t namesAt = 0, propertiesAt = 0;
        bool operator==(const Reaction&) const = default;
    };
    struct Property {
        std::string name, action, value;
        bool operator==(const Property&) const = default;
    };
    struct ElementRun {
        std::vector<Element> list;
        bool operator==(const ElementRun&) const = default;
    };
    struct ReactionRun {
        std::vector<Reaction> list;
        std::string names;  // every name of the run's reactions in turn, each followed by a zero byte
        std::vector<Property> properties;
        bool operator==(const ReactionRun&) const = default;
    };

    bool completed = false;
    std::int32_t saveVersion = 0, episodeVersion = 0;
    std::string version;
    std::vector<std::shared_ptr<const ElementRun>> elements;  // discovered ones, in name order
    ReactionRun lastReactions;
    std::vector<std::shared_ptr<const ReactionRun>> madeReactions;  // in the game's order
    std::string actions;  // the "Actions" element, printed by printSaveTree
    std::string rememberedElement;
    std::vector<std::string> gameProperties;  // the game's property elements, each printed
    bool unlocked = false, canOpen = false;

    // Equal when the texts are: runs are compared by what they hold, however they are cut.
    bool operator==(const GameSaveSnapshot&) const;
};

class GameSaveFile {
public:
    explicit GameSaveFile(Game& game);
    ~GameSaveFile();
    GameSaveFile(const GameSaveFile&) = delete;
    GameSaveFile& operator=(const GameSaveFile&) = delete;

    // Pause before the first retry of a failed write, in frame milliseconds; each further failure
    // in a row doubles it, up to kMaxRetryPauseMs.
    static constexpr double kFirstRetryPauseMs = 250.0;
    static constexpr double kMaxRetryPauseMs = 30000.0;

    // Writes the whole file; false when it failed (logged once per kind of failure until a write
    // succeeds; tried again by the next write or retry). A text equal to what the file was last
    // read or written with is not written again. While a SaveWriter is installed a snapshot of the
    // state is handed to it, which builds the text and writes it, and this answers true; a failure
    // is seen by a later hasPending, retryDue, write or read.
    bool write();
    // After a failed write: adds the frame's time and answers whether the pause before the next
    // try has passed. False when no write is pending.
    bool retryDue(double frameMs);
    // Fills parent (renamed "Save") with the whole save tree; the result of the properties' save.
    bool fillTree(TiXmlElement* parent);
    // Reads a save text into the game. False, with nothing changed, when it is not XML whose
    // first element is "Save".
    bool load(const std::string& text);
    // The text write() writes, built straight from the state.
    std::string buildText();
    // What buildText is built from; main thread.
    GameSaveSnapshot takeSnapshot() const;
    // Whatever changes the game's made reactions tells of each change here (the reaction added,
    // replaced or removed; the whole table cleared), so that the next snapshot copies again only
    // the run that holds the reaction.
    void madeReactionChanged(const LogicReactionInfo& reaction);
    void madeReactionsCleared();
    // The text of a snapshot; any thread.
    static std::string buildText(const GameSaveSnapshot& snapshot);
    // The same text printed from the tree of fillTree; slower, kept to check the fast form.
    std::string buildTextFromTree();
    std::string path() const;
    // The file's text; false (and empty) without a device, a save name or a readable file.
    bool readFile(std::string& text) const;
    // "save_version" of the file on disk: 2 without a readable save, 0 when the attribute is absent.
    int32_t readVersion() const;
    bool hasPending() const;
    // While held (the holds nest), write() keeps its text and readFile answers the kept text; the
    // last release writes it once. releaseWrites answers that write's result, true with none.
    void holdWrites() { ++m_holds; }
    bool releaseWrites();
    // Holds an unreadable text so that the next write keeps it aside before replacing it.
    void holdBrokenText(const std::string& text) { m_brokenText = text; }

private:
    enum Failure : unsigned { kWriteFailed = 1, kAsideFailed = 2 };

    void readElementEntry(const TiXmlElement* entry);
    // Takes in the result of a write handed to the worker; with wait, waits for it first.
    void settleWrite(bool wait) const;
    bool keepBrokenTextAside();
    // A save written by a newer version may hold what this one drops at its next write: the text
    // as read is kept beside the file (once, as <file>.newer) and logged.
    void keepNewerTextAside(const TiXmlElement& root, const std::string& text) const;
    // Marks the write pending, logs the kind of failure the first time since the last success,
    // and lengthens the pause before the next retry.
    void failed(Failure kind, const std::string& message) const;
    // A write went through: logged when it ends a run of failures; the pause starts afresh.
    void succeeded() const;

    Game& m_game;  // not owned: the game that owns this file
    // The runs the last snapshot was made of, kept to be shared by the next one.
    struct Runs;
    std::unique_ptr<Runs> m_runs;
    mutable bool m_pending = false;  // the last write failed
    // A write handed to the worker and not yet settled: the writer (compared, never dereferenced
    // unless still installed) and its ticket; 0: none.
    mutable const void* m_writer = nullptr;
    mutable std::uint64_t m_ticket = 0;
    mutable double m_retryPauseMs = 0;     // 0 until a write failed
    mutable double m_sinceFailureMs = 0;   // frame time since the last failure
    mutable unsigned m_loggedFailures = 0;  // Failure bits logged since the last success
    // What the file at m_knownPath of m_knownDevice holds as far as this game knows: its text when
    // last read or written. Empty path: nothing known.
    mutable const Device* m_knownDevice = nullptr;  // not owned, never dereferenced
    mutable std::string m_knownPath;
    // Known by its text (read, or written here), or, once handed to the worker, by its snapshot.
    mutable std::string m_knownText;
    mutable std::shared_ptr<const GameSaveSnapshot> m_knownSnapshot;
    int m_holds = 0;
    bool m_held = false;         // m_heldText waits for the release
    std::string m_heldText;
    std::string m_brokenText;    // an unreadable save not yet kept aside: never overwrite it before
};
