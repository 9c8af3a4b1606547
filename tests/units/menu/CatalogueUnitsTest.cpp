#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/drive/Driver.h"
#include "base/Ref.h"
#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/Texts.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Http.h"
#include "platform/Zip.h"
#include "support/Testing.h"
#include "units/shared/menu/Credits.h"
#include "units/shared/menu/DocumentViewer.h"
#include "units/shared/menu/Menu.h"
#include "units/shared/menu/MenuMemory.h"
#include "units/shared/menu/ParentalGate.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

using app::drive::Driver;
using kidora::menu::UnitState;
using units::shared::menu::Menu;

/// The program on the simulated device, played as a person plays it: a unit chosen on the
/// catalogue, downloaded from the archives built beside the program, opened with PLAY, played
/// through its menu and left again for the catalogue.
class CatalogueUnitsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        units::shared::menu::MenuMemory::reset();
        // A small screen: the flow is the same at every size, and drawing is most of a frame's cost.
        driver = std::make_unique<Driver>(app::drive::DriveOptions{.width = 512, .height = 384, .drawFrames = false});
        ASSERT_TRUE(driver->program().started());
        wait(3);
    }
    void TearDown() override
    {
        driver = nullptr;
        EngineTest::TearDown();
    }

    [[nodiscard]] Menu* menu() const { return dynamic_cast<Menu*>(driver->program().game()->scene()); }
    [[nodiscard]] kidora::menu::Menu* catalogue() const
    {
        return dynamic_cast<kidora::menu::Menu*>(driver->program().game()->scene());
    }
    [[nodiscard]] kidora::menu::UnitInstaller& installer() const { return kidora::Kidora::instance()->installer(); }

    void tapNode(const velbric::core::Node& node)
    {
        const auto& layer = driver->program().game()->sceneLayerGpu();
        const auto b = node.getBounds();
        const float x = (b.x + b.width / 2 - layer.x()) / layer.scaleX();
        const float y = (b.y + b.height / 2 - layer.y()) / layer.scaleY();
        ASSERT_EQ(driver->command("tap " + std::to_string(x) + " " + std::to_string(y))["ok"], true);
    }
    /// Taps the middle of the first node with `tag` that shows with all its groups.
    void tapTag(std::string_view tag)
    {
        for (const auto& node : driver->program().game()->scene()->getNodesByTag(tag)) {
            bool shown = true;
            for (const velbric::core::Node* n = node.get(); n != nullptr; n = n->parent()) {
                shown = shown && n->visible();
            }
            if (shown) {
                tapNode(*node);
                return;
            }
        }
        FAIL() << "no node tagged " << tag << " shows";
    }
    void wait(double seconds) { ASSERT_EQ(driver->command("wait " + std::to_string(seconds))["ok"], true); }
    void key(const char* name) { ASSERT_EQ(driver->command(std::string("key ") + name)["ok"], true); }
    [[nodiscard]] long objects() { return driver->command("stats")["objects"].get<long>(); }

    /// On the catalogue: the unit's icon, DOWNLOAD when it is not installed, and its install.
    /// While a worker fetches or unpacks the archive the clock is held, as a child's clock would
    /// not run ahead of the download.
    void chooseAndInstall(int unit)
    {
        ASSERT_NE(catalogue(), nullptr);
        tapNode(*catalogue()->screen1()->icon(unit).image());
        wait(1.7);
        if (installer().installed(unit)) {
            return;
        }
        tapNode(*catalogue()->screen1()->screen().general_description()->download()->donwload());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (UnitState s = installer().state(unit); s != UnitState::Installed && s != UnitState::NotInstalled;
             s = installer().state(unit)) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "unit " << unit << " did not install";
            if (s == UnitState::Downloading || s == UnitState::Installing) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                driver->device().media().http().pump();
                driver->device().media().zip().pump();
            } else {
                wait(0.05);
            }
        }
        ASSERT_EQ(installer().state(unit), UnitState::Installed);
        wait(0.5);
    }
    void play()
    {
        auto& card = *catalogue()->screen1()->screen().general_description();
        ASSERT_TRUE(card.play()->touchable());
        tapNode(*card.play()->play_button());
        wait(2.5);
    }

    std::unique_ptr<Driver> driver;
};

class CatalogueUnitsPlay : public CatalogueUnitsTest, public ::testing::WithParamInterface<int> {};

