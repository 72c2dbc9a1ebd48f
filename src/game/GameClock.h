#pragma once
// The clock the games stamp their reactions with: the application's (seconds since 1970, read
// once a frame), the wall clock without one. Main thread only.

#include <cstdint>

std::int64_t gameClockSeconds();
