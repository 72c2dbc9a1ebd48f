/*
 * Reads commands from XML and delivers them to handlers looked up by name. Registries hold plain
 * pointers to handlers they do not own; to keep these from dangling, every registry enters itself
 * in a process-wide list, and a handler's destructor goes through that list to remove its entries.
 * Dispatching looks the handler up each time, so a command may be created before its receiver
 * exists.
 */
#include "core/Command.h"

#include <tinyxml.h>

#include <algorithm>
#include <mutex>

#include "core/Installed.h"

namespace {
// Every registry alive, so a handler going leaves each of them.
struct LiveRegistries {
    // Guards the list and the removal of destroyed handlers; registering, finding and dispatching
    // do not take it.
    std::mutex mutex;
    std::vector<CommandRegistry*> registries;
};
LiveRegistries& liveRegistries() {
    static auto* live = new LiveRegistries;  // never destroyed: handlers with static lifetime go at exit
    return *live;
}
}  // namespace

void readCommandElement(std::vector<Command>& commands, const TiXmlElement* element) {
    if (!element) return;
    const char* cmd = element->Attribute("cmd");
    if (!cmd) return;
    std::vector<std::string> params;
    // The attribute comes first, ahead of the Param children, so receivers can rely on the
    // position.
    if (const char* param = element->Attribute("param")) params.emplace_back(param);
    std::string handler;
    if (const char* h = element->Attribute("handler")) handler = h;
    for (const TiXmlElement* child = element->FirstChildElement("Param"); child;
         child = child->NextSiblingElement("Param")) {
        // A child without a value takes no place, so the parameters after it move up by one.
        if (const char* value = child->Attribute("value")) params.emplace_back(value);
    }
    // The reference holds only until the vector grows again, so tag and id are filled in right
    // away.
    Command& command = commands.emplace_back(cmd, std::move(params), std::move(handler));
    if (const char* tag = element->Attribute("tag")) command.tag = tag;
    if (const char* id = element->Attribute("id")) command.id = id;
}

void readCommandElements(std::vector<Command>& commands, const TiXmlElement* parent, const char* childTag) {
    if (!parent || !childTag) return;
    for (const TiXmlElement* child = parent->FirstChildElement(childTag); child;
         child = child->NextSiblingElement(childTag))
        readCommandElement(commands, child);
}

// A handler may be registered under several names and in several registries; one pass clears them
// all. Only its address is compared, as the derived part is already gone.
CommandHandler::~CommandHandler() {
    LiveRegistries& live = liveRegistries();
    std::lock_guard<std::mutex> lock(live.mutex);
    for (CommandRegistry* registry : live.registries) registry->forgetDestroyed(this);
}

bool CommandHandler::handleCommand(const std::string&, const std::vector<std::string>&) { return false; }

CommandRegistry::CommandRegistry() {
    LiveRegistries& live = liveRegistries();
    std::lock_guard<std::mutex> lock(live.mutex);
    live.registries.push_back(this);
}

CommandRegistry::~CommandRegistry() {
    LiveRegistries& live = liveRegistries();
    std::lock_guard<std::mutex> lock(live.mutex);
    std::erase(live.registries, this);
}

CommandRegistry& CommandRegistry::instance() {
    if (CommandRegistry* installed = Installed<CommandRegistry>::get()) return *installed;
    // Created only when nothing is installed at the time of the call. Its constructor adds it to
    // the live list like any other, so handlers leave it too.
    static auto* processRegistry = new CommandRegistry;  // never destroyed
    return *processRegistry;
}

// Unlike instance(), asking here does not create a registry. Once the process's own one has been
// made, the answer stays true.
bool CommandRegistry::exists() {
    LiveRegistries& live = liveRegistries();
    std::lock_guard<std::mutex> lock(live.mutex);
    return !live.registries.empty();
}

void CommandRegistry::registerHandler(const std::string& handlerName, CommandHandler* handler) {
    if (!handler) {
        unregisterHandler(handlerName, nullptr);
        return;
    }
    m_handlers[handlerName] = handler;
}

void CommandRegistry::unregisterHandler(std::string_view handlerName, CommandHandler* handler) {
    auto it = m_handlers.find(handlerName);
    // The comparison protects a successor: if B has replaced A under a name, a late unregister by
    // A leaves B in place.
    if (it != m_handlers.end() && (!handler || it->second == handler)) m_handlers.erase(it);
}

CommandHandler* CommandRegistry::find(std::string_view handlerName) const {
    auto it = m_handlers.find(handlerName);
    return it == m_handlers.end() ? nullptr : it->second;
}

bool CommandRegistry::dispatch(const Command& command) const {
    CommandHandler* handler = find(command.handler);
    if (!handler) return false;
    // Copies: the receiver may destroy the command's owner (a button that switches the layout).
    const std::string name = command.name;
    const std::vector<std::string> params = command.params;
    // Nothing of the command is read after this call, since it may no longer exist. A false answer
    // can mean a missing handler or one that declined.
    return handler->handleCommand(name, params);
}

void CommandRegistry::forgetDestroyed(CommandHandler* handler) {
    // Searches by pointer because the handler does not know the names it was registered under.
    std::erase_if(m_handlers, [handler](const auto& entry) { return entry.second == handler; });
}
