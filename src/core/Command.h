#pragma once
// A named request with text parameters, addressed by handler name to whichever CommandHandler
// is registered under that name at the moment it is dispatched. The application owns its registry
// and installs it; CommandRegistry::instance() is that one, or the process's own before any is
// installed. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;

struct Command {
    Command() = default;
    Command(std::string commandName, std::vector<std::string> parameters, std::string handlerName)
        : name(std::move(commandName)), params(std::move(parameters)), handler(std::move(handlerName)) {}
    Command(std::string commandName, std::vector<std::string> parameters, std::string handlerName,
            std::string commandTag)
        : name(std::move(commandName)),
          params(std::move(parameters)),
          handler(std::move(handlerName)),
          tag(std::move(commandTag)) {}

    std::string id;       // for the owner to find the command; not delivered
    std::string name;     // handed to the receiver
    std::vector<std::string> params;
    std::string handler;  // the receiver's registered name; "" is the application
    std::string tag;      // for the owner to select commands; not delivered
    bool completed = false;  // set by the owner once the command has run; kept in game saves
};

// Appends one command read from the element's attributes "cmd", "param", "handler", "tag", "id"
// and the "value" of each child "Param". An element without "cmd" (or a null one) adds nothing.
void readCommandElement(std::vector<Command>& commands, const TiXmlElement* element);
// readCommandElement for every child of the parent with the given tag, in document order.
void readCommandElements(std::vector<Command>& commands, const TiXmlElement* parent, const char* childTag);

class CommandHandler {
public:
    // Leaves every entry of every registry alive that still maps to this handler.
    virtual ~CommandHandler();
    // True when the command was handled; the default handles nothing.
    virtual bool handleCommand(const std::string& name, const std::vector<std::string>& params);

protected:
    CommandHandler() = default;
    CommandHandler(const CommandHandler&) = default;
    CommandHandler& operator=(const CommandHandler&) = default;
};

class CommandRegistry {
public:
    // An empty registry of its own.
    CommandRegistry();
    ~CommandRegistry();

    // The installed registry (Installed<CommandRegistry>), else the process's own, made on first
    // use and never destroyed.
    static CommandRegistry& instance();
    // Whether any registry is alive.
    static bool exists();

    // Points the name at the handler (not owned), replacing an earlier one; a null handler
    // removes the entry.
    void registerHandler(const std::string& handlerName, CommandHandler* handler);
    // With a handler: removes the entry only while it maps to that handler. With null: removes it.
    void unregisterHandler(std::string_view handlerName, CommandHandler* handler);
    // The handler registered under the name, or null.
    CommandHandler* find(std::string_view handlerName) const;
    // False when no handler is registered under the command's handler name; otherwise what the
    // handler answers. The id and tag are not passed on.
    bool dispatch(const Command& command) const;

    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

private:
    friend class CommandHandler;
    void forgetDestroyed(CommandHandler* handler);

    std::map<std::string, CommandHandler*, std::less<>> m_handlers;  // not owned
};
