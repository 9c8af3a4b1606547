/*
 * Plays the town of unit 0 by touches on the simulated device and checks what is shown, heard and
 * open to touch. SetUp starts the whole program with a table of units whose unit 0 opens the town,
 * and openFromMenu goes in. The helpers then read the scene on show, so they hold for the visit in
 * progress. A cut-scene test waits for the welcome to end, taps an object, follows the agents'
 * states in order, and waits until the map has control again. Reading the sounds empties the log,
 * so the order of those reads matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "app/Units.h"
#include "kidora/Kidora.h"
#include "units/shared/RunMemory.h"
#include "units/shared/menu/UnitMenu.h"
#include "units/support/DriveStage.h"
#include "units/unit0/Unit.h"
#include "units/unit0/exploration/Exploration.h"
#include "units/unit0/exploration/ai/Ambulancia.h"
#include "units/unit0/exploration/ai/AvatarAlumno.h"
#include "units/unit0/exploration/ai/AvatarCaminante.h"
#include "units/unit0/exploration/ai/AvatarGrill.h"
#include "units/unit0/exploration/ai/AvatarPaseadorPerro.h"
#include "units/unit0/exploration/ai/Barbacoa.h"
#include "units/unit0/exploration/ai/Basura.h"
#include "units/unit0/exploration/ai/Bomberos.h"
#include "units/unit0/exploration/ai/Bus.h"
#include "units/unit0/exploration/ai/Coche.h"
#include "units/unit0/exploration/ai/ColegioPuerta.h"
#include "units/unit0/exploration/ai/Correos.h"
#include "units/unit0/exploration/ai/Crossing.h"
#include "units/unit0/exploration/ai/Obras.h"
#include "units/unit0/exploration/ai/Policia.h"
#include "units/unit0/exploration/animatics/AnimaticAmbulancia.h"
#include "units/unit0/exploration/animatics/AnimaticBasurero.h"
#include "units/unit0/exploration/animatics/AnimaticBomberos.h"
#include "units/unit0/exploration/animatics/AnimaticCartero.h"
#include "units/unit0/exploration/animatics/AnimaticColegio.h"
#include "units/unit0/exploration/animatics/AnimaticCrossing.h"
#include "units/unit0/exploration/animatics/AnimaticObras.h"
#include "units/unit0/exploration/animatics/AnimaticPolicia.h"
#include "units/unit0/exploration/animatics/AnimaticVeterinario.h"
#include "units/unit0/exploration/furnitures/BuzonCorreos.h"
#include "units/unit0/exploration/furnitures/ClinicaVeterinaria.h"
#include "units/unit0/exploration/furnitures/CuboBasura.h"
#include "units/unit0/exploration/furnitures/EdificioConstruccion.h"
#include "units/unit0/exploration/furnitures/Marquesina.h"

namespace {

using units::unit0::exploration::Exploration;
using units::unit0::exploration::ExplorationMap;
using units::unit0::exploration::ai::AIObject;
using units::unit0::exploration::ai::AvatarCaminante;
namespace ai = units::unit0::exploration::ai;
using units::unit0::exploration::animatics::AnimaticAmbulancia;
using units::unit0::exploration::animatics::AnimaticAndamio;
using units::unit0::exploration::animatics::AnimaticBache;
using units::unit0::exploration::animatics::AnimaticBasurero;
using units::unit0::exploration::animatics::AnimaticBomberos;
using units::unit0::exploration::animatics::AnimaticCartero;
using units::unit0::exploration::animatics::AnimaticColegio;
using units::unit0::exploration::animatics::AnimaticCrossing;
using units::unit0::exploration::animatics::AnimaticFuente;
using units::unit0::exploration::animatics::AnimaticPolicia;
using units::unit0::exploration::animatics::AnimaticVeterinario;

/// Unit 0 with the town on its menu's "activity" button, under a menu class of the tests' own.
struct TownUnit : units::unit0::Unit {
    // The tests compare the scene's class name with this one, so they can tell that the menu on
    // show comes from the replaced row.
    static constexpr std::string_view kMenuClass = "town_test::Menu";
    static const Activities kActivities;
};

// Starts from a copy of unit 0's own makers and replaces the one for the activity button, so the
// other buttons keep what they open.
const TownUnit::Activities TownUnit::kActivities = [] {
    TownUnit::Activities makers = units::unit0::Unit::kActivities;
    makers.activity = &units::shared::menu::make<Exploration>;
    return makers;
}();

std::span<const kidora::UnitShell> townUnits()
{
    // A span does not own what it shows, so the rows live in a static that outlasts the program
    // run by a test. They are built at the first call and shared by later ones; rows with a number
    // other than 0 stay as they are.
    static const std::vector<kidora::UnitShell> rows = [] {
        std::vector<kidora::UnitShell> all(app::units().begin(), app::units().end());
        for (auto& row : all) {
            if (row.number == 0) {
                row = units::shared::menu::shell<TownUnit>();
            }
        }
        return all;
    }();
    return rows;
}

/// The town played by touches on the simulated device, from unit 0's menu.
class TownPlayTest : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        // Clears what an earlier test in the same process may have left, before the program
        // starts.
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(0));
        app::Options options;
        options.storage = storage.path().string();
        velbric::core::GameClass program = app::Program::gameClass(options);
        // The first maker is moved into the lambda before the lambda takes its place, so it still
        // builds the root. The units are put in before the root is handed back, and so before a
        // menu can open. The cast to a reference throws if the root is of another class, which
        // fails the test at its cause.
        program.create = [make = std::move(program.create)] {
            auto root = make();
            dynamic_cast<kidora::Kidora&>(*root).setUnits(townUnits());
            return root;
        };
        app::drive::DriveOptions drive;
        // Asked here and not in a constructor, so the answer of the derived fixture is the one
        // that counts.
        drive.drawFrames = drawsFrames();
        startProgram(drive, std::move(program));
        // A fatal failure in SetUp keeps the test's body from running, so the bodies can take it
        // that the menu is on show.
        ASSERT_EQ(run("open 0")["scene"], TownUnit::kMenuClass);
    }
    /// Whether every frame draws, as on the device; a play that reads only the tree and the events
    /// leaves it to its shots, since drawing the films in software takes most of its time.
    [[nodiscard]] virtual bool drawsFrames() const { return true; }
    // Null while another scene, such as the menu, is on show. map() follows this pointer and the
    // town's map without asking, so it may be called once openFromMenu has seen both.
    [[nodiscard]] static Exploration* town() { return dynamic_cast<Exploration*>(current()); }
    [[nodiscard]] static ExplorationMap& map() { return *town()->map(); }
    /// The welcome line has ended: the map takes touches and its idle timers run.
    [[nodiscard]] static bool welcomed() { return map().touchable() && map().swipeTimerRunning(); }
    using DriveStage::openFromMenu;
    void openFromMenu()
    {
        // Waits for the scene and then for its map, which can come later. Once both are there the
        // other helpers may be used, though the welcome may still be running.
        ASSERT_TRUE(openFromMenu(
            "activity", [] { return town() != nullptr && town()->map() != nullptr; }, 30))
            << "the menu's button opens the town";
    }
    // The reference belongs to the map of the current visit. A test that goes home and comes back
    // has to look its objects up again.
    template <class T>
    [[nodiscard]] static T& find()
    {
        auto* found = map().getObject<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    template <class T>
    [[nodiscard]] static T& animatic()
    {
        // The map holds its cut-scenes under their common base, so the cast finds the one asked
        // for. A reference cannot say "none", so a missing one is an exception, which the test
        // framework reports as a failure.
        for (const auto& each : map().animatics()) {
            if (auto* a = dynamic_cast<T*>(each.get())) {
                return *a;
            }
        }
        throw std::runtime_error("no such cut-scene");
    }
    /// Brings `object` into the middle of the screen and taps its picture `lift` units above the
    /// middle of its cell (moved by `dx`, `dy` cells), where it is drawn solid.
    void tapObject(units::unit0::exploration::iso::IsoObject& object, float lift = 30, double dx = 0, double dy = 0)
    {
        using units::unit0::exploration::iso::IsoTile;
        // The scroll comes first because an agent far off is not on the stage and could not be
        // touched. The short wait lets frames pass, in which the map measures again what is on
        // screen; the check below relies on that.
        map().scrollTo(object.x(), object.y());
        run("wait 0.2");
        ASSERT_TRUE(object.screen());
        // Half a cell is added to reach the middle of the cell, which is projected to map units
        // and moved by the map's own position. One cell more in x goes 44 right and 22 down, one
        // more in y 44 left and 22 down, so a dy of -1 moves the tap 44 right and 22 up. The lift
        // is subtracted because y grows downward.
        const double cx = object.x() + 0.5 + dx, cy = object.y() + 0.5 + dy;
        const double x = map().x() + IsoTile::getVisualX(cx, cy);
        const double y = map().y() + IsoTile::getVisualY(cx, cy) - lift;
        tapAt(x, y);
    }
    /// The ids of the sounds that started since the last look.
    std::vector<std::string> sounds()
    {
        std::vector<std::string> ids;
        // Reading the log takes its events out, those of other kinds included. The list is copied
        // into a variable because the answer of run() is a temporary that would be gone while the
        // loop still walks through it.
        const nlohmann::ordered_json events = run("log")["events"];
        for (const auto& e : events) {
            // Events differ in their fields, so a missing kind or id reads as empty text and does
            // not throw.
            if (e.value("kind", "") == "audio") {
                ids.push_back(e.value("id", ""));
            }
        }
        return ids;
    }
    static bool has(const std::vector<std::string>& ids, std::string_view id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    /// Control is the map's again: it takes touches, and its hints and music run.
    [[nodiscard]] static bool mapHasControl()
    {
        // More is asked than in welcomed(): a cut-scene also occupies the map's current scene and
        // can close the whole town to touches, and both must be over before the next tap can
        // count.
        return map().animatic() == nullptr && map().touchable() && town()->touchable() && map().swipeTimerRunning();
    }
    /// A finger across the middle of the screen, `dx` units to the side, lifted at the end.
    void swipe(float dx, float dy = 0)
    {
        // The path is centred on x 512: a dx of 200 runs from 412 to 612, a negative one from
        // right to left. A dx of 700 runs from 162 to 862 and so still fits on the screen. With dy
        // the finger ends lower than it started.
        run("drag " + std::to_string(512 - dx / 2) + " 384 " + std::to_string(512 + dx / 2) + " " +
            std::to_string(384 + dy) + " 0.4");
        run("wait 0.1");
    }
};

TEST_F(TownPlayTest, TheWelcomeSlidesTheTownAndDragsKeepToTheDiagonalBetweenItsEnds)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15)) << "the welcome line ends";
    // The start lies on the town's diagonal, where y is minus half of x: 200 gives -100.
    EXPECT_FLOAT_EQ(map().x(), 200);
    EXPECT_FLOAT_EQ(map().y(), -100);
    EXPECT_TRUE(map().swipeTimerRunning());
    shot("town-start");

    // Straight up and down the town stays; across, it moves along its diagonal, twice the finger.
    swipe(0, 300);
    EXPECT_FLOAT_EQ(map().x(), 200);
    swipe(200);                       // The finger to the right brings the far end nearer.
    // That makes 300 units of travel, from 200 to about 500; asking for more than 450 leaves room
    // for the steps in which the drag is reported.
    EXPECT_GT(map().x(), 200 + 250);  // 150 units of finger past the threshold, doubled.
    // Truncation goes toward zero, so an x of 501 gives -250 and not -251.
    EXPECT_FLOAT_EQ(map().y(), std::trunc(-map().x() / 2));
    swipe(300);
    shot("town-middle");
    // A swipe of 700 moves the town by about 1300 units, so eight of them ask for far more than
    // its length. The town must stop at 3072, with y at -3072 / 2 = -1536.
    for (int i = 0; i < 8; ++i) {
        swipe(700);
    }
    EXPECT_FLOAT_EQ(map().x(), 3072);
    EXPECT_FLOAT_EQ(map().y(), -1536);
    shot("town-end");
    run("stats");
    run("wait 2");
    const auto stats = run("stats");
    EXPECT_LE(stats["draw_calls"].get<int>(), 30) << stats.dump();
    std::cout << "town at its far end: " << stats.dump() << "\n";
    // The same excess the other way must end at 0 and not beyond.
    for (int i = 0; i < 8; ++i) {
        swipe(-700);
    }
    EXPECT_FLOAT_EQ(map().x(), 0);
    EXPECT_FLOAT_EQ(map().y(), 0);
    EXPECT_EQ(driver->exitStatus(), 0);
}

// The town's pictures come from two atlases (the furniture, and all that moves), so that its
// depth-sorted objects draw in a few batches wherever the camera stands: every batch is a draw
// call, and a town whose agents each brought an atlas of their own drew twice as many.
TEST_F(TownPlayTest, TheTownDrawsInAFewBatchesAlongItsWholeLength)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    int most = 0;
    // Steps of 128 from 0 to 3072 give 25 places of the camera. The map is placed directly, so the
    // halving of y, which a drag does by itself, has to be done here.
    for (int x = 0; x <= 3072; x += 128) {
        map().setPosition(static_cast<float>(x), std::trunc(-static_cast<float>(x) / 2));
        // One step: the frame of the jump, drawn whole, since the whole map moved (the frames after
        // it draw only the walkers' rectangles, each with the batches that cross it).
        run("wait 0.016");
        const auto stats = run("stats");
        // Keeps the worst place and not a mean, since one crowded view is enough to slow the town
        // there.
        most = std::max(most, stats["draw_calls"].get<int>());
        std::cout << "town at x " << x << ": " << stats["draw_calls"] << " draw calls\n";
    }
    EXPECT_LE(most, 6);
}

TEST_F(TownPlayTest, AnIdleChildGetsTheSwipeHintsAndTheTapGhosts)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    // Throws away the events of the welcome, so that the line found further down must have come
    // after it.
    run("log");
    // Ghosts come every 4 s over the places that can be tapped (the hospital is in view).
    ASSERT_TRUE(waitFor([] { return map().ghostsShown() > 0; }, 5)) << "tap ghosts";
    shot("town-ghosts");
    // Read before the hand shows, so the later wait can tell that the hint has moved the town.
    const float before = map().x();
    ASSERT_TRUE(waitFor([] { return map().hand().visible(); }, 12)) << "the swipe hint's hand";
    const auto events = run("log")["events"];
    bool line = false;
    for (const auto& e : events) {
        // The beginning of the id is enough; what follows it does not matter here.
        line = line || e["id"].get<std::string>().starts_with("vo_ce_timeout");
    }
    EXPECT_TRUE(line) << events.dump();
    ASSERT_TRUE(waitFor([&] { return map().x() != before; }, 3)) << "the hint slides the town";
    // A finger going down cuts the hint off where it stands.
    run("down 1 512 384");
    EXPECT_FALSE(map().hand().visible());
    EXPECT_FALSE(map().swipeTimerRunning());
    // The timer stood still while the finger was down. Lifting it is what sets the idle time going
    // again, as the check after the short wait shows.
    run("up 1");
    run("wait 0.2");
    EXPECT_TRUE(map().swipeTimerRunning());
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownPlayTest, WalkersGoOnTheirRoundsAndWaveWhenTapped)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto walkers = map().getObjects<AvatarCaminante>();
    ASSERT_EQ(walkers.size(), 3U);
    auto* walker = walkers.front();
    const double startY = walker->y();
    const double startX = walker->x();
    // Both axes are compared because a step along the cells changes one of them and leaves the
    // other as it was.
    ASSERT_TRUE(waitFor([&] { return walker->x() != startX || walker->y() != startY; }, 8)) << "it walks on";
    // The walker may have gone out of view in the meantime, and a tap reaches what is on the
    // screen.
    map().scrollTo(walker->x(), walker->y());
    run("wait 0.1");
    ASSERT_TRUE(walker->screen());
    tapNode(walker->node());
    EXPECT_EQ(walker->state(), AvatarCaminante::STATE_ANDAR_ACTIVA);
    shot("town-walker");
    // It waves on its way, or where it stands, and then walks its round again.
    const bool walking = walker->moving();
    const double x = walker->x(), y = walker->y();
    run("wait 1");
    // Whatever it was doing when tapped it must still be doing: a walker on its way has changed
    // place after the second, and one that stood has not. Waving neither stops it nor sets it off.
    EXPECT_EQ(walking, walker->x() != x || walker->y() != y);
    EXPECT_EQ(walker->state(), AvatarCaminante::STATE_ANDAR_ACTIVA);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownPlayTest, HomeReturnsToTheMenuAndVisitsLeaveTheFiguresLevel)
{
    nlohmann::ordered_json first;
    // The first visit sets the figures to compare with, taken back in the menu, so what is loaded
    // once and kept does not count as growth. The second visit leaves in the middle of the
    // welcome, the third after it, and both must come back to the same level.
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        openFromMenu();
        run(visit == 1 ? "wait 1" : "wait 6");  // During the welcome, and after it.
        tapNode(*current()->getNodeByTag("common_home"));
        ASSERT_TRUE(waitFor([] { return current()->className() == TownUnit::kMenuClass; }, 5));
        // Gives the town that was left time to go before the figures are read.
        run("wait 3");
        const auto figures = units_testing::settledStats(*driver);
        if (visit == 0) {
            first = figures;
        } else {
            EXPECT_TRUE(units_testing::sameFigures(first, figures));
        }
    }
    EXPECT_EQ(driver->exitStatus(), 0);
}

/// The cut-scenes, played by touches with the frames left to the shots.
class TownCutSceneTest : public TownPlayTest {
protected:
    [[nodiscard]] bool drawsFrames() const override { return false; }
};

TEST_F(TownCutSceneTest, TheSchoolBusBringsTheChildrenAndTheClassroomShowsItsLessonThenTheTownReturns)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& bus = find<ai::Bus>();
    auto& school = animatic<AnimaticColegio>();
    // The walk that follows starts with the bus short of the school. Were it past that row
    // already, the places and times expected below would not fit.
    ASSERT_LT(bus.cellY(), AnimaticColegio::kRefY);
    // The result is dropped on purpose: the call empties the log, so the sounds read later belong
    // to the cut-scene.
    sounds();
    // The bus is longer than its cell, so the tap goes one cell back along y and 40 units up, onto
    // its body.
    tapObject(bus, 40, 0, -1);
    ASSERT_EQ(map().animatic(), &school) << "a tap on the bus at its stop starts the school";
    EXPECT_FALSE(map().touchable());
    EXPECT_FALSE(map().swipeTimerRunning());
    run("wait 2");
    shot("town-school-bus");
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_school"));
    // Standing still is also true of a bus waiting at its stop, so its column is asked as well.
    ASSERT_TRUE(waitFor([&] { return !bus.moving() && bus.cellX() == 18; }, 15)) << "the bus drives to the school";
    EXPECT_DOUBLE_EQ(bus.x(), 18);
    EXPECT_NEAR(bus.y(), 43, 0.02);
    EXPECT_EQ(bus.state(), ai::Bus::STATE_ABRIR_PUERTAS);
    ASSERT_TRUE(waitFor(
        [] {
            for (auto* pupil : map().getObjects<ai::AvatarAlumno>()) {
                if (pupil->state() == ai::AvatarAlumno::STATE_ANDAR) {
                    return true;
                }
            }
            return false;
        },
        5))
        << "the pupils step off";
    run("wait 2");
    shot("town-school-pupils");
    ASSERT_TRUE(waitFor([&] { return school.video() != nullptr; }, 20)) << "the classroom";
    EXPECT_TRUE(school.inside());
    // The town takes no touches during the change of picture, though the video is there already.
    // The back button is looked at once that is over.
    ASSERT_TRUE(waitFor([&] { return town()->touchable(); }, 3)) << "the dip in ends";
    ASSERT_NE(school.backButton(), nullptr);
    EXPECT_NE(school.backButton()->parent(), nullptr) << "back stands over the classroom";
    run("wait 3");
    shot("town-school-classroom");
    // The whole lesson, then a while of the class at work, then the town.
    ASSERT_TRUE(waitFor([&] { return school.idleEndArmed(); }, 30)) << "the lesson ends";
    // Kept in a variable because a second call would find the log empty, and two lines have to be
    // looked for in the same stretch.
    const auto lesson = sounds();
    EXPECT_TRUE(has(lesson, "vo_ce_di_school"));
    EXPECT_TRUE(has(lesson, "vo_ce_ai_school"));
    // Nothing is touched in between: the classroom must close when its own timer runs out.
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 8)) << "the town returns";
    EXPECT_EQ(school.video(), nullptr);
    // Video, bus and door are all back as before the scene; a state left over would show in the
    // town or hold up the next start.
    EXPECT_EQ(bus.state(), AIObject::STATE_NONE);
    EXPECT_EQ(find<ai::ColegioPuerta>().state(), ai::ColegioPuerta::STATE_CERRADA);
    EXPECT_TRUE(has(sounds(), "music_activity"));
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, BackFromTheClassroomEndsTheSchoolForGoodAndALaterFireRunsItsCourse)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& school = animatic<AnimaticColegio>();
    auto& door = find<ai::ColegioPuerta>();
    // From the door the bus, away from its stop, comes back to it first.
    tapObject(door, 35, -0.5, 0);
    ASSERT_EQ(map().animatic(), &school);
    // The door opens before the bus has arrived, so this comes early in the scene.
    ASSERT_TRUE(waitFor([&] { return door.state() == ai::ColegioPuerta::STATE_ABRIR; }, 3)) << "the bell, the door";
    // The long limit covers the bus's way back to its stop, its drive to the school, the pupils
    // and the whole lesson.
    ASSERT_TRUE(waitFor([&] { return school.idleEndArmed(); }, 60)) << "the classroom's lesson ends";
    // Lets part of the leaving timer run, so that back is pressed while it is still pending.
    run("wait 1");
    tapNode(*school.backButton());
    EXPECT_FALSE(school.idleEndArmed()) << "back ends what the classroom had still to do";
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 3));
    EXPECT_EQ(door.state(), ai::ColegioPuerta::STATE_CERRADA);
    // Within the five seconds the classroom would have had left, the fire starts and is not cut.
    auto& fire = animatic<AnimaticBomberos>();
    tapObject(find<ai::Barbacoa>());
    ASSERT_EQ(map().animatic(), &fire);
    // Six seconds is more than the timer had left, so a timer that had outlived the back button
    // would have fired by now and ended the fire.
    run("wait 6");
    EXPECT_EQ(map().animatic(), &fire) << "the fire runs on";
    EXPECT_EQ(find<ai::Bus>().state(), AIObject::STATE_NONE) << "the school's stop did not run again";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, TheFirefightersPutOutTheBarbecueAndTheTruckLeavesAfterControlReturns)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& barbecue = find<ai::Barbacoa>();
    auto& flames = find<ai::BarbacoaFuego>();
    auto& truck = find<ai::CamionBomberos>();
    auto& hose = find<ai::AvatarBombero01>();
    auto& fire = animatic<AnimaticBomberos>();
    sounds();
    tapObject(barbecue);
    ASSERT_EQ(map().animatic(), &fire);
    ASSERT_TRUE(waitFor([&] { return flames.state() == ai::BarbacoaFuego::STATE_FUEGO; }, 5)) << "it flares up";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_firefighter"));
    // The guests must react together with the flames, so each one is checked and not just the
    // first found.
    for (auto* guest : map().getObjects<ai::AvatarGrill>()) {
        EXPECT_EQ(guest->state(), ai::AvatarGrill::STATE_FUEGO);
    }
    shot("town-fire-flames");
    // The truck is waited for twice: first driving with its lights, then standing. Waiting for the
    // second alone would not show that it came with its lights on.
    ASSERT_TRUE(waitFor([&] { return truck.state() == ai::CamionBomberos::STATE_MARCHA_LUCES; }, 5));
    run("wait 2");
    shot("town-fire-truck");
    ASSERT_TRUE(waitFor([&] { return truck.state() == ai::CamionBomberos::STATE_IDLE; }, 20)) << "it arrives";
    EXPECT_DOUBLE_EQ(truck.x(), 21);
    EXPECT_DOUBLE_EQ(truck.y(), 73);
    ASSERT_TRUE(waitFor([&] { return hose.state() == ai::AvatarBombero01::STATE_IDLE; }, 15)) << "the hoses";
    run("wait 1.5");
    shot("town-fire-hoses");
    // Control comes back while the truck is still at the scene, which is what the next steps
    // depend on.
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 10)) << "the fire is out";
    EXPECT_EQ(flames.state(), AIObject::STATE_NONE);
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_firefighter"));
    // The town is the child's while the truck is still there; its barbecue starts nothing yet.
    EXPECT_NE(truck.state(), AIObject::STATE_NONE);
    // The tap lands on the barbecue as before, but no cut-scene may start while the truck of the
    // last one is still in use.
    tapObject(barbecue);
    EXPECT_EQ(map().animatic(), nullptr);
    ASSERT_TRUE(waitFor([&] { return truck.state() == ai::CamionBomberos::STATE_MARCHA; }, 15)) << "it drives off";
    ASSERT_TRUE(waitFor([&] { return truck.state() == AIObject::STATE_NONE; }, 15));
    // The truck stopped at row 73 and goes out of use at 86, so it has driven on 13 cells and did
    // not vanish where it stood.
    EXPECT_DOUBLE_EQ(truck.y(), 86);
    EXPECT_EQ(barbecue.state(), ai::Barbacoa::STATE_REPOSO) << "the cook is back at his grill";
    EXPECT_EQ(flames.state(), ai::BarbacoaFuego::STATE_HUMO);
    // With the truck gone and the cook and the smoke back, the same tap that did nothing before
    // must start the scene again.
    tapObject(barbecue);
    EXPECT_EQ(map().animatic(), &fire) << "and the fire can come again";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, ThePostmanEmptiesThePostBoxAndTheVanTakesTheLettersAway)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& box = find<units::unit0::exploration::furnitures::BuzonCorreos>();
    auto& van = find<ai::FurgonetaCorreos>();
    auto& postman = find<ai::AvatarCartero>();
    auto& round = animatic<AnimaticCartero>();
    sounds();
    tapObject(box, 45);
    ASSERT_EQ(map().animatic(), &round);
    // The van's place is checked when the postman gets out, since that is when it must stand
    // exactly at its stop.
    ASSERT_TRUE(waitFor([&] { return van.state() == ai::FurgonetaCorreos::STATE_BAJA_CARTERO; }, 15)) << "it stops";
    EXPECT_DOUBLE_EQ(van.x(), AnimaticCartero::kLane);
    EXPECT_DOUBLE_EQ(van.y(), AnimaticCartero::kStopY);
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_mailcarrier"));
    ASSERT_TRUE(waitFor([&] { return postman.state() == ai::AvatarCartero::STATE_COGE_CARTAS; }, 8)) << "the box";
    EXPECT_EQ(postman.cellX(), 20);
    shot("town-mail");
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 20)) << "the van drives off with the letters";
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_mailcarrier"));
    // Having no state is how an agent is off the map's stage: he has to be gone before the van is
    // seen to drive away with him.
    EXPECT_EQ(postman.state(), AIObject::STATE_NONE) << "he is in the van";
    // The van outlasts the cut-scene, so the second tap waits for it to be done and not just for
    // control.
    ASSERT_TRUE(waitFor([&] { return van.state() == AIObject::STATE_NONE; }, 20)) << "out of sight";
    tapObject(box, 45);
    EXPECT_EQ(map().animatic(), &round) << "and it comes again";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, ThePoorlyPuppyIsCarriedToTheVetWhoMakesItWell)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& owner = find<ai::AvatarPaseadorPerro>();
    auto& vet = animatic<AnimaticVeterinario>();
    sounds();
    tapObject(owner, 35);
    ASSERT_EQ(map().animatic(), &vet) << "a tap on the dog walker";
    ASSERT_TRUE(waitFor([&] { return owner.state() == ai::AvatarPaseadorPerro::STATE_ENFERMA; }, 3));
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_veterinarian"));
    run("wait 0.3");
    shot("town-vet-poorly");
    // The video marks the step from the street to the inside, so the owner's cell can be read as
    // the place where she went in.
    ASSERT_TRUE(waitFor([&] { return vet.video() != nullptr; }, 20)) << "she carries it to the animal hospital";
    // The door is given in fractions of a cell or whole ones alike; the cast cuts it down to the
    // cell, which is what cellX() reports.
    EXPECT_EQ(owner.cellX(), static_cast<int>(AnimaticVeterinario::kDoorX));
    EXPECT_EQ(owner.cellY(), static_cast<int>(AnimaticVeterinario::kDoorY));
    run("wait 5");
    shot("town-vet-inside");
    ASSERT_TRUE(waitFor([&] { return vet.idleEndArmed(); }, 30)) << "the vet's work ends";
    // Read once for both lines, the one spoken during the vet's work and the one after it.
    const auto inside = sounds();
    EXPECT_TRUE(has(inside, "vo_ce_di_veterinarian"));
    EXPECT_TRUE(has(inside, "vo_ce_ai_veterinarian"));
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 8)) << "the town returns";
    EXPECT_EQ(owner.state(), ai::AvatarPaseadorPerro::STATE_NORMAL_ANDAR) << "out for her walk again";
    // The animal hospital starts it too.
    tapObject(find<units::unit0::exploration::furnitures::ClinicaVeterinaria>(), 60, 1, 1);
    EXPECT_EQ(map().animatic(), &vet);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, TheAmbulanceTakesTheHurtBoyToTheHospitalWhereTheDoctorBandagesHisKnee)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& boy = find<ai::AvatarSaltador>();
    auto& ambulance = find<ai::Ambulancia>();
    auto& medic = find<ai::AvatarParamedico>();
    auto& scene = animatic<AnimaticAmbulancia>();
    // The starting state is checked here because the same state at the end is the proof that the
    // boy has recovered.
    EXPECT_EQ(boy.state(), ai::AvatarSaltador::STATE_IDLE) << "he is skipping";
    sounds();
    tapObject(boy, 20);
    ASSERT_EQ(map().animatic(), &scene) << "a tap on the boy";
    ASSERT_TRUE(waitFor([&] { return boy.state() == ai::AvatarSaltador::STATE_LESIONA; }, 3)) << "he trips";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_doctor_office"));
    ASSERT_TRUE(waitFor([&] { return ambulance.state() == ai::Ambulancia::STATE_MARCHA_LUCES; }, 5));
    EXPECT_EQ(boy.state(), ai::AvatarSaltador::STATE_IDLE_LESIONADO);
    run("wait 0.5");
    shot("town-ambulance-hurt");
    run("wait 2");
    shot("town-ambulance-racing");
    // The medic loads and unloads with different states, so this wait can end at the boy's side
    // and not at the hospital.
    ASSERT_TRUE(waitFor([&] { return medic.state() == ai::AvatarParamedico::STATE_SUBIR; }, 20)) << "the stretcher";
    EXPECT_DOUBLE_EQ(ambulance.x(), AnimaticAmbulancia::kLane);
    EXPECT_DOUBLE_EQ(ambulance.y(), AnimaticAmbulancia::kBoyStopY);
    // He stands in the column next to the boy's and not on top of him.
    EXPECT_EQ(medic.cellX(), static_cast<int>(ai::AvatarSaltador::kX) + 1);
    ASSERT_TRUE(waitFor([&] { return medic.state() == ai::AvatarParamedico::STATE_ANDAR_CAMILLA_CARGADO; }, 5));
    run("wait 0.3");
    shot("town-ambulance-stretcher");
    ASSERT_TRUE(waitFor([&] { return medic.state() == ai::AvatarParamedico::STATE_BAJAR; }, 20)) << "at the hospital";
    // The lane is the same as before; what tells the second stop from the first is its row.
    EXPECT_DOUBLE_EQ(ambulance.y(), AnimaticAmbulancia::kDoorStopY);
    run("wait 1");
    shot("town-ambulance-hospital");
    ASSERT_TRUE(waitFor([&] { return scene.video() != nullptr; }, 10)) << "in at the door";
    EXPECT_EQ(medic.cellX(), static_cast<int>(AnimaticAmbulancia::kDoorX));
    EXPECT_EQ(medic.cellY(), static_cast<int>(AnimaticAmbulancia::kDoorY));
    run("wait 8");
    shot("town-ambulance-inside");
    ASSERT_TRUE(waitFor([&] { return scene.idleEndArmed(); }, 30)) << "the doctor's work ends";
    const auto inside = sounds();
    EXPECT_TRUE(has(inside, "vo_ce_di_doctor_office"));
    EXPECT_TRUE(has(inside, "vo_ce_ai_doctor_office"));
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 8)) << "the town returns";
    EXPECT_EQ(boy.state(), ai::AvatarSaltador::STATE_IDLE) << "skipping again";
    // The ambulance and its medic belong to the scene and must be out of use when it ends, while
    // the boy stays in the town.
    EXPECT_EQ(ambulance.state(), AIObject::STATE_NONE);
    EXPECT_EQ(medic.state(), AIObject::STATE_NONE);
    // The hospital starts it too.
    tapObject(find<units::unit0::exploration::furnitures::Marquesina>(), 90, 2, 2);
    EXPECT_EQ(map().animatic(), &scene);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, TheRefuseCollectorTipsTheTappedBinIntoHisTruckAndPutsItBack)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto bins = map().getObjects<units::unit0::exploration::furnitures::CuboBasura>();
    ASSERT_EQ(bins.size(), 2U);
    // The second bin is tapped, so that a scene which went to the first one found would be caught
    // by the column checked below.
    auto& bin = *bins[1];
    auto& truck = find<ai::CamionBasura>();
    auto& collector = find<ai::AvatarBasurero>();
    auto& round = animatic<AnimaticBasurero>();
    sounds();
    tapObject(bin, 20);
    ASSERT_EQ(map().animatic(), &round) << "a tap on a garden's bin";
    ASSERT_TRUE(waitFor([&] { return truck.state() == ai::CamionBasura::STATE_ABRIR_PUERTA; }, 15)) << "it stops";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_sanitationworker"));
    EXPECT_DOUBLE_EQ(truck.x(), AnimaticBasurero::kLane);
    EXPECT_DOUBLE_EQ(truck.y(), AnimaticBasurero::kStopY);
    ASSERT_TRUE(waitFor([&] { return collector.state() == ai::AvatarBasurero::STATE_CON_CUBO_ANDAR; }, 10));
    EXPECT_EQ(collector.cellX(), static_cast<int>(bin.x())) << "he fetches the bin tapped";
    // The collector's own picture includes the bin he pushes, so the one in the garden has to be
    // hidden or it would be seen twice.
    EXPECT_FALSE(bin.node().visible()) << "he wheels it";
    run("wait 1");
    shot("town-refuse-bin");
    // Nobody walks in front of him on his way back to the truck and as he tips the bin.
    const auto walkers = map().getObjects<AvatarCaminante>();
    // The area reaches two cells to either side and, in y, from 2 behind to 4 ahead, since larger
    // y is drawn in front. With the collector at (20, 50), a walker at (21, 53) counts and one at
    // (21, 54) does not, as the ends in y are left out. Walkers with a negative state are passed
    // over.
    auto inFront = [&] {
        return std::any_of(walkers.begin(), walkers.end(), [&](const AvatarCaminante* w) {
            return w->state() >= 0 && std::abs(w->x() - collector.x()) <= 2 && w->y() > collector.y() - 2 &&
                   w->y() < collector.y() + 4;
        });
    };
    // The check sits inside the condition, so it is made at each poll on the way back and not just
    // at the end.
    ASSERT_TRUE(waitFor(
        [&] {
            EXPECT_FALSE(inFront()) << "a walker stands in front of the collector";
            return collector.state() == ai::AvatarBasurero::STATE_TIRANDO_BASURA;
        },
        10));
    // Well into the tipping, to see that nobody has walked up after it began.
    run("wait 0.8");
    EXPECT_FALSE(inFront());
    shot("town-refuse-tip");
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 25)) << "the truck drives off";
    EXPECT_TRUE(bin.node().visible()) << "the bin is back in its place";
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_sanitationworker"));
    EXPECT_EQ(collector.state(), AIObject::STATE_NONE) << "he is in the cab";
    // The truck is waited for although the map has control already: the next round needs it.
    ASSERT_TRUE(waitFor([&] { return truck.state() == AIObject::STATE_NONE; }, 20)) << "out of sight";
    tapObject(*bins[0], 20);
    EXPECT_EQ(map().animatic(), &round) << "and it comes again, for the other bin";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, ThePoliceOfficerHelpsTwoDriversAfterABumpUntilTheyShakeHands)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& officer = find<ai::AvatarPolicia>();
    auto& red = find<ai::Coche01>();
    auto& blue = find<ai::Coche02>();
    auto& driver01 = find<ai::AvatarConductor01>();
    auto& driver02 = find<ai::AvatarConductor02>();
    auto& police = animatic<AnimaticPolicia>();
    sounds();
    tapObject(officer, 35);
    ASSERT_EQ(map().animatic(), &police) << "a tap on the officer";
    // Both cars are compared with their places at the moment of the bump, before the drivers get
    // out.
    ASSERT_TRUE(waitFor([&] { return red.state() == ai::Coche::STATE_IMPACTO; }, 15)) << "the bump";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_policeofficer"));
    EXPECT_DOUBLE_EQ(red.x(), AnimaticPolicia::kLane);
    EXPECT_DOUBLE_EQ(red.y(), AnimaticPolicia::kRedY);
    EXPECT_DOUBLE_EQ(blue.x(), AnimaticPolicia::kLane);
    EXPECT_DOUBLE_EQ(blue.y(), AnimaticPolicia::kBlueY);
    ASSERT_TRUE(waitFor([&] { return officer.state() == ai::AvatarPolicia::STATE_MEDIAR; }, 15)) << "she runs over";
    EXPECT_EQ(officer.cellY(), static_cast<int>(AnimaticPolicia::kHelpY));
    EXPECT_EQ(driver01.state(), ai::AvatarConductor01::STATE_DISCUSION);
    EXPECT_EQ(driver02.state(), ai::AvatarConductor02::STATE_DISCUSION);
    // They talk across the road, so they must share a row or their pictures would look past one
    // another.
    EXPECT_EQ(driver01.cellY(), driver02.cellY()) << "face to face";
    run("wait 0.5");
    shot("town-police-talk");
    ASSERT_TRUE(waitFor([&] { return driver01.state() == ai::AvatarConductor01::STATE_RECONCILIACION; }, 10));
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_policeofficer"));
    run("wait 0.5");
    shot("town-police-friends");
    // Control returns when she is back at her post, and so her place can be compared exactly.
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 20)) << "she walks back to her beat";
    EXPECT_EQ(officer.state(), ai::AvatarPolicia::STATE_IDLE);
    EXPECT_DOUBLE_EQ(officer.y(), ai::AvatarPolicia::kY);
    // The cars drive off after control has returned, so this is a wait of its own. Red is known by
    // its state and blue by its movement.
    ASSERT_TRUE(waitFor([&] { return red.state() == ai::Coche::STATE_MARCHA && blue.moving(); }, 15));
    EXPECT_EQ(driver01.state(), AIObject::STATE_NONE) << "both back in their cars";
    EXPECT_EQ(driver02.state(), AIObject::STATE_NONE);
    tapObject(officer, 35);
    EXPECT_EQ(map().animatic(), &police) << "and it comes again";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, TheCrossingGuardStopsTheCarsWhileTheChildrenCrossToSchool)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& guard = find<ai::AvatarCrossing>();
    const auto cars = map().getObjects<ai::CocheCrossing>();
    ASSERT_EQ(cars.size(), 2U);
    auto& crossing = animatic<AnimaticCrossing>();
    sounds();
    tapObject(guard, 35);
    ASSERT_EQ(map().animatic(), &crossing) << "a tap on the guard";
    // The sign has to be up before the children and the cars are looked at, since it is what both
    // go by.
    ASSERT_TRUE(waitFor([&] { return guard.state() == ai::AvatarCrossing::STATE_CRUCE; }, 5)) << "her sign up";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_crossingguard"));
    EXPECT_EQ(guard.cellX(), static_cast<int>(AnimaticCrossing::kStandX));
    // The children cross on the road while the cars wait short of the crossing.
    std::vector<ai::AvatarAlumno*> children;
    // The pupils are shared with the school bus, and those with a negative state have no part in
    // this scene. Taken now, with the scene running, the list holds the ones that cross.
    for (auto* pupil : map().getObjects<ai::AvatarAlumno>()) {
        if (pupil->state() >= 0) {
            children.push_back(pupil);
        }
    }
    ASSERT_TRUE(waitFor(
        [&] {
            return std::any_of(children.begin(), children.end(), [](const ai::AvatarAlumno* c) {
                // The road runs between columns 21 and 24, both ends left out, so a child still on
                // the pavement does not count.
                return c->cellY() == static_cast<int>(AnimaticCrossing::kRowY) && c->x() > 21 && c->x() < 24;
            });
        },
        15))
        << "a child on the crossing";
    // children.back() further down needs at least one entry.
    ASSERT_FALSE(children.empty());
    for (const auto* car : cars) {
        EXPECT_FALSE(car->moving());
        // Standing still is not enough: the cars must also have stopped more than a cell before
        // the guard's row.
        EXPECT_LT(car->y(), ai::AvatarCrossing::kY - 1) << "stopped for her sign";
    }
    EXPECT_EQ(guard.state(), ai::AvatarCrossing::STATE_CRUCE);
    shot("town-crossing");
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 25)) << "she steps back";
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_crossingguard"));
    EXPECT_EQ(guard.state(), ai::AvatarCrossing::STATE_REPOSO);
    EXPECT_DOUBLE_EQ(guard.x(), ai::AvatarCrossing::kX);
    ASSERT_TRUE(waitFor([&] { return children.back()->state() == AIObject::STATE_NONE; }, 10)) << "in at the door";
    // The cars drive on after control has returned. They must be out of use before the tap that
    // asks for a second round.
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(cars.begin(), cars.end(), [](auto* c) { return c->state() == AIObject::STATE_NONE; });
        },
        30))
        << "the cars drove on";
    tapObject(guard, 35);
    EXPECT_EQ(map().animatic(), &crossing) << "and it comes again";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, TheBuilderLaysARowOfBricksFromTheScaffold)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& house = find<units::unit0::exploration::furnitures::EdificioConstruccion>();
    auto& scaffold = find<ai::Andamio>();
    auto& builder = find<ai::AvatarObreroAndamio>();
    auto& works = animatic<AnimaticAndamio>();
    sounds();
    // The house covers several cells. The offset moves the tap (1.5 - 1) x 44 = 22 right and (1.5
    // + 1) x 22 = 55 down, and the lift takes it 110 up, so it lands 55 units above the middle of
    // the house's first cell.
    tapObject(house, 110, 1.5, 1);
    ASSERT_EQ(map().animatic(), &works) << "a tap on the house being built";
    ASSERT_TRUE(waitFor([&] { return scaffold.state() == ai::Andamio::STATE_REPARAR; }, 15)) << "up he goes";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_building_constructionworker"));
    // The scaffold's own picture shows him at work, so the walking figure must be gone meanwhile.
    EXPECT_EQ(builder.state(), AIObject::STATE_NONE) << "he is on the scaffold";
    run("wait 2");
    shot("town-scaffold");
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 25)) << "he goes back in";
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_building_constructionworker"));
    EXPECT_EQ(scaffold.state(), ai::Andamio::STATE_IDLE);
    EXPECT_EQ(builder.state(), AIObject::STATE_NONE);
    // Here the offset comes to about 113 right and 32 down, and with the lift of 97 the tap is
    // about 65 units up, on the scaffold's own picture.
    tapObject(scaffold, 97, 2, -0.56);
    EXPECT_EQ(map().animatic(), &works) << "the scaffold starts it too";
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, TheWorkerMendsTheBrokenFountain)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& fountain = find<ai::Fuente>();
    auto& worker = find<ai::AvatarObreroFuente>();
    auto& works = animatic<AnimaticFuente>();
    sounds();
    tapObject(fountain, 10);
    ASSERT_EQ(map().animatic(), &works) << "a tap on the fountain";
    ASSERT_TRUE(waitFor([&] { return fountain.state() == ai::Fuente::STATE_ROTA; }, 3)) << "it bursts";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_hydrant_constructionworker"));
    ASSERT_TRUE(waitFor([&] { return worker.state() == ai::AvatarObrero::STATE_CORRER; }, 5)) << "he runs over";
    run("wait 1");
    shot("town-fountain-broken");
    ASSERT_TRUE(waitFor([&] { return worker.state() == ai::AvatarObrero::STATE_FUENTE_REPARAR; }, 10));
    EXPECT_EQ(worker.cellX(), static_cast<int>(ai::Fuente::kX));
    EXPECT_EQ(worker.cellY(), static_cast<int>(AnimaticFuente::kAtY));
    // It is still broken when the mending begins; the change comes with the worker's work and not
    // with his arrival.
    EXPECT_EQ(fountain.state(), ai::Fuente::STATE_ROTA);
    run("wait 0.5");
    shot("town-fountain-mend");
    ASSERT_TRUE(waitFor([&] { return fountain.state() == ai::Fuente::STATE_DESAPARECIENDO; }, 10)) << "mended";
    // The fountain passes through a state of its own while the burst dies down, so its normal
    // state is checked after control has returned.
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 20)) << "he walks off";
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_hydrant_constructionworker"));
    EXPECT_EQ(fountain.state(), ai::Fuente::STATE_IDLE) << "it plays again";
    EXPECT_EQ(worker.state(), AIObject::STATE_NONE);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, TheWorkerFillsTheHoleInTheRoadWhileTheCarsKeepOff)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& hole = find<ai::Bache>();
    auto& worker = find<ai::AvatarObreroBache>();
    auto& works = animatic<AnimaticBache>();
    sounds();
    // The hole lies flat in the road, so the tap is hardly lifted at all.
    tapObject(hole, 2);
    ASSERT_EQ(map().animatic(), &works) << "a tap on the hole";
    ASSERT_TRUE(waitFor([&] { return worker.state() == ai::AvatarObrero::STATE_BACHE_REPARAR; }, 20)) << "he fills it";
    EXPECT_TRUE(has(sounds(), "vo_ce_bi_hole_constructionworker"));
    // He works from the column beside the hole, in the same row, and so does not cover it.
    EXPECT_EQ(worker.cellX(), static_cast<int>(ai::Bache::kX) + 1);
    EXPECT_EQ(worker.cellY(), static_cast<int>(ai::Bache::kY));
    EXPECT_EQ(find<ai::Coche01>().state(), AIObject::STATE_NONE) << "the cars keep off the road";
    EXPECT_EQ(find<ai::Coche02>().state(), AIObject::STATE_NONE);
    run("wait 0.5");
    shot("town-pothole");
    ASSERT_TRUE(waitFor([] { return mapHasControl(); }, 20)) << "the road is smooth";
    EXPECT_TRUE(has(sounds(), "vo_ce_ai_hole_constructionworker"));
    // A negative state means it is not shown, and nothing is there to tap until it opens again.
    EXPECT_LT(hole.state(), 0) << "the hole is gone";
    EXPECT_EQ(worker.state(), ai::AvatarObrero::STATE_ANDAR) << "he walks on";
    // One second more than the hole's own delay, so the wait does not end on the very frame in
    // which it reopens.
    run("wait " + std::to_string(ai::Bache::kReopen + 1));
    EXPECT_EQ(hole.state(), ai::Bache::STATE_IDLE) << "another hole, after a while";
    EXPECT_EQ(worker.state(), AIObject::STATE_NONE);
    tapObject(hole, 2);
    EXPECT_EQ(map().animatic(), &works);
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, HomeFromTheMiddleOfEachRoundReturnsToTheMenu)
{
    using units::unit0::exploration::iso::IsoObject;
    // The place is a function and not a reference because each pass opens a new town: the object
    // can be looked up once that town is there. The lambdas name their return type, since without
    // it they would return a copy of the derived object.
    struct Case {
        const char* name;
        IsoObject& (*place)();
        float lift;
    };
    const Case cases[] = {
        {"ambulance", []() -> IsoObject& { return find<ai::AvatarSaltador>(); }, 20},
        {"vet", []() -> IsoObject& { return find<ai::AvatarPaseadorPerro>(); }, 35},
        {"refuse", []() -> IsoObject& { return find<units::unit0::exploration::furnitures::CuboBasura>(); }, 20},
        {"post", []() -> IsoObject& { return find<units::unit0::exploration::furnitures::BuzonCorreos>(); }, 45},
        {"police", []() -> IsoObject& { return find<ai::AvatarPolicia>(); }, 35},
        {"crossing", []() -> IsoObject& { return find<ai::AvatarCrossing>(); }, 35},
        {"scaffold", []() -> IsoObject& { return find<units::unit0::exploration::furnitures::EdificioConstruccion>(); },
         60},
        {"fountain", []() -> IsoObject& { return find<ai::Fuente>(); }, 10},
        {"pothole", []() -> IsoObject& { return find<ai::Bache>(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openFromMenu();
        ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
        tapObject(c.place(), c.lift);
        ASSERT_NE(map().animatic(), nullptr);
        // Five seconds put the round well under way, with agents moving and calls still to come,
        // when home is tapped.
        run("wait 5");
        tapNode(*current()->getNodeByTag("common_home"));
        ASSERT_TRUE(waitFor([] { return current()->className() == TownUnit::kMenuClass; }, 5));
    }
    // Gives whatever the abandoned rounds had still pending time to run after their towns are
    // gone, before the exit status is read.
    run("wait 3");
    EXPECT_EQ(driver->exitStatus(), 0);
}

TEST_F(TownCutSceneTest, HomeAndTheBackKeyLeaveFromInsideACutScene)
{
    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    tapObject(find<ai::Barbacoa>());
    // Long enough for the fire to have started, and well short of its end.
    run("wait 3");
    tapNode(*current()->getNodeByTag("common_home"));
    ASSERT_TRUE(waitFor([] { return current()->className() == TownUnit::kMenuClass; }, 5)) << "home from the fire";

    openFromMenu();
    ASSERT_TRUE(waitFor([] { return welcomed(); }, 15));
    auto& school = animatic<AnimaticColegio>();
    tapObject(find<ai::Bus>(), 40, 0, -1);
    // The video alone is not enough, as the town is closed to touches while the picture changes;
    // the key is pressed once both are settled.
    ASSERT_TRUE(waitFor([&] { return school.video() != nullptr && town()->touchable(); }, 40));
    run("key back");
    ASSERT_TRUE(waitFor([] { return current()->className() == TownUnit::kMenuClass; }, 5)) << "the key from inside";
    // Longer than the classroom's timer, which must not act on a town that has been left.
    run("wait 6");
    EXPECT_EQ(driver->exitStatus(), 0);
}

}  // namespace
