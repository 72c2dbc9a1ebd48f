#include "progress/Conditions.h"

#include <array>

void registerConditions(Factory& registry) {
    static const std::array<FactoryRow, 1> rows{{
        {"initial", &factoryCreate<Conditions::Initial>},
    }};
    runFactoryRows(rows, registry);
}