/// Every unit: downloaded from its icon, opened with PLAY, its film and voice, the grown-ups'
/// side, a guide, the credits rising, the gate refusing a wrong answer, and Back to the
/// catalogue with as many live objects as the catalogue had before.
TEST_P(CatalogueUnitsPlay, DownloadPlayTheMenuAndReturnToTheCatalogue)
{
    const int unit = GetParam();
    // A first visit downloads the unit; the second is measured against the catalogue it left.
    chooseAndInstall(unit);
    play();
    ASSERT_NE(menu(), nullptr);
    key("back");
    wait(3);
    ASSERT_NE(catalogue(), nullptr);
    const long before = objects();

    chooseAndInstall(unit);
    play();
    Menu* m = menu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->revealed());
    EXPECT_EQ(m->video(), m->content().intro.get()) << "PLAY opens the menu with its introduction";
    EXPECT_TRUE(m->content().introLine->playing());

    tapTag("options");
    wait(2.1);
    ASSERT_EQ(m->side(), Menu::Side::Grownups);

    tapTag(m->content().homeGuideTag);
    wait(m->content().homeGuideLine->duration() + 0.1);
    ASSERT_NE(m->viewer()->document(), nullptr);
    key("back");
    wait(0.7);

    tapTag("credits");
    wait(m->content().creditsLine->duration() + 3.1);
    ASSERT_NE(m->credits(), nullptr);
    EXPECT_LT(m->credits()->scrollY(), 0) << "the credits rise after their pause";
    key("back");
    wait(0.1);

    tapTag(m->content().linkTag);
    wait(m->content().linkLine->duration() + 0.1);
    ASSERT_NE(m->gate(), nullptr);
    const int wrong = m->gate()->rightSlot() % 5 + 1;
    tapNode(*m->gate()->answerButtons()[static_cast<std::size_t>(wrong - 1)]);
    wait(1.7);
    EXPECT_EQ(m->gate(), nullptr);
    EXPECT_EQ(driver->command("log")["events"].dump().find("\"link\""), std::string::npos);

    key("back");  // The grown-ups' side turns back,
    wait(2.3);
    key("back");  // and the main side leaves for the catalogue.
    wait(3);
    ASSERT_NE(catalogue(), nullptr);
    EXPECT_EQ(objects(), before) << "leaving the unit frees all it made";
    EXPECT_EQ(driver->exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllUnits, CatalogueUnitsPlay, ::testing::Range(0, 15),
                         [](const auto& info) { return "unit" + std::to_string(info.param); });

TEST_F(CatalogueUnitsTest, AUnitWhoseMenuCannotBeReadSaysSoOnTheCatalogue)
{
    chooseAndInstall(0);
    std::filesystem::remove(driver->device().storage().storageFolder() + "/unit0/data/menu/menu.dat");
    play();
    ASSERT_NE(catalogue(), nullptr) << "the child stays on the catalogue";
    auto& alerts = kidora::Kidora::instance()->alerts();
    ASSERT_TRUE(alerts.showing());
    EXPECT_EQ(alerts.current().id, kidora::menu::Screen1::kOpenFailedAlert);
    EXPECT_EQ(alerts.current().message, kidora::menu::Texts().open_error());
    key("back");  // Back closes the alert, and only the alert.
    wait(0.5);
    EXPECT_FALSE(alerts.showing());
    EXPECT_FALSE(driver->device().stopped());
    EXPECT_TRUE(catalogue()->screen1()->screen().general_description()->uninstall()->touchable())
        << "the unit can be removed and downloaded again";
    EXPECT_EQ(driver->exitStatus(), 0) << "no caught error";
}

}  // namespace

namespace {

class UnitMenusInSpanish : public testing_support::EngineTest {};

/// A Spanish run shows the menus' own texts in Spanish, in the units with a language switch and
/// in those without one.
TEST_F(UnitMenusInSpanish, ShowTheirTextsInSpanish)
{
    units::shared::menu::MenuMemory::reset();
    Driver driver({.width = 512, .height = 384, .language = "es"});
    for (const int unit : {0, 4, 9}) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        ASSERT_EQ(driver.command("open " + std::to_string(unit))["ok"], true);
        ASSERT_EQ(driver.command("wait 2")["ok"], true);
        const std::string tree = driver.command("tree")["nodes"].dump();
        EXPECT_NE(tree.find("Condiciones de uso"), std::string::npos);
        EXPECT_EQ(tree.find("Terms of use"), std::string::npos);
    }
    EXPECT_EQ(driver.exitStatus(), 0);
}

}  // namespace
