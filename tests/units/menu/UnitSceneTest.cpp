#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/Error.h"
#include "units/support/KitStage.h"
#include "units/unit0/KidoraScene.h"
#include "units/unit0/game/GameData.h"
#include "units/unit1/KidoraScene.h"
#include "units/unit10/KidoraScene.h"
#include "units/unit11/KidoraScene.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit13/KidoraScene.h"
#include "units/unit14/KidoraScene.h"
#include "units/unit2/KidoraScene.h"
#include "units/unit3/KidoraScene.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit5/KidoraScene.h"
#include "units/unit6/KidoraScene.h"
#include "units/unit7/KidoraScene.h"
#include "units/unit8/KidoraScene.h"
#include "units/unit9/KidoraScene.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Scene.h"

namespace {

using kit_testing::KitStage;

class UnitSceneTest : public KitStage {
protected:
    /// Two scenes of one unit, as the menu and the activity it opens: each its own kit, read from
    /// its own unit's folder; disposing one leaves the other's kit whole.
    template <class Root>
    void checkUnit(int unit)
    {
        SCOPED_TRACE("unit " + std::to_string(unit));
        auto menu = base::make<Root>();
        auto activity = base::make<Root>();
        EXPECT_FALSE(menu->touchable());
        EXPECT_NE(&menu->commonData(), &activity->commonData());
        EXPECT_NE(menu->commonData().file().find("unit" + std::to_string(unit) + "/data/common/common.dat"),
                  std::string::npos);
        menu->dispose();
        EXPECT_TRUE(menu->commonData().disposed());
        EXPECT_FALSE(activity->commonData().disposed());
        EXPECT_TRUE(activity->commonData().reference_back());
        activity->dispose();
    }
};

TEST_F(UnitSceneTest, EachSceneOwnsItsOwnUnitsKit)
{
    checkUnit<units::unit0::KidoraScene>(0);
    checkUnit<units::unit1::KidoraScene>(1);
    checkUnit<units::unit2::KidoraScene>(2);
    checkUnit<units::unit3::KidoraScene>(3);
    checkUnit<units::unit4::KidoraScene>(4);
    checkUnit<units::unit5::KidoraScene>(5);
    checkUnit<units::unit6::KidoraScene>(6);
    checkUnit<units::unit7::KidoraScene>(7);
    checkUnit<units::unit8::KidoraScene>(8);
    checkUnit<units::unit9::KidoraScene>(9);
    checkUnit<units::unit10::KidoraScene>(10);
    checkUnit<units::unit11::KidoraScene>(11);
    checkUnit<units::unit12::KidoraScene>(12);
    checkUnit<units::unit13::KidoraScene>(13);
    checkUnit<units::unit14::KidoraScene>(14);
}

/// An activity that loads behind a picture, noting what the kit calls and what stands then.
class LoadsBehind : public units::unit0::KidoraScene {
    VELBRIC_NODE(LoadsBehind, "tests::LoadsBehind")
public:
    explicit LoadsBehind(units::shared::LoadBehind how = {})
        : units::unit0::KidoraScene(base::make<units::unit0::game::GameData>(), false, ONREMOVE_NONE)
    {
        loadBehind(nullptr, std::move(how));
    }
    std::vector<std::string> calls;

protected:
    void beforeLoading() override { calls.push_back(std::string("before") + (kitRead() ? ", kit read" : "")); }
    void onLoaded() override
    {
        calls.push_back(std::string("loaded") + (kitRead() ? ", kit read" : "") + (fading() ? ", fading" : ""));
    }

private:
    [[nodiscard]] bool kitRead() const { return commonKit().getAtlases().front()->loaded(); }
};

/// The scene's data loads once, as it first comes on stage: first what starts under the loading
/// screen, then the build; the kit is read first when asked, and the fade in starts before the
/// build only when it runs under the screen. Back on stage, the scene only fades in.
TEST_F(UnitSceneTest, AnActivityLoadsBehindItsPictureOnceInItsOrder)
{
    struct Case {
        units::shared::LoadBehind how;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {{}, {"before", "loaded"}},
        {{.kitFirst = true}, {"before, kit read", "loaded, kit read"}},
        {{.fadeUnder = true}, {"before", "loaded, fading"}},
    };
    auto away = base::make<velbric::core::Scene>(nullptr, false, velbric::core::Scene::ONREMOVE_NONE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.back());
        auto activity = base::make<LoadsBehind>(c.how);
        game->setScene(activity);
        EXPECT_EQ(activity->calls, c.calls);
        EXPECT_TRUE(activity->fading());
        step(60);
        EXPECT_FALSE(activity->fading());
        EXPECT_TRUE(activity->touchable());
        game->setScene(away);
        game->setScene(activity);
        EXPECT_EQ(activity->calls, c.calls) << "nothing loads or builds again";
        EXPECT_TRUE(activity->fading());
        game->setScene(away);
        activity->dispose();
    }
    away->dispose();
}

