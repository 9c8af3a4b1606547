/*
 * Checks that the catalogue's messages follow the device's language, with English for a language
 * that has no wording of its own, such as "fr".
 */
#include <gtest/gtest.h>

#include "kidora/menu/Texts.h"
#include "platform/headless/HeadlessDevice.h"
#include "support/Testing.h"
#include "velbric/tools/EngineTexts.h"

namespace {

using platform::headless::HeadlessDevice;

class TextsTest : public testing_support::EngineTest {};

TEST_F(TextsTest, TheDeviceLanguageChoosesTheWording)
{
    struct Case {
        const char* language;
        const char* camera;
        const char* unavailable;
    };
    constexpr Case kCases[] = {
        {"es", "Es necesaria una c\u00e1mara delantera para esta actividad",
         "Esta opci\u00f3n no est\u00e1 disponible"},
        {"en", "A front camera is required for this activity", "This option is not available"},
        {"fr", "A front camera is required for this activity", "This option is not available"},
    };
    // Done once, ahead of the loop: the engine's text must still change with each row's device,
    // which a table kept from the first row would not do.
    kidora::menu::Texts::handToEngine();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.language);
        // The device comes first, because Texts takes no argument and has to find the language
        // there.
        HeadlessDevice device(HeadlessDevice::Options{.language = c.language, .gl = false});
        const kidora::menu::Texts texts;
        EXPECT_EQ(texts.no_frontal_camera(), c.camera);
        EXPECT_EQ(texts.not_available(), c.unavailable);
        EXPECT_EQ(velbric::tools::EngineTexts::notAvailable(), c.unavailable) << "a fresh table each time";
    }
}

}  // namespace
