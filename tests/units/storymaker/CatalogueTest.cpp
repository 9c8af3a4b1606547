/*
 * Builds the story maker catalogue of each listed unit and checks its contents against tables kept
 * here. The kUnits rows drive the broad tests: each row's make function builds a catalogue, whose
 * lists, sounds, place pieces and starters are then walked and measured. Narrower tests pin down
 * single facts of unit 0 and of the edition B units, and one feeds broken tables to build() and
 * compares the error text. Small helpers turn stickers, audio and exceptions into plain strings so
 * that a mismatch prints readably. Catalogues are built inside the tests, after the fixture is up,
 * and not while kUnits is initialised.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "render/Bitmap.h"
#include "units/support/KitStage.h"
#include "units/unit0/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit1/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit10/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit11/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit12/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit13/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit14/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit2/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit3/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit4/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit5/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit6/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit7/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit8/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit9/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/TextureAtlasFrame.h"
#include "velbric/assets/TextureAtlasRegion.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"

namespace {

using units::shared::storymaker::data::CatalogueTable;
using units::shared::storymaker::data::Edition;
using units::shared::storymaker::data::PlaceRow;
using units::shared::storymaker::data::StickerRow;
using units::shared::storymaker::data::StoryMakerExtendedData;
using Catalogue = base::Ref<StoryMakerExtendedData>;

/// What each unit's catalogue must hold.
struct UnitRow {
    // Rows are found by this number and not by their position, so the order of kUnits is free.
    int unit;
    std::function<Catalogue()> make;
    // Sizes of four lists of the catalogue. The places count includes the empty entry "00", and
    // stickers counts the whole registered list, so it is not the sum of the others: unit 0
    // expects 27, 30 and 7, but 96 stickers.
    std::size_t characters, props, places, stickers;
    std::string_view first;                 // the first character or friend: the tutorials' sticker
    // Null means that no piece is moved, so offsetOf() gives 0, 0 for the unit.
    const CatalogueTable* table = nullptr;  // the unit's table, for the offsets of its pieces
};

/// A unit's catalogue, built as its story maker builds it.
template <class T>
Catalogue build()
{
    // The Ref to the unit's own type converts to a Ref to the shared base here, which gives all
    // units one signature that UnitRow::make can hold.
    return base::make<T>();
}

// Rows with a table pass only its address, and the make functions are stored without being called,
// so nothing is built during static initialisation. A unit added here is picked up by both tests
// that loop over kUnits and by catalogueOf().
const std::array kUnits{
    UnitRow{0, build<units::unit0::storymaker::data::StoryMakerExtendedData>, 27, 30, 7, 96, "character_01"},
    UnitRow{2, build<units::unit2::storymaker::data::StoryMakerExtendedData>, 22, 30, 6, 85, "character_01"},
    UnitRow{3, build<units::unit3::storymaker::data::StoryMakerExtendedData>, 26, 15, 6, 64, "character_01"},
    UnitRow{4, build<units::unit4::storymaker::data::StoryMakerExtendedData>, 22, 23, 7, 100, "character_02"},
    UnitRow{5, build<units::unit5::storymaker::data::StoryMakerExtendedData>, 20, 20, 6, 60, "character_01"},
    UnitRow{6, build<units::unit6::storymaker::data::StoryMakerExtendedData>, 22, 25, 6, 78, "character_10"},
    UnitRow{7, build<units::unit7::storymaker::data::StoryMakerExtendedData>, 25, 58, 6, 107, "character_01"},
    UnitRow{1, build<units::unit1::storymaker::data::StoryMakerExtendedData>, 23, 17, 6, 64,
            "sticker_friend_01_mq_hopping", &units::unit1::storymaker::data::StoryMakerExtendedData::kCatalogue},
    UnitRow{8, build<units::unit8::storymaker::data::StoryMakerExtendedData>, 16, 22, 5, 52, "sticker_friend_01_mippo",
            &units::unit8::storymaker::data::StoryMakerExtendedData::kCatalogue},
    UnitRow{9, build<units::unit9::storymaker::data::StoryMakerExtendedData>, 16, 22, 5, 56,
            "sticker_friend_01_mq_hammering", &units::unit9::storymaker::data::StoryMakerExtendedData::kCatalogue},
    UnitRow{10, build<units::unit10::storymaker::data::StoryMakerExtendedData>, 20, 23, 6, 82,
            "sticker_friend_01_mq_waving", &units::unit10::storymaker::data::StoryMakerExtendedData::kCatalogue},
    UnitRow{11, build<units::unit11::storymaker::data::StoryMakerExtendedData>, 19, 23, 6, 80,
            "sticker_friend_01_mq_jumping__high", &units::unit11::storymaker::data::StoryMakerExtendedData::kCatalogue},
    UnitRow{12, build<units::unit12::storymaker::data::StoryMakerExtendedData>, 20, 19, 6, 73,
            "sticker_friend_01_mq_waving", &units::unit12::storymaker::data::StoryMakerExtendedData::kCatalogue},
    UnitRow{13, build<units::unit13::storymaker::data::StoryMakerExtendedData>, 20, 21, 6, 74,
            "sticker_friend_01_mq_waving", &units::unit13::storymaker::data::StoryMakerExtendedData::kCatalogue},
    UnitRow{14, build<units::unit14::storymaker::data::StoryMakerExtendedData>, 20, 17, 6, 66,
            "sticker_friend_01_mq_sitting_beach", &units::unit14::storymaker::data::StoryMakerExtendedData::kCatalogue},
};

/// How far the unit's table moves a piece from its picture's pivot.
std::pair<int, int> offsetOf(const UnitRow& row, const velbric::core::SceneData& data, std::string_view id)
{
    if (row.table != nullptr) {
        for (const auto& r : row.table->stickers) {
            // The table knows its stickers by animation index, not by name, so each index is
            // resolved through the scene data before the ids can be compared. The first match
            // wins.
            if (data.getAnimation(r.id.index, false)->id() == id) {
                return {r.offsetX, r.offsetY};
            }
        }
    }
    // Reached when the unit has no table, or when the table has no row for this id; the piece is
    // then expected exactly on its pivot.
    return {0, 0};
}

// Copies the ids in list order, so a whole stacking order can be compared in one expectation and
// is printed in full when it differs.
std::vector<std::string> ids(const std::vector<base::Ref<units::shared::storymaker::data::Sticker>>& stickers)
{
    std::vector<std::string> out;
    out.reserve(stickers.size());
    for (const auto& s : stickers) {
        out.push_back(s->id());
    }
    return out;
}

std::string failure(const std::function<void()>& f)
{
    // Only exceptions derived from std::exception are turned into text; anything else leaves the
    // helper and fails the test by itself.
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    // A call that should throw but does not yields this text, so the comparison with the expected
    // message fails instead of passing unnoticed.
    return "no failure";
}

// The tests reach game, scene and step() through this base.
class CatalogueTest : public kit_testing::KitStage {};

// Every unit's catalogue builds in both languages and holds what its story maker shows: the tutorials'
// entries, every picture of the file that names a sticker, a word or an effect for what speaks, starters
// whose copies are registered stickers, and place pieces that a tap cannot delete.
TEST_F(CatalogueTest, EveryUnitBuildsInBothLanguages)
{
    // Fifteen units in two languages make thirty catalogues, each built afresh.
    for (const auto& row : kUnits) {
        for (const char* locale : {"en", "es"}) {
            SCOPED_TRACE("unit " + std::to_string(row.unit) + " " + locale);
            // The language must be set before make() runs, because the catalogue is expected to
            // report the language it was built under.
            game->setLocale(locale);
            auto catalogue = row.make();
            EXPECT_EQ(catalogue->locale(), locale);
            EXPECT_EQ(catalogue->characters().size(), row.characters);
            EXPECT_EQ(catalogue->props().size(), row.props);
            EXPECT_EQ(catalogue->places().size(), row.places);
            EXPECT_EQ(catalogue->stickers().size(), row.stickers);
            // This has to be an ASSERT, since front() on an empty vector is undefined. A failed
            // ASSERT ends the whole test, so later units and languages are then not looked at.
            ASSERT_FALSE(catalogue->stickers().empty());
            EXPECT_EQ(catalogue->stickers().front()->id(), row.first);
            EXPECT_EQ(catalogue->stickers().front()->tag(), StoryMakerExtendedData::characterTag(catalogue->edition()));
            ASSERT_GE(catalogue->places().size(), 3U);
            // Entry 0 is not a scene but the one that clears the page: it has no pieces, and its
            // second sound is the edition's erase sound. Loops over real places therefore start at
            // index 1.
            EXPECT_EQ(catalogue->places().front()->id(), "00");
            EXPECT_TRUE(catalogue->places().front()->pieces().empty());
            ASSERT_TRUE(catalogue->places().front()->second());
            EXPECT_EQ(catalogue->places().front()->second()->id(),
                      StoryMakerExtendedData::eraseSound(catalogue->edition()));

            // Every sticker picture of the file is in the catalogue.
            const std::string piece = catalogue->edition() == Edition::A ? "bg_" : "sticker_place_";
            for (const auto& animation : catalogue->getAnimations()) {
                const auto& id = animation->id();
                // The editions name their pictures differently: A uses four prefixes, B a single
                // one that also takes in place and starter pictures. The match is at the very
                // start of the id, so "_sticker_friend_dummy" does not count as a sticker.
                bool sticker = catalogue->edition() == Edition::A
                                   ? id.starts_with("character_") || id.starts_with("prop_") || id.starts_with("bg_") ||
                                         id.starts_with("ss_")
                                   : id.starts_with("sticker_");
                if (sticker) {
                    // findSticker() gives an empty result for an unknown id, where getSticker()
                    // throws, so one missing picture is reported and the loop goes on to the next.
                    EXPECT_TRUE(catalogue->findSticker(id)) << id;
                }
            }
            for (const auto& sticker : catalogue->stickers()) {
                // Both audio slots are optional. What matters is the kind: sound must hold an
                // effect and word must hold speech, never the other way round.
                if (sticker->sound()) {
                    EXPECT_EQ(sticker->sound()->type(), velbric::assets::AudioType::FX) << sticker->id();
                }
                if (sticker->word()) {
                    EXPECT_EQ(sticker->word()->type(), velbric::assets::AudioType::VOICE) << sticker->id();
                }
            }
            // Each place: a backdrop at the back that nobody can pick up, and touchable pieces that lie
            // outside the drag's delete zones, so that a tap leaves them where they are.
            for (std::size_t p = 1; p < catalogue->places().size(); ++p) {
                const auto& place = catalogue->places()[p];
                SCOPED_TRACE("place " + place->id().value_or("?"));
                // The checks below read the front piece, so an empty place has to stop the test
                // here.
                ASSERT_FALSE(place->pieces().empty());
                // Edition A stands every place on a fixed backdrop; in edition B some places are loose pieces only.
                if (catalogue->edition() == Edition::A) {
                    EXPECT_FALSE(place->pieces().front()->touchable()) << place->pieces().front()->id();
                }
                // A place may have either sound or both, but one with neither would be silent.
                EXPECT_TRUE(place->second() || place->first());
                for (const auto& s : place->pieces()) {
                    auto animation = s->animation();
                    // A piece's home is its picture's pivot plus the table's offset. A pivot at
                    // 400 with an offset of -100 must put the piece at 300.
                    const auto [dx, dy] = offsetOf(row, *catalogue, s->id());
                    EXPECT_EQ(s->x(), static_cast<float>(animation->pivotX() + dx)) << s->id();
                    EXPECT_EQ(s->y(), static_cast<float>(animation->pivotY() + dy)) << s->id();
                    // A piece that cannot be touched cannot be dragged either, so the delete zones
                    // do not concern it, and a full backdrop may reach under the dock.
                    if (!s->touchable()) {
                        continue;
                    }
                    const auto& frame = animation->frame();
                    ASSERT_TRUE(frame);
                    // The left edge on the page is position minus pivot plus frame offset. As the
                    // position is pivot plus dx, the pivot cancels out and frame offset plus dx
                    // remains; the top edge works the same way with dy.
                    const float x = static_cast<float>(frame->offsetX() + dx);
                    const float y = static_cast<float>(frame->offsetY() + dy);
                    const float w = static_cast<float>(frame->region()->width());
                    const float h = static_cast<float>(frame->region()->height());
                    EXPECT_LE(y + h, 670) << s->id() << " reaches the dock";
                    // The first part holds when the top edge is below 550. The piece then must not
                    // end left of 360 (310 + 50) nor start right of 765 (815 - 50). At y 560 a
                    // piece starting at x 800 fails, while at y 500 it passes, because 600 - 500
                    // is not under 50.
                    EXPECT_FALSE(600 - y < 50 && (x + w - 50 < 310 || x + 50 > 815)) << s->id() << " on a shoulder";
                    // Only small pieces count, under 90 in width or height, with the top edge
                    // above 60. One 80 wide at x 900 ends at 980, past 965, and fails there; the
                    // same piece at x 800 ends at 880 and passes.
                    EXPECT_FALSE((w < 90 || h < 90) && y < 60 && (x < 55 || x + w > 965)) << s->id() << " in a corner";
                }
            }

            ASSERT_EQ(catalogue->storyStarters().size(), 6U);
            for (std::size_t k = 0; k < 6; ++k) {
                const auto& starter = catalogue->storyStarters()[k];
                EXPECT_EQ(starter->tag(), "starter_0" + std::to_string(k + 1));
                // Edition A starters have three lines and edition B starters two, except in unit
                // 1, which belongs to edition B but has three as well.
                EXPECT_EQ(starter->lines().size(), catalogue->edition() == Edition::A || row.unit == 1 ? 3U : 2U);
                // The first starter is the blank page: it must have no stickers, and the other
                // five must each have some.
                EXPECT_EQ(k == 0, starter->stickers().empty()) << starter->tag();
                for (const auto& copy : starter->stickers()) {
                    // Throws when the copy's id is not registered, which fails the test, so this
                    // lookup is itself a check.
                    const auto& registered = catalogue->getSticker(copy->id());
                    // The copy must be a separate object, or moving it on the page would move the
                    // catalogue's sticker. Its word is shared, so the next line compares the very
                    // same audio object.
                    EXPECT_NE(copy, registered);
                    EXPECT_EQ(copy->word(), registered->word());
                    EXPECT_EQ(copy->flippable(), registered->flippable());
                }
            }
        }
    }
}

// Unit 0's lists, orders and shared sounds, and how its starters copy the stickers.
TEST_F(CatalogueTest, UnitZeroAsItsTableGivesIt)
{
    auto catalogue = base::make<units::unit0::storymaker::data::StoryMakerExtendedData>();
    // List position and number part ways because no character_11 is registered: index 10 already
    // holds character_12.
    EXPECT_EQ(catalogue->characters()[10]->id(), "character_12");
    EXPECT_EQ(catalogue->props()[12]->id(), "prop_15");
    EXPECT_EQ(catalogue->props().back()->id(), "prop_40");
    EXPECT_EQ(failure([&] { (void)catalogue->getSticker("character_11"); }),
              "StoryMakerExtendedData.getSticker(): sticker not found character_11");
    // Ids are matched with regard to case, and the message repeats the id just as it was asked
    // for.
    EXPECT_EQ(failure([&] { (void)catalogue->getSticker("Character_01"); }),
              "StoryMakerExtendedData.getSticker(): sticker not found Character_01");
    EXPECT_FALSE(catalogue->findSticker("character_11"));

    // Pieces in stacking order after the moves: the backdrop first.
    EXPECT_EQ(ids(catalogue->places()[3]->pieces()),
              (std::vector<std::string>{"bg_0401", "bg_0403", "bg_0404", "bg_0405", "bg_0402"}));
    // Stacking order is not id order: bg_0605 lies at the back here and bg_0604 in front. In this
    // unit the place at index n holds the pieces numbered n + 1, so index 5 holds the bg_06
    // pieces.
    EXPECT_EQ(ids(catalogue->places()[5]->pieces()),
              (std::vector<std::string>{"bg_0605", "bg_0606", "bg_0607", "bg_0608", "bg_0602", "bg_0601", "bg_0603",
                                        "bg_0604"}));
    EXPECT_EQ(catalogue->places()[2]->pieces().front()->id(), "bg_0302");
    EXPECT_EQ(catalogue->places()[1]->second()->id(), "mvo_sm_places_classroom");

    // One audio object serves every sticker that names it.
    auto tree = catalogue->getSticker("prop_20")->word();
    int trees = 0;
    for (const auto& s : catalogue->stickers()) {
        // Compares references and not ids, so a second audio object with the same id would not be
        // counted. The seven include prop_20 itself.
        trees += s->word() == tree ? 1 : 0;
    }
    EXPECT_EQ(trees, 7);
    EXPECT_EQ(catalogue->getSticker("character_22")->sound(), catalogue->getSticker("character_23")->sound());
    EXPECT_FALSE(catalogue->getSticker("character_32")->word());
    EXPECT_FALSE(catalogue->getSticker("character_04")->flippable());
    EXPECT_TRUE(catalogue->getSticker("character_05")->flippable());
    EXPECT_EQ(catalogue->getSticker("prop_03")->tag(), "prop");
    // Place pieces carry the same tag as props, so the tag alone does not tell the two apart.
    EXPECT_EQ(catalogue->getSticker("bg_0206")->tag(), "prop");

    // A starter copy stands where its node stands, and is its own record.
    const auto& starter = catalogue->storyStarters()[1];
    ASSERT_GE(starter->stickers().size(), 4U);
    const auto& backdrop = starter->stickers()[0];
    EXPECT_EQ(backdrop->id(), "bg_0201");
    EXPECT_FALSE(backdrop->touchable());
    const auto& teacher = starter->stickers()[3];
    EXPECT_EQ(teacher->id(), "character_01");
    EXPECT_EQ(teacher->x(), 650);
    EXPECT_EQ(teacher->y(), 640);
    // Mirroring is a scaleX of -1 on the starter's copy; the registered character_25 keeps its 1.
    EXPECT_EQ(starter->stickers()[5]->scaleX(), -1);
    EXPECT_EQ(catalogue->getSticker("character_25")->scaleX(), 1);
    // Moving the copy shows that it is independent: the registered character_01 still stands at 0.
    teacher->setPosition(1, 2);
    EXPECT_EQ(catalogue->getSticker("character_01")->x(), 0);
    // Its lines come in turn.
    auto first = starter->audio();
    // Each call to audio() moves on by one line. With three lines, the second call gives another,
    // the third is thrown away, and the fourth is back at the first.
    EXPECT_NE(starter->audio(), first);
    (void)starter->audio();
    EXPECT_EQ(starter->audio(), first);
    EXPECT_EQ(first->tag(), "starter_02");

    // dispose() empties the lists that starter, backdrop and teacher refer into, so none of these
    // may be read after this call.
    catalogue->dispose();
    EXPECT_TRUE(catalogue->stickers().empty());
    EXPECT_TRUE(catalogue->places().empty());
    EXPECT_TRUE(catalogue->storyStarters().empty());
    EXPECT_FALSE(catalogue->loaded());
}

/// The page that a place shows: its pieces at their positions and scales, back to front.
base::Ref<velbric::core::NodeGroup> pageOf(
    const std::vector<base::Ref<units::shared::storymaker::data::Sticker>>& pieces)
{
    auto page = base::make<velbric::core::NodeGroup>();
    for (const auto& piece : pieces) {
        auto node = base::make<velbric::ui::AnimationNode>(piece->animation());
        node->setPosition(piece->x(), piece->y());
        node->setScaleX(piece->scaleX());
        // Nodes added later are drawn over earlier ones, so adding them in list order keeps the
        // backdrop at the back.
        page->addNode(node);
    }
    return page;
}

// Every place and every starter begins with a backdrop that covers the page above the dock, so that
// a child never sees a page half made. With KIDORA_STORY_SHOTS set to a folder, the pages are also
// drawn there as pictures to look at.
TEST_F(CatalogueTest, EveryPlaceAndStarterFillsThePage)
{
    // Null when the variable is not set; the test then only measures and draws nothing.
    const char* shots = std::getenv("KIDORA_STORY_SHOTS");
    for (const auto& row : kUnits) {
        auto catalogue = row.make();
        // The ASSERTs in this lambda return from the lambda alone, so one bad page does not keep
        // the remaining pages of the unit from being checked.
        auto check = [&](const std::string& name,
                         const std::vector<base::Ref<units::shared::storymaker::data::Sticker>>& pieces) {
            SCOPED_TRACE("unit " + std::to_string(row.unit) + " " + name);
            ASSERT_FALSE(pieces.empty());
            const auto& backdrop = *pieces.front();
            // Edition B's places are the pieces that its units give them: some stand on a backdrop that
            // stays in place, which must then cover the page; the others are loose pieces on the white page.
            const bool covers = catalogue->edition() == Edition::A || !backdrop.touchable();
            if (catalogue->edition() == Edition::A) {
                EXPECT_FALSE(backdrop.touchable());
            }
            auto animation = backdrop.animation();
            const auto& frame = animation->frame();
            ASSERT_TRUE(frame);
            // The frame's distance from the pivot is scaled, then added to the position. With x
            // and pivot both 512, offset 0, scale 1 and width 1024, left is 0 and right is 1024,
            // which just covers the page.
            const float left =
                backdrop.x() + static_cast<float>(frame->offsetX() - animation->pivotX()) * backdrop.scaleX();
            const float right = left + static_cast<float>(frame->region()->width()) * backdrop.scaleX();
            const float top = backdrop.y() + static_cast<float>(frame->offsetY() - animation->pivotY());
            const float bottom = top + static_cast<float>(frame->region()->height());
            if (covers) {
                // The page is 1024 wide and has to be covered down to 670, where the dock begins.
                // A backdrop may reach past any edge but not stop short of it.
                EXPECT_LE(left, 0);
                EXPECT_GE(right, 1024);
                EXPECT_LE(top, 0);
                EXPECT_GE(bottom, 670);
            }
            if (shots != nullptr) {
                auto page = pageOf(pieces);
                scene->addNode(page);
                // The page has to be in the scene and the scene has to advance once before the
                // picture is taken.
                step();
                auto picture = page->renderToBitmapData();
                ASSERT_TRUE(picture);
                picture->savePng(std::string(shots) + "/unit" + std::to_string(row.unit) + "_" + name + ".png");
                // Takes the page out again so that the next one is drawn without it.
                page->removeFromParent(true);
            }
        };
        if (shots != nullptr) {
            // Measuring needs only the frame data, so the resources are loaded just when pictures
            // are to be drawn, and before the first check() call.
            catalogue->loadResources(true, false, false, false);
        }
        // Entry 0 has no pieces by design and would fail the first ASSERT in check(). The starters
        // below begin at 1 for the same reason.
        for (std::size_t p = 1; p < catalogue->places().size(); ++p) {
            check("place" + std::to_string(p), catalogue->places()[p]->pieces());
        }
        for (std::size_t k = 1; k < catalogue->storyStarters().size(); ++k) {
            check(catalogue->storyStarters()[k]->tag(), catalogue->storyStarters()[k]->stickers());
        }
        catalogue->dispose();
    }
}

/// Unit 0's scene file with a table of the test's.
struct Probe : units::unit0::storymaker::data::StoryMakerData {
    using StoryMakerData::build;
};

// A table that names a sticker twice, an id of no list, a place that does not exist, a sound of the
// wrong kind, or leaves out a sticker that a starter shows, builds no catalogue.
TEST_F(CatalogueTest, BadTablesFailNamingTheIds)
{
    struct Case {
        std::vector<StickerRow> stickers;
        std::string message;
    };
    using D = Probe;
    // The only place on offer is "02", so bg_02 pieces find their place, while bg_0301 asks for
    // "03" and must be refused.
    const std::vector<PlaceRow> places{{.id = "02", .second = D::AUDIO_MVO_SM_PLACES_CLASSROOM}};
    // Each case is wrong in one way, and its message is that of the first failure. In the
    // duplicate case character_01 registers once, then prop_01, and the third row throws.
    const std::vector<Case> cases{
        {{{.id = D::ANIMATION_CHARACTER_01}, {.id = D::ANIMATION_PROP_01}, {.id = D::ANIMATION_CHARACTER_01}},
         "StoryMakerExtendedData.registerSticker(): sticker already registered character_01"},
        {{{.id = D::ANIMATION_BTN_EXPORT}}, "StoryMakerExtendedData.registerSticker(): sticker id invalid btn_export"},
        {{{.id = D::ANIMATION_BG_0301}}, "StoryMakerExtendedData.registerSticker(): place not found 03 - bg_0301"},
        {{{.id = D::ANIMATION_CHARACTER_01, .sfx = D::AUDIO_MVO_TEACHER}},
         "StoryMakerExtendedData.registerSticker(): invalid audio type character_01 - mvo_teacher"},
        {{{.id = D::ANIMATION_CHARACTER_01, .vo = D::AUDIO_SM_BOMMI}},
         "StoryMakerExtendedData.registerSticker(): invalid audio type character_01 - sm_bommi"},
        // Everything but what the second starter shows first: its classroom backdrop.
        {{{.id = D::ANIMATION_BG_0206}}, "StoryMakerExtendedData.getSticker(): sticker not found bg_0201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh probe for each case, so that stickers registered before one failure cannot cause
        // the next. The using declaration in Probe lets the test call build() with its own table.
        auto probe = base::make<Probe>();
        EXPECT_EQ(failure([&] {
                      probe->build(CatalogueTable{.edition = Edition::A, .stickers = c.stickers, .places = places});
                  }),
                  c.message);
    }
}

/// What an edition B unit's table gives one sticker.
struct StickerFact {
    int unit;
    // An empty sfx or vo states that the sticker must have no such audio, not that it goes
    // unchecked.
    std::string_view id, sfx, vo;
    // Rows that leave out the flags expect a piece that can be both mirrored and picked up. Rows
    // are filled by position, so one that sets touchable has to write flippable too.
    bool flippable = true, touchable = true;
};

/// What it gives one place: its sounds and its backmost and frontmost pieces.
struct PlaceFact {
    int unit;
    // The position in places(), which differs from the id: index 3 holds the place "04", because
    // no place is named "01".
    std::size_t index;
    std::string_view id, first, second, back, front;
};

// Builds a new catalogue on each call, and gives an empty Ref for a unit that kUnits does not
// list.
Catalogue catalogueOf(int unit)
{
    for (const auto& row : kUnits) {
        if (row.unit == unit) {
            return row.make();
        }
    }
    return {};
}

std::string_view idOf(const base::Ref<velbric::assets::Audio>& audio)
{
    // The view borrows the audio's own string, so it must be used while the audio lives. Missing
    // audio becomes an empty view, which matches the empty fields in the fact tables.
    return audio ? std::string_view(audio->id()) : std::string_view();
}

// The edition B units' tables: sounds sorted into effect and word, the flags of the pieces that carry
// their places, the places' names in the sound that each unit gives them, and the stacking of pieces.
TEST_F(CatalogueTest, EditionBUnitsAsTheirTablesGiveThem)
{
    const std::vector<StickerFact> stickers{
        {1, "sticker_friend_03_mq_style_guide", "sfx_sm_generic_1", ""},
        {1, "sticker_friend_18_bb_marching", "", "mvo_wm2_marching"},
        {1, "sticker_thing_11_tennis_ball", "sfx_sm_generic_9", ""},
        {1, "sticker_thing_12_basketball", "sfx_sm_generic_1", ""},
        {1, "sticker_place_06_stop_sign", "", "", false, true},
        {8, "sticker_friend_10_drakko_sailor_hat", "sfx_sm_generic_1", ""},
        {8, "sticker_thing_18_large_triangle", "", "mvo_sm22_tri"},
        {8, "sticker_place_03_sea", "", "", false, false},
        {8, "sticker_place_05_garland", "", ""},
        {9, "sticker_friend_07_drakko_construction_hat", "", "mvo_sm23_sfx_drakko"},
        {9, "sticker_thing_01_cone_rocket", "sfx_sm_generic_7", "mvo_sm22_cone"},
        {9, "sticker_thing_15_surprise_box", "sfx_jackmusic", "", false, true},
        {9, "sticker_place_03_large_sphere", "sfx_sm_generic_2", "mvo_sm22_sphere"},
        {9, "sticker_starter_06_mq_play", "sfx_sm_generic_9", ""},
        {10, "sticker_friend_22_bb_dock", "sfx_sm_generic_2", ""},
        {10, "sticker_thing_10_toy_airplame", "", "mvo_sm22_airplane"},
        {10, "sticker_place_02_dock", "", "", false, true},
        {10, "sticker_place_05_hill", "", "", false, false},
        {11, "sticker_thing_13_plate_and_cup_together", "sfx_sm_generic_1", "mvo_sm22_plateandcup"},
        {11, "sticker_thing_14_guitar", "sfx_sm_generic_5", "mvo_sm22_guitar"},
        {11, "sticker_place_04_boxes_bg", "", "", false, false},
        {12, "sticker_friend_01_mq_waving", "", "mvo_sm24_hi"},
        {12, "sticker_friend_02_mq_hands_up", "sfx_mippogiggle", ""},
        {12, "sticker_thing_20_roller_coaster_car", "sfx_sm_generic_1", "vo_sm22_rollercoastercar"},
        {12, "sticker_place_04_plattform", "", "", true, false},
        {13, "sticker_friend_10_drakko_clown", "sfx_sm_generic_1", ""},
        {13, "sticker_thing_21_sandwich", "sfx_sm_generic_3", ""},
        {13, "sticker_place_06_city_bg", "", "", false, false},
        {14, "sticker_thing_17_seashell", "sfx_sm_generic_8", ""},
        {14, "sticker_place_06_beach_bg", "", "", false, false},
    };
    const std::vector<PlaceFact> places{
        {1, 3, "04", "", "mvo_sm23_stage", "sticker_place_04_floor", "sticker_place_04_curtains_derecha"},
        {8, 2, "03", "", "mvo_sm23_boat", "sticker_place_03_bg_sky", "sticker_place_03_sun"},
        {9, 4, "06", "", "mvo_sm23_classroom", "sticker_place_06_carpet", "sticker_place_06_sphere"},
        {10, 3, "04", "mvo_sm23_sailboat", "", "sticker_place_04_cloud_01", "sticker_place_04_sun"},
        {11, 2, "03", "mvo_sm23_stage", "", "sticker_place_03_stage_bg", "sticker_place_03_speaker"},
        {12, 5, "06", "", "vo_sm23_rollercoaster", "sticker_place_06_tracks", "sticker_place_06_sun"},
        {13, 3, "04", "mvo_sm23_party", "", "sticker_place_04_table", "sticker_place_04_red_preset"},
        {14, 5, "06", "", "mvo_sm23_seaside", "sticker_place_06_beach_bg", "sticker_place_06_mq_towel"},
    };
    // Keeps each catalogue after its first use, so the many rows of one unit share one build.
    // References into a std::map survive later insertions, which is why one, below, stays valid
    // while units 12 and 8 are fetched.
    std::map<int, Catalogue> catalogues;
    auto of = [&](int unit) -> Catalogue& {
        // The lookup creates an empty Ref for a new unit, and the next lines fill it.
        auto& c = catalogues[unit];
        if (!c) {
            c = catalogueOf(unit);
        }
        return c;
    };
    for (const auto& f : stickers) {
        SCOPED_TRACE(std::to_string(f.unit) + " " + std::string(f.id));
        const auto& s = of(f.unit)->getSticker(f.id);
        EXPECT_EQ(idOf(s->sound()), f.sfx);
        EXPECT_EQ(idOf(s->word()), f.vo);
        EXPECT_EQ(s->flippable(), f.flippable);
        EXPECT_EQ(s->touchable(), f.touchable);
    }
    for (const auto& f : places) {
        SCOPED_TRACE(std::to_string(f.unit) + " place " + std::string(f.id));
        // at() throws for an index past the end, so a place that is missing fails the test instead
        // of reading beyond the list.
        const auto& place = of(f.unit)->places().at(f.index);
        EXPECT_EQ(place->id(), f.id);
        EXPECT_EQ(idOf(place->first()), f.first);
        EXPECT_EQ(idOf(place->second()), f.second);
        ASSERT_FALSE(place->pieces().empty());
        // The front of the list is the backmost piece, and its last element lies on top of all the
        // others.
        EXPECT_EQ(place->pieces().front()->id(), f.back);
        EXPECT_EQ(place->pieces().back()->id(), f.front);
    }

    // Unit 1's curtains stand 100 outside their pivots; a shared word is one object.
    auto& one = of(1);
    // The two curtains move in opposite directions, the left by -100 and the right by +100, so a
    // sign mixed up in the table shows here. The right one's height must stay on its pivot.
    const auto& left = one->getSticker("sticker_place_04_curtains");
    EXPECT_EQ(left->x(), static_cast<float>(left->animation()->pivotX() - 100));
    const auto& right = one->getSticker("sticker_place_04_curtains_derecha");
    EXPECT_EQ(right->x(), static_cast<float>(right->animation()->pivotX() + 100));
    EXPECT_EQ(right->y(), static_cast<float>(right->animation()->pivotY()));
    EXPECT_EQ(one->getSticker("sticker_friend_05_mq_marching")->word(),
              one->getSticker("sticker_friend_10_bommi_marching")->word());
    // Unit 12 lists its lead character's four poses first, and no placeholder is a sticker.
    auto& twelve = of(12);
    // Indices 0 to 3 are the lead character's poses, so friend_19 comes before friend_04: the list
    // follows the table's order and not the numbers in the ids.
    EXPECT_EQ(twelve->friends()[3]->id(), "sticker_friend_19_mq_standing_in_line");
    EXPECT_EQ(twelve->friends()[4]->id(), "sticker_friend_04_drakko_happy");
    EXPECT_FALSE(twelve->findSticker("_sticker_friend_dummy"));

    // A starter copy takes its node's touchability in unit 1, and keeps its sticker's in units 8 to 14.
    auto copyOf = [](const Catalogue& c, std::size_t starter, std::string_view id) {
        // Looks through one starter's copies only, with a starter index from 0, so 4 means
        // starter_05. An id that is not there gives an empty Ref, which the ASSERTs below catch
        // before it is used.
        for (const auto& copy : c->storyStarters()[starter]->stickers()) {
            if (copy->id() == id) {
                return copy;
            }
        }
        return base::Ref<units::shared::storymaker::data::Sticker>();
    };
    auto cabin = copyOf(one, 4, "sticker_place_05_space_ship_bg");
    ASSERT_TRUE(cabin);
    // The copy cannot be touched although the registered sticker can, so the value must have come
    // from the starter's node.
    EXPECT_FALSE(cabin->touchable());
    EXPECT_TRUE(one->getSticker("sticker_place_05_space_ship_bg")->touchable());
    auto sea = copyOf(of(8), 2, "sticker_place_03_sea");
    ASSERT_TRUE(sea);
    // Matches the registered sea, which the fact table above lists as untouchable; the sun below
    // is the opposite case, a copy that stays touchable.
    EXPECT_FALSE(sea->touchable());
    auto sun = copyOf(of(8), 1, "sticker_thing_08_large_yellow_circle");
    ASSERT_TRUE(sun);
    EXPECT_TRUE(sun->touchable());
}

}  // namespace
