/*
 * Supplies main() for the GoogleTest programs: it sets the resource root, limits log echo to
 * warnings, registers component types and runs the tests. Which types are registered is decided at
 * compile time by the DUSKMOOR_TEST_REGISTER_ macros, which select both the headers and the calls
 * below. Registration has to come before RUN_ALL_TESTS, because scenes and prefabs name their
 * components as text and the fixtures build them while the tests run.
 */
#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "platform/HostComponents.h"
#include "platform/Log.h"
#include "platform/Resources.h"
// Each test program registers the component types of its own layer and the layers below
// (tests/CMakeLists.txt says which); a shipped scene that needs more belongs to a higher test.
#ifdef DUSKMOOR_TEST_REGISTER_ALL
#include "app/Registry.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_CORE
#include "core/RegisterCore.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_SERIALIZATION
#include "serialization/RegisterSerialization.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_TWEEN
#include "tween/RegisterTween.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_UI
#include "ui/RegisterUi.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_AUDIO
#include "audio/RegisterAudio.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_LOCALE
#include "locale/RegisterLocale.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_PUZZLE
#include "puzzle/RegisterPuzzle.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_TAPQUEST
#include "tapquest/RegisterTapquest.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_CROSSPROMO
#include "crosspromo/RegisterCrossPromo.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_PRIVACYPOLICY
#include "privacypolicy/RegisterPrivacyPolicy.h"
#endif
#ifdef DUSKMOOR_TEST_REGISTER_SHELL
#include "shell/RegisterShell.h"
#endif

namespace {

// The ALL macro replaces the whole layer list, so defining it together with a layer macro does not
// register that layer a second time here.
void RegisterComponents() {
#ifdef DUSKMOOR_TEST_REGISTER_ALL
    Duskmoor::RegisterAllComponents();
#else
    // A program built with no layer macro never uses r; the attribute keeps that build free of an
    // unused-variable warning.
    [[maybe_unused]] auto& r = Host::ComponentRegistry::Instance();
#ifdef DUSKMOOR_TEST_REGISTER_PLATFORM
    Host::RegisterHostComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_CORE
    Velmora::RegisterCoreComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_SERIALIZATION
    Velmora::RegisterSerializationComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_TWEEN
    Velmora::Tween::RegisterTweenComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_UI
    Velmora::RegisterUiComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_AUDIO
    Velmora::RegisterAudioComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_LOCALE
    Velmora::Locale::RegisterLocaleComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_PUZZLE
    Velmora::Puzzle::RegisterPuzzleComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_TAPQUEST
    Velmora::Tapquest::RegisterTapquestComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_CROSSPROMO
    CrossPromo::RegisterCrossPromoComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_PRIVACYPOLICY
    PrivacyPolicy::RegisterPrivacyPolicyComponents(r);
#endif
#ifdef DUSKMOOR_TEST_REGISTER_SHELL
    Duskmoor::RegisterShellComponents(r);
#endif
#endif
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The root comes from a compile-time path, so shipped resources are found without regard to
    // the working directory. Fixtures that switch the root must put this one back.
    Host::Resources::SetRoot(std::string(DUSKMOOR_SOURCE_DIR) + "/resources");
    Host::Log::SetEchoLevel(Host::LogLevel::Warning);
    RegisterComponents();
    // The result becomes the exit code, which is non-zero when a test fails.
    return RUN_ALL_TESTS();
}
