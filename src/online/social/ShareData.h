#pragma once
// One social request: what a handler is to do on which network. A plain value.

#include <string>
#include <utility>

struct ShareData {
    std::string network;  // "facebook", "twitter", "googleplus", "ms_share": the handler's class name
    std::string text;     // post text; "opengraph": the action's JSON; "check_like": the page id or ""
    std::string image;    // address of the post's picture
    std::string link;     // address the post links to; "check_like": the page address
    std::string action;   // "share", "connect", "opengraph", "score", "check_like", "disconnect"
    std::string value;    // "score": the score; "check_like": the answer "true" or "false"
    std::string tag;      // the caller's own text, carried through untouched

    ShareData() = default;
    // A share of text, picture and link.
    ShareData(std::string network_, std::string text_, std::string image_, std::string link_)
        : network(std::move(network_)), text(std::move(text_)), image(std::move(image_)), link(std::move(link_)),
          action("share") {}
    // A share of text alone.
    ShareData(std::string network_, std::string text_)
        : network(std::move(network_)), text(std::move(text_)), action("share") {}
    // What a handler holds after it logged out.
    explicit ShareData(std::string network_) : network(std::move(network_)), action("disconnect") {}
};
