/*
 * Plays unit 4's menu by touches to check two things that reach the disk: the language and music
 * settings, and the erasing of the journal. Both tests put the unit in storage, start the game,
 * open the menu and tap nodes by tag, running the clock between taps for the reveal, the turn and
 * the spoken lines. The settings test then tears the game down and starts it again over the same
 * storage, so what the second menu shows comes from the saved file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/LockedPath.h"
#include "units/support/MenuStage.h"
#include "units/unit4/menu/Menu.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace {

using menu_testing::MenuStage;
using units::shared::menu::Menu;

class MenuSettingsTest : public MenuStage {
protected:
    // A file that is missing or cannot be opened gives an empty vector, so the comparison fails
    // rather than the read.
    [[nodiscard]] std::vector<unsigned char> settingsBytes() const
    {
        std::ifstream in(storage / kidora::KidoraConfig::kFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void restart()
    {
        // The game goes first, and the pool is drained while gpu, runtime and device still stand,
        // so that objects released late do not outlive them. Storage is left alone. References
        // taken from the old menu are dead afterwards.
        game->dispose();
        game = nullptr;
        base::ReleasePool::drain();
        gpu = nullptr;
        runtime = nullptr;
        device = nullptr;
        start();
    }
};

TEST_F(MenuSettingsTest, SpanishWithMusicOffIsSavedAndHoldsAfterARestart)
{
    install(4);
    start();
    game->setScene(base::make<units::unit4::menu::Menu>());
    run(1.5);
    Menu& m = *menu();
    tapTag("options");
    run(2.1);
    tapTag("locale");
    EXPECT_EQ(game->locale(), "es");
    EXPECT_TRUE(m.intro()) << "the next turn back replays the intro in Spanish";
    auto terms = m.getNodesByClass<velbric::ui::Label>(false);
    ASSERT_FALSE(terms.empty());
    EXPECT_EQ(base::cast<velbric::ui::Label>(terms.back())->text(), "Condiciones de uso");
    tapTag("audio");
    EXPECT_FALSE(m.content().music->playing());
    EXPECT_TRUE(
        velbric::assets::AudioManager::mutes[velbric::assets::AudioType::index(velbric::assets::AudioType::MUSIC)]);
    // Comparing every byte fixes the layout on disk too: a changed format fails here even if the
    // game could still read its own file back.
    EXPECT_EQ(settingsBytes(), (std::vector<unsigned char>{0x00, 0x02, 0x65, 0x73, 0x00}));
    shot("unit4_spanish");

    // The turn back replays the intro, now in Spanish.
    tapTag("common_back");
    run(2.3);
    EXPECT_EQ(m.video(), m.content().intro.get());
    EXPECT_FALSE(m.intro());

    restart();
    EXPECT_EQ(game->locale(), "es");
    EXPECT_FALSE(game->config().audio());
    game->setScene(base::make<units::unit4::menu::Menu>());
    run(1.5);
    Menu& again = *menu();
    EXPECT_FALSE(again.content().music->playing());
    auto locale = base::cast<velbric::ui::Button>(again.getNodeByTag("locale"));
    ASSERT_TRUE(locale);
    EXPECT_TRUE(locale->selected());
    auto audio = base::cast<velbric::ui::Button>(again.getNodeByTag("audio"));
    EXPECT_FALSE(audio->selected());
}

TEST_F(MenuSettingsTest, TheJournalEraseConfirmsOnlyWhatIsGone)
{
    install(4);
    const auto journal = storage / "unit4.journal";
    std::filesystem::create_directories(journal / "page_1");
    std::ofstream(journal / "page_1" / "photo.png") << "pixels";
    std::ofstream(journal / "page_1" / "words.txt") << "words";
    start();
    game->setScene(base::make<units::unit4::menu::Menu>());
    run(1.5);
    Menu& m = *menu();
    tapTag("options");
    run(2.1);

    {
        // A page that cannot be deleted: the erase fails, and nothing says it worked.
        testing_support::LockedPath page(journal / "page_1" / "photo.png");
        // Skipping returns from the whole test, so the successful erase further down is not tried
        // on such a file system either.
        if (!page.held()) {
            GTEST_SKIP() << "this file system cannot keep a file from being deleted";
        }
        tapTag("journal_trash");
        ASSERT_TRUE(visible("journal_popup"));
        testing::internal::CaptureStderr();
        tapTag("journal_confirm");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(std::filesystem::exists(journal / "page_1" / "photo.png"));
        EXPECT_FALSE(m.content().eraseConfirmation->playing());
        EXPECT_NE(said.find("The journal could not be erased: " + journal.string()), std::string::npos) << said;
        EXPECT_FALSE(visible("journal_popup"));
        EXPECT_TRUE(m.touchable());
    }

    // The lock ended with its block, so the same taps now succeed. This time the menu refuses
    // touches until the confirmation line has played, where the failed erase gave them back at
    // once.
    tapTag("journal_trash");
    ASSERT_TRUE(visible("journal_popup"));
    tapTag("journal_confirm");
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_TRUE(m.content().eraseConfirmation->playing());
    EXPECT_FALSE(m.touchable());
    run(m.content().eraseConfirmation->duration() + 0.1);
    EXPECT_FALSE(visible("journal_popup"));
    EXPECT_TRUE(m.touchable());
}

}  // namespace
