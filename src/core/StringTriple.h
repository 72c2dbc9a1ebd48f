#pragma once
// Three texts that travel together: a quote (key, text, author), a reaction's property change
// (name, operator, value) or a result condition (mark, argument, element).

#include <string>

struct StringTriple {
    std::string first;
    std::string second;
    std::string third;

    bool operator==(const StringTriple&) const = default;
};
