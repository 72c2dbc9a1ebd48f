#pragma once
// Something with a colour and opacity, 0xAARRGGBB (alpha in the top byte).

#include <cstdint>

class IColor {
public:
    virtual ~IColor() = default;
    virtual std::uint32_t getColor() const = 0;
    virtual void setColor(std::uint32_t color) = 0;

protected:
    IColor() = default;
    IColor(const IColor&) = default;
    IColor& operator=(const IColor&) = default;
};
