#pragma once
// Answers the "$" symbols of layout and data conditions ("show_if", "create_if", the game list's
// "unlocked_if"): "$prefix.key", split at the first ".". Prefixes: "device" (the device's answer to
// the getter named by the key), "config" (the setting), "offers" (only "doWeHaveOffers": "true"
// or "false"), "property" (the bound widget's property, else the nearest ancestor's). Anything
// else, and anything nobody answers, is the empty text; an operand without "$" stays as written.
// Main thread only.

#include <functional>
#include <string>

#include "core/ExpressionParser.h"

class Widget;
class WidgetHost;

class WidgetXmlSymbolResolver : public SymbolResolver {
public:
    // widget: not owned, may be null (then "property" symbols are empty). The device and settings
    // are its tree's host's; unbound, they are host's (not owned; null: the defaults of WidgetHost.h).
    explicit WidgetXmlSymbolResolver(Widget* widget, WidgetHost* host = nullptr) : m_widget(widget), m_host(host) {}
    std::string resolve(const std::string& symbol) override;

    // Whether a timed offer or bonus period runs; the shop installs it. Unset, there are no offers.
    static void setOffersQuery(std::function<bool()> query);

private:
    // The bound widget's host, or the one handed in when unbound.
    WidgetHost* host() const;
    Widget* m_widget;    // not owned
    WidgetHost* m_host;  // not owned
};
