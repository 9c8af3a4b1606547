#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "units/unit0/exploration/iso/IsoMap.h"
#include "velbric/Fixtures.h"

namespace {

using base::make;
using base::Ref;
using units::unit0::exploration::iso::IsoMap;
using units::unit0::exploration::iso::IsoObject;
using units::unit0::exploration::iso::IsoTile;
using units::unit0::exploration::iso::IsoView;

/// A map object showing a box of 40 x 40 map pixels, with the same footprint in every facing
/// unless a bigger one is asked for the east.
class Piece : public IsoObject {
public:
    explicit Piece(std::string name, int layer = 0, int eastSize = 1) : name(std::move(name))
    {
        auto view = [](int size) { return IsoView(size, size, make<fixtures::Box>(40, 40), false, -20, -30); };
        init(layer, view(1), view(1), view(eastSize), view(1));
    }
    void update(double /*elapsed*/) override
    {
        ++updates;
        if (onUpdate) {
            onUpdate();
        }
    }
    void onTouchEvent(velbric::core::TouchEvent& event) override
    {
        if (event.touch().isEnded()) {
            touched.push_back(name);
        }
    }
    std::string name;
    int updates = 0;
    std::function<void()> onUpdate;
    std::vector<std::string> touched;
};

class TestMap : public IsoMap {
public:
    std::vector<std::string> taps;

protected:
    void onTileTouchEvent(const IsoTile& tile, velbric::core::TouchEvent& event) override
    {
        if (event.touch().isEnded()) {
            taps.push_back("tile " + std::to_string(tile.x()) + "," + std::to_string(tile.y()));
        }
    }
    void onObjectTouchEvent(IsoObject& object, velbric::core::TouchEvent& event) override
    {
        if (event.touch().isEnded()) {
            taps.push_back("object " + static_cast<Piece&>(object).name);
        }
    }
};

class IsoMapTest : public fixtures::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        velbric::core::Touch::setDesignMapping(0, 0, 1);
        map = make<TestMap>();
        map->setPosition(500, 0);
        scene->addNode(map);
    }
    void TearDown() override
    {
        map->dispose();
        map = nullptr;
        StageTest::TearDown();
    }
    Ref<Piece> put(const std::string& name, double x, double y, int layer = 0, int eastSize = 1)
    {
        auto piece = make<Piece>(name, layer, eastSize);
        piece->setPosition(x, y);
        map->addObject(*piece);
        return piece;
    }
    std::vector<std::string> order(const std::vector<Ref<IsoObject>>& list) const
    {
        std::vector<std::string> names;
        for (const auto& o : list) {
            names.push_back(static_cast<Piece&>(*o).name);
        }
        return names;
    }
    void tap(float x, float y)
    {
        touch(1, render::TouchPhase::Began, x, y);
        deliver();
        touch(1, render::TouchPhase::Ended, x, y);
        deliver();
    }
    Ref<TestMap> map;
};

TEST(IsoTileTest, ProjectsCellsAndFindsTheCellUnderAPoint)
{
    struct Case {
        double x, y;
        double visualX, visualY;
    };
    for (const Case& c : {Case{1, 0, 44, 22}, Case{0, 1, -44, 22}, Case{0.5, 0, 22, 11}, Case{2.7, 0, 118, 59},
                          Case{26, 90, -2816, 2552}}) {
        EXPECT_EQ(IsoTile::getVisualX(c.x, c.y), c.visualX) << c.x << "," << c.y;
        EXPECT_EQ(IsoTile::getVisualY(c.x, c.y), c.visualY) << c.x << "," << c.y;
    }
    // The marker of an object never placed saturates instead of wrapping around.
    EXPECT_EQ(IsoTile::getVisualY(IsoObject::kUnplaced, IsoObject::kUnplaced), -2147483648.0);
    EXPECT_EQ(IsoTile::getVisualX(IsoObject::kUnplaced, IsoObject::kUnplaced), 0);

    IsoMap map;
    struct Point {
        int x, y;
        int cellX, cellY;  // -1: no cell.
    };
    for (const Point& p :
         {Point{0, 0, 0, 0}, Point{-44, 22, 0, 1}, Point{43, 22, 1, 0}, Point{0, 43, 0, 0}, Point{0, 44, 1, 1},
          Point{1144, 22, -1, -1}, Point{0, 2552, -1, -1}, Point{-3961, 100, -1, -1}}) {
        const IsoTile* tile = map.getTileAtLocalCoordinates(p.x, p.y);
        if (p.cellX < 0) {
            EXPECT_EQ(tile, nullptr) << p.x << "," << p.y;
        } else {
            ASSERT_NE(tile, nullptr) << p.x << "," << p.y;
            EXPECT_EQ(tile->x(), p.cellX) << p.x << "," << p.y;
            EXPECT_EQ(tile->y(), p.cellY) << p.x << "," << p.y;
        }
    }
    map.dispose();
}

TEST_F(IsoMapTest, DrawsObjectsInDepthOrderAndHigherLayersInFront)
{
    auto bird = put("bird", 3, 3, 2000);
    auto front = put("front", 4, 4);
    auto back = put("back", 3, 4);
    auto walker = put("walker", 3.5, 4);  // Between cells: covers x 3 and 4, centre x 4.0.
    auto ahead = put("ahead", 8, 8);
    map->update(1.0 / 60);
    EXPECT_EQ(order(map->objects()), (std::vector<std::string>{"back", "walker", "front", "ahead", "bird"}));
    // The nodes stand in the same order, each at its projected cell.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(&map->objectsLayer().getNodeAt(i), &map->objects()[static_cast<std::size_t>(i)]->node());
    }
    EXPECT_EQ(walker->node().x(), -22);
    EXPECT_EQ(walker->node().y(), 165);
    EXPECT_EQ(walker->minX(), 3);
    EXPECT_EQ(walker->maxX(), 4);

    // Walking past the front one puts it behind.
    walker->setX(4.5);
    map->update(1.0 / 60);
    EXPECT_EQ(order(map->objects()), (std::vector<std::string>{"back", "front", "walker", "ahead", "bird"}));
}