/// An activity that counts the leaves that began, and stops nothing as it leaves (as a menu or a
/// word machine does).
class Leaves : public units::unit0::KidoraScene {
    VELBRIC_NODE(Leaves, "tests::Leaves")
public:
    Leaves() : units::unit0::KidoraScene(nullptr, false, ONREMOVE_NONE) { setLeavingStops(0); }
    using UnitScene::setLeavingStops;
    int began = 0;
    /// What the scene opens from its own arrival, as a screen whose files fail does.
    ScreenMaker openAsItArrives;
    Opened opened = Opened::NothingToOpen;

protected:
    void beforeLeaving() override { ++began; }
    void onAddedToStage() override
    {
        units::unit0::KidoraScene::onAddedToStage();
        if (openAsItArrives) {
            opened = open("next", openAsItArrives);
        }
    }
};

/// A leave asked for while the scene still fades in cannot hand over (the arrival would swallow
/// the switch): it changes nothing, the scene takes touches once it is in, and a later leave
/// happens. Asked for while a leave is under way, it is dropped the same way.
TEST_F(UnitSceneTest, ALeaveAskedForWhileFadingInLeavesTheSceneAsItWas)
{
    auto activity = base::make<Leaves>();
    game->setScene(activity);
    step(20);  // a third of the arrival
    ASSERT_TRUE(activity->fadeRunning());
    auto early = base::make<Leaves>();
    activity->leaveFor(early);
    EXPECT_FALSE(activity->leaving());
    EXPECT_EQ(activity->began, 0);
    EXPECT_TRUE(early->disposed()) << "a screen that is not shown is let go at once";
    step(60);
    EXPECT_EQ(game->scene(), activity.get());
    EXPECT_TRUE(activity->touchable());
    EXPECT_FALSE(activity->fading());

    auto next = base::make<Leaves>();
    activity->leaveFor(next);
    EXPECT_TRUE(activity->leaving());
    step(10);
    auto second = base::make<Leaves>();
    activity->leaveFor(second);
    EXPECT_TRUE(second->disposed());
    step(60);
    EXPECT_EQ(game->scene(), next.get()) << "the leave asked for once it was in happened";
    EXPECT_EQ(activity->began, 1);
    game->setScene(scene);
    next->dispose();
    activity->dispose();
}

/// A screen that cannot start asks for its leave from its own arrival, what it stops included
/// (everything, as such a screen does): the leave happens, and the next screen comes on.
TEST_F(UnitSceneTest, ALeaveAskedForFromTheScenesOwnArrivalHappens)
{
    for (const unsigned stops : {0U, units::shared::media::kAll}) {
        SCOPED_TRACE(stops);
        auto activity = base::make<Leaves>();
        activity->setLeavingStops(stops);
        auto next = base::make<Leaves>();
        activity->openAsItArrives = [next] { return base::Ref<kidora::KidoraScene>(next); };
        game->setScene(activity);
        EXPECT_EQ(activity->opened, units::shared::UnitScene::Opened::Leaves);
        EXPECT_TRUE(activity->leaving());
        EXPECT_EQ(activity->began, 1);
        step(50);
        EXPECT_EQ(game->scene(), next.get()) << "the leave asked for as it arrived happened";
        EXPECT_FALSE(activity->touchable());
        step(40);
        EXPECT_TRUE(next->touchable());
        game->setScene(scene);
        next->dispose();
        activity->dispose();
    }
}

TEST_F(UnitSceneTest, AnInvalidRemoveActionFailsBeforeTheKitIsRead)
{
    for (int action : {-1, 4}) {
        EXPECT_THROW(base::make<units::unit3::KidoraScene>(nullptr, false, action), base::ArgumentError);
    }
}

}  // namespace
