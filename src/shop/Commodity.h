#pragma once
// A good of the economy counted in two settings: what the player earned and what was bought.
// Main thread only.

#include <cstdint>
#include <string>

#include "game/ICommodity.h"

class Commodity : public ICommodity {
public:
    // The counts live under the two settings keys of the application's settings store.
    Commodity(std::string name, std::string earnedKey, std::string boughtKey);
    ~Commodity() override;

    const std::string& getName() const { return m_name; }
    // Earned plus bought; 0 without a settings store.
    std::int64_t getCount() const override;
    // A non-positive amount changes nothing.
    void add(std::int64_t amount, bool bought) override;
    // Takes from the earned count first, then from the bought one, never below 0.
    void spend(std::int64_t amount) override;

private:
    std::string m_name;
    std::string m_earnedKey;
    std::string m_boughtKey;
};