TEST_F(IsoMapTest, FloorObjectsOfEqualKeysKeepTheOrderTheyCameInFrameAfterFrame)
{
    // Many floor pieces on one cell: a comparison that never answers "equal" is no order at all
    // and may run the sort out of its range; these keep their order of arrival instead.
    std::vector<Ref<Piece>> tiles;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        tiles.push_back(put("tile" + std::to_string(i), 5, 5, -1));
        expected.push_back("tile" + std::to_string(i));
    }
    auto low = put("low", 9, 9, -2);
    expected.insert(expected.begin(), "low");
    for (int frame = 0; frame < 3; ++frame) {
        map->update(1.0 / 60);
        EXPECT_EQ(order(map->floor()), expected);
    }
    EXPECT_EQ(&map->floorLayer().getNodeAt(0), &low->node());
}

TEST_F(IsoMapTest, ObjectsLeavingAndComingBackDuringTheUpdateAreEachUpdatedOnce)
{
    auto a = put("a", 1, 1, 0, 2);
    auto b = put("b", 2, 2);
    auto c = put("c", 3, 3);
    auto d = put("d", 4, 4);
    map->update(1.0 / 60);
    for (auto* p : {a.get(), b.get(), c.get(), d.get()}) {
        p->updates = 0;
    }
    // d (updated first, front to back) moves to the floor and back; c takes b off the map; a
    // turns east, whose bigger footprint takes it out of the list and back in at its end.
    d->onUpdate = [&] {
        d->setLayer(-1);
        d->setLayer(0);
    };
    c->onUpdate = [&] { map->removeObject(*b); };
    a->onUpdate = [&] { a->setView(IsoObject::East); };
    map->update(1.0 / 60);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 0);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(d->updates, 1);
    EXPECT_EQ(b->map(), nullptr);
    EXPECT_EQ(order(map->objects()), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(a->maxX(), 2);  // The 2 x 2 footprint of its new facing.
    EXPECT_TRUE(map->floor().empty());
}

TEST_F(IsoMapTest, AnObjectRemovedWhilePendingIsNeverProcessedAndTheOthersAre)
{
    auto a = put("a", 1, 1);
    auto b = put("b", 2, 2);
    auto c = put("c", 3, 3);
    map->removeObject(*a);  // c takes its slot.
    map->update(1.0 / 60);
    EXPECT_EQ(order(map->objects()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(c->node().x(), 0);
    EXPECT_EQ(c->node().y(), 132);
    EXPECT_EQ(a->node().parent(), nullptr);
    EXPECT_EQ(a->node().y(), 0);  // Never placed by the map.
}

TEST_F(IsoMapTest, OnlyObjectsOnScreenAreSortedAndMovingTheMapMeasuresThemAgain)
{
    auto near = put("near", 2, 2);
    auto far = put("far", 20, 80);  // Map pixel (-2640, 2200): off the stage.
    auto unplaced = make<Piece>("unplaced");
    map->addObject(*unplaced);
    map->update(1.0 / 60);
    EXPECT_TRUE(near->screen());
    EXPECT_FALSE(far->screen());
    // Bring the far end into view: the map moves, so every placed object is measured again.
    map->setPosition(2640 + 500, -2200 + 300);
    map->update(1.0 / 60);
    EXPECT_FALSE(near->screen());
    EXPECT_TRUE(far->screen());
    EXPECT_FALSE(unplaced->screen());
    EXPECT_EQ(unplaced->node().x(), 0);
}

TEST_F(IsoMapTest, TheSortReordersOnlyWhatIsOnScreenAndLeavesTheRestInItsPlaces)
{
    // Listed front first, with an off-screen object between the two on screen.
    auto front = put("front", 4, 4);
    auto far = put("far", 20, 80);
    auto back = put("back", 3, 4);
    map->update(1.0 / 60);
    ASSERT_TRUE(front->screen() && back->screen() && !far->screen());
    EXPECT_EQ(order(map->objects()), (std::vector<std::string>{"back", "far", "front"}));
    EXPECT_LT(map->objectsLayer().getNodeIndex(back->node()), map->objectsLayer().getNodeIndex(front->node()));
    // Frame after frame the same.
    map->update(1.0 / 60);
    EXPECT_EQ(order(map->objects()), (std::vector<std::string>{"back", "far", "front"}));
}

TEST_F(IsoMapTest, TouchesReachTheObjectThenTheMapOrFallOnACell)
{
    auto piece = put("piece", 2, 2);  // Box from (-20, 58) to (20, 98) in the map.
    auto ground = make<fixtures::Box>(4000, 3000);
    ground->setPosition(-3960, 0);
    map->setBackground(ground);
    map->setPosition(100, 0);
    map->update(1.0 / 60);
    tap(100, 80);
    EXPECT_EQ(piece->touched, std::vector<std::string>{"piece"});
    tap(100 - 44, 22 + 10);
    piece->node().setTouchable(false);
    tap(100, 80);
    EXPECT_EQ(map->taps, (std::vector<std::string>{"object piece", "tile 0,1", "tile 1,1"}));
    EXPECT_EQ(piece->touched.size(), 1U);
}

}  // namespace
