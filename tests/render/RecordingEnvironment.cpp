// Every render test draws into a recording backend unless it installs its own on top, so fonts
// get textures without a window.
#include <gtest/gtest.h>

#include "kit/RecordingGraphics.h"

namespace {
class RecordingEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GraphicsBackend::install(&m_graphics); }
    void TearDown() override { GraphicsBackend::uninstall(&m_graphics); }

private:
    RecordingGraphics m_graphics;
};
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RecordingEnvironment);
}  // namespace
