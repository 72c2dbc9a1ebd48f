#include "progress/Conditions.h"

#include <array>

void registerConditions(Factory& registry) {
    static std::array<FactoryRow, 1> rows{{
        {"initial", &factoryCreate<Conditions::Initial>},
    }};
    runFactoryRows(rows, registry);
}
