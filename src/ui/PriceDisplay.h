#pragma once
// What a message box needs of the price widget of its layout: the widget named "price" implements
// it (the shop's price tag), and the box finds it by name and casts it. Sizing and visibility go
// through the widget itself. Main thread only.

#include <string>

class PriceDisplay {
public:
    virtual ~PriceDisplay() = default;
    // The price text, shown in the tag's own label.
    virtual void setText(bool translate, const std::string& text) = 0;
    virtual const std::string& getText() const = 0;
    // An image path; empty for the tag's default icon.
    virtual void setIcon(const std::string& imagePath) = 0;

protected:
    PriceDisplay() = default;
    PriceDisplay(const PriceDisplay&) = default;
    PriceDisplay& operator=(const PriceDisplay&) = default;
};
