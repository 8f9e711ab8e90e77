#include <gtest/gtest.h>

#include "app/Registry.h"
#include "platform/Log.h"
#include "platform/Resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Host::Resources::SetRoot(std::string(DUSKMOOR_SOURCE_DIR) + "/resources");
    Host::Log::SetEchoLevel(Host::LogLevel::Warning);
    Duskmoor::RegisterAllComponents();
    return RUN_ALL_TESTS();
}
