/*
 * Defines the virtual destructor out of line, with default behaviour.
 */
#include "core/IAppInterface.h"

IAppInterface::~IAppInterface() = default;
