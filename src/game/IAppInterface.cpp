/*
 * Defines the defaulted destructor out of line, in one translation unit.
 */
#include "game/IAppInterface.h"

IAppInterface::~IAppInterface() = default;
