/*
 * Splits a "$prefix.key" operand and passes the key to the source named by the prefix, with host()
 * choosing whose device and settings are asked. The offers answer comes from one query shared by
 * all resolvers, while the others depend on the bound widget or host. No answer is cached, so each
 * call reads the current state.
 */
#include "ui/WidgetXmlSymbolResolver.h"

#include "core/Config.h"
#include "core/Device.h"
#include "ui/Widget.h"
#include "ui/WidgetHost.h"

namespace {
// A function-local static is built on first use, so the query can be installed even during static
// initialisation.
std::function<bool()>& offersQuery() {
    static std::function<bool()> query;
    return query;
}
}  // namespace

void WidgetXmlSymbolResolver::setOffersQuery(std::function<bool()> query) { offersQuery() = std::move(query); }

WidgetHost* WidgetXmlSymbolResolver::host() const {
    return m_widget ? m_widget->host() : m_host;
}

std::string WidgetXmlSymbolResolver::resolve(const std::string& symbol) {
    if (symbol.empty() || symbol[0] != '$') return symbol;
    const std::size_t dot = symbol.find('.');
    // For "$property.spin" the dot is at 9, so 8 characters from index 1 give "property" and the
    // key is "spin". Without a dot the key is the whole symbol, "$" included.
    const std::string prefix = symbol.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
    const std::string key = dot == std::string::npos ? symbol : symbol.substr(dot + 1);
    if (prefix == "device") {
        Device* device = ::widgetDevice(host());
        return device ? device->queryByName(key) : std::string();
    }
    if (prefix == "config") {
        Config* config = ::widgetSettings(host());
        return config ? config->getString(key) : std::string();
    }
    if (prefix == "offers") {
        if (key != "doWeHaveOffers") return {};
        const auto& query = offersQuery();
        // Calling an empty std::function throws, so it is tested first.
        return query && query() ? "true" : "false";
    }
    if (prefix == "property") return Widget::findPropertyUpwards(m_widget, key);
    return {};
}

std::string Widget::findPropertyUpwards(const Widget* widget, const std::string& key) {
    // Starts at the widget itself. A property that is set but empty still ends the search, because
    // hasProperty decides and not the text.
    for (const Widget* w = widget; w; w = w->getParent())
        if (w->hasProperty(key)) return w->getPropertyOr(key, "");
    return {};
}
