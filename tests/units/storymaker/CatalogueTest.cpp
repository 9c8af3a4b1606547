#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "render/Bitmap.h"
#include "units/support/KitStage.h"
#include "units/unit0/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit2/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit3/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit4/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit5/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit6/storymaker/data/StoryMakerExtendedData.h"
#include "units/unit7/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/TextureAtlasFrame.h"
#include "velbric/assets/TextureAtlasRegion.h"
#include "velbric/core/NodeClass.h"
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
    int unit;
    std::function<Catalogue()> make;
    std::size_t characters, props, places, stickers;
    std::string_view first;  // the first character or friend: the tutorials' sticker
};

/// A unit's catalogue, built as its story maker builds it.
template <class T>
Catalogue build()
{
    return base::make<T>();
}

const std::array kUnits{
    UnitRow{0, build<units::unit0::storymaker::data::StoryMakerExtendedData>, 27, 30, 7, 96, "character_01"},
    UnitRow{2, build<units::unit2::storymaker::data::StoryMakerExtendedData>, 22, 30, 6, 85, "character_01"},
    UnitRow{3, build<units::unit3::storymaker::data::StoryMakerExtendedData>, 26, 15, 6, 64, "character_01"},
    UnitRow{4, build<units::unit4::storymaker::data::StoryMakerExtendedData>, 22, 23, 7, 100, "character_02"},
    UnitRow{5, build<units::unit5::storymaker::data::StoryMakerExtendedData>, 20, 20, 6, 60, "character_01"},
    UnitRow{6, build<units::unit6::storymaker::data::StoryMakerExtendedData>, 22, 25, 6, 78, "character_10"},
    UnitRow{7, build<units::unit7::storymaker::data::StoryMakerExtendedData>, 25, 58, 6, 107, "character_01"},
};

std::vector<std::string> ids(const std::vector<base::Ref<units::shared::storymaker::data::Sticker>>& stickers)
{
    std::vector<std::string> out;
    for (const auto& s : stickers) {
        out.push_back(s->id());
    }
    return out;
}

std::string failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

/// The story maker's own node classes that a unit's scene file names, after the unit's package.
constexpr std::array<std::string_view, 7> kNodeClasses{"::LayeredButton",   ".dock::BackgroundsTab", ".dock::PlacesTab",
                                                       ".dock::Dock",       ".dock::DrawTab",        ".dock::MicTab",
                                                       ".dock::StickersTab"};

std::string nodeClassName(std::size_t unit, std::size_t kind)
{
    return "units.unit" + std::to_string(unit) + ".storymaker" + std::string(kNodeClasses[kind]);
}

/// Stands in for one of those classes while the unit does not have it yet: a plain group under the
/// class's name, which is all that reading the file and the starters needs.
class StandIn : public velbric::core::NodeGroup {
public:
    explicit StandIn(std::string name = {}) : _name(std::move(name)) {}
    [[nodiscard]] std::string_view className() const override { return _name; }

protected:
    [[nodiscard]] base::Ref<velbric::core::Node> makeEmpty() const override { return base::make<StandIn>(_name); }

private:
    std::string _name;
};

template <std::size_t I>
base::Ref<velbric::core::Node> makeStandIn()
{
    return base::make<StandIn>(nodeClassName(I / kNodeClasses.size(), I % kNodeClasses.size()));
}

template <std::size_t... I>
void standIn(std::index_sequence<I...> /*classes*/)
{
    auto add = [](std::size_t i, velbric::core::NodeClass::Factory factory) {
        auto name = nodeClassName(i / kNodeClasses.size(), i % kNodeClasses.size());
        if (!velbric::core::NodeClass::known(name)) {
            velbric::core::NodeClass::add(name, factory);
        }
    };
    (add(I, &makeStandIn<I>), ...);
}

class CatalogueTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        standIn(std::make_index_sequence<15 * kNodeClasses.size()>());
    }
};

// Every unit's catalogue builds in both languages and holds what its story maker shows: the tutorials'
// entries, every picture of the file that names a sticker, a word or an effect for what speaks, starters
// whose copies are registered stickers, and place pieces that a tap cannot delete.
TEST_F(CatalogueTest, EveryUnitBuildsInBothLanguages)
{
    for (const auto& row : kUnits) {
        for (const char* locale : {"en", "es"}) {
            SCOPED_TRACE("unit " + std::to_string(row.unit) + " " + locale);
            game->setLocale(locale);
            auto catalogue = row.make();
            EXPECT_EQ(catalogue->locale(), locale);
            EXPECT_EQ(catalogue->characters().size(), row.characters);
            EXPECT_EQ(catalogue->props().size(), row.props);
            EXPECT_EQ(catalogue->places().size(), row.places);
            EXPECT_EQ(catalogue->stickers().size(), row.stickers);
            ASSERT_FALSE(catalogue->stickers().empty());
            EXPECT_EQ(catalogue->stickers().front()->id(), row.first);
            EXPECT_EQ(catalogue->stickers().front()->tag(), StoryMakerExtendedData::characterTag(catalogue->edition()));
            ASSERT_GE(catalogue->places().size(), 3U);
            EXPECT_EQ(catalogue->places().front()->id(), "00");
            EXPECT_TRUE(catalogue->places().front()->pieces().empty());
            ASSERT_TRUE(catalogue->places().front()->second());
            EXPECT_EQ(catalogue->places().front()->second()->id(),
                      StoryMakerExtendedData::eraseSound(catalogue->edition()));

            // Every sticker picture of the file is in the catalogue.
            const std::string piece = catalogue->edition() == Edition::A ? "bg_" : "sticker_place_";
            for (const auto& animation : catalogue->getAnimations()) {
                const auto& id = animation->id();
                bool sticker = catalogue->edition() == Edition::A
                                   ? id.starts_with("character_") || id.starts_with("prop_") || id.starts_with("bg_") ||
                                         id.starts_with("ss_")
                                   : id.starts_with("sticker_");
                if (sticker) {
                    EXPECT_TRUE(catalogue->findSticker(id)) << id;
                }
            }
            for (const auto& sticker : catalogue->stickers()) {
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
                ASSERT_FALSE(place->pieces().empty());
                EXPECT_FALSE(place->pieces().front()->touchable()) << place->pieces().front()->id();
                EXPECT_TRUE(place->second() || place->first());
                for (const auto& s : place->pieces()) {
                    auto animation = s->animation();
                    EXPECT_EQ(s->x(), static_cast<float>(animation->pivotX())) << s->id();
                    EXPECT_EQ(s->y(), static_cast<float>(animation->pivotY())) << s->id();
                    if (!s->touchable()) {
                        continue;
                    }
                    const auto& frame = animation->frame();
                    ASSERT_TRUE(frame);
                    const float x = static_cast<float>(frame->offsetX());
                    const float y = static_cast<float>(frame->offsetY());
                    const float w = static_cast<float>(frame->region()->width());
                    const float h = static_cast<float>(frame->region()->height());
                    EXPECT_LE(y + h, 670) << s->id() << " reaches the dock";
                    EXPECT_FALSE(600 - y < 50 && (x + w - 50 < 310 || x + 50 > 815)) << s->id() << " on a shoulder";
                    EXPECT_FALSE((w < 90 || h < 90) && y < 60 && (x < 55 || x + w > 965)) << s->id() << " in a corner";
                }
            }

            ASSERT_EQ(catalogue->storyStarters().size(), 6U);
            for (std::size_t k = 0; k < 6; ++k) {
                const auto& starter = catalogue->storyStarters()[k];
                EXPECT_EQ(starter->tag(), "starter_0" + std::to_string(k + 1));
                EXPECT_EQ(starter->lines().size(), catalogue->edition() == Edition::A || row.unit == 1 ? 3U : 2U);
                EXPECT_EQ(k == 0, starter->stickers().empty()) << starter->tag();
                for (const auto& copy : starter->stickers()) {
                    const auto& registered = catalogue->getSticker(copy->id());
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
    EXPECT_EQ(catalogue->characters()[10]->id(), "character_12");
    EXPECT_EQ(catalogue->props()[12]->id(), "prop_15");
    EXPECT_EQ(catalogue->props().back()->id(), "prop_40");
    EXPECT_EQ(failure([&] { (void)catalogue->getSticker("character_11"); }),
              "StoryMakerExtendedData.getSticker(): sticker not found character_11");
    EXPECT_EQ(failure([&] { (void)catalogue->getSticker("Character_01"); }),
              "StoryMakerExtendedData.getSticker(): sticker not found Character_01");
    EXPECT_FALSE(catalogue->findSticker("character_11"));

    // Pieces in stacking order after the moves: the backdrop first.
    EXPECT_EQ(ids(catalogue->places()[3]->pieces()),
              (std::vector<std::string>{"bg_0401", "bg_0403", "bg_0404", "bg_0405", "bg_0402"}));
    EXPECT_EQ(ids(catalogue->places()[5]->pieces()),
              (std::vector<std::string>{"bg_0605", "bg_0606", "bg_0607", "bg_0608", "bg_0602", "bg_0601", "bg_0603",
                                        "bg_0604"}));
    EXPECT_EQ(catalogue->places()[2]->pieces().front()->id(), "bg_0302");
    EXPECT_EQ(catalogue->places()[1]->second()->id(), "mvo_sm_places_classroom");

    // One audio object serves every sticker that names it.
    auto tree = catalogue->getSticker("prop_20")->word();
    int trees = 0;
    for (const auto& s : catalogue->stickers()) {
        trees += s->word() == tree ? 1 : 0;
    }
    EXPECT_EQ(trees, 7);
    EXPECT_EQ(catalogue->getSticker("character_22")->sound(), catalogue->getSticker("character_23")->sound());
    EXPECT_FALSE(catalogue->getSticker("character_32")->word());
    EXPECT_FALSE(catalogue->getSticker("character_04")->flippable());
    EXPECT_TRUE(catalogue->getSticker("character_05")->flippable());
    EXPECT_EQ(catalogue->getSticker("prop_03")->tag(), "prop");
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
    EXPECT_EQ(starter->stickers()[5]->scaleX(), -1);
    EXPECT_EQ(catalogue->getSticker("character_25")->scaleX(), 1);
    teacher->setPosition(1, 2);
    EXPECT_EQ(catalogue->getSticker("character_01")->x(), 0);
    // Its lines come in turn.
    auto first = starter->audio();
    EXPECT_NE(starter->audio(), first);
    (void)starter->audio();
    EXPECT_EQ(starter->audio(), first);
    EXPECT_EQ(first->tag(), "starter_02");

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
        page->addNode(node);
    }
    return page;
}

// Every place and every starter begins with a backdrop that covers the page above the dock, so that
// a child never sees a page half made. With KIDORA_STORY_SHOTS set to a folder, the pages are also
// drawn there as pictures to look at.
TEST_F(CatalogueTest, EveryPlaceAndStarterFillsThePage)
{
    const char* shots = std::getenv("KIDORA_STORY_SHOTS");
    for (const auto& row : kUnits) {
        auto catalogue = row.make();
        auto check = [&](const std::string& name,
                         const std::vector<base::Ref<units::shared::storymaker::data::Sticker>>& pieces) {
            SCOPED_TRACE("unit " + std::to_string(row.unit) + " " + name);
            ASSERT_FALSE(pieces.empty());
            const auto& backdrop = *pieces.front();
            EXPECT_FALSE(backdrop.touchable());
            auto animation = backdrop.animation();
            const auto& frame = animation->frame();
            ASSERT_TRUE(frame);
            const float left =
                backdrop.x() + static_cast<float>(frame->offsetX() - animation->pivotX()) * backdrop.scaleX();
            const float right = left + static_cast<float>(frame->region()->width()) * backdrop.scaleX();
            const float top = backdrop.y() + static_cast<float>(frame->offsetY() - animation->pivotY());
            const float bottom = top + static_cast<float>(frame->region()->height());
            EXPECT_LE(left, 0);
            EXPECT_GE(right, 1024);
            EXPECT_LE(top, 0);
            EXPECT_GE(bottom, 670);
            if (shots != nullptr) {
                auto page = pageOf(pieces);
                scene->addNode(page);
                step();
                auto picture = page->renderToBitmapData();
                ASSERT_TRUE(picture);
                picture->savePng(std::string(shots) + "/unit" + std::to_string(row.unit) + "_" + name + ".png");
                page->removeFromParent(true);
            }
        };
        if (shots != nullptr) {
            catalogue->loadResources(true, false, false, false);
        }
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
    const std::vector<PlaceRow> places{{.id = "02", .second = "mvo_sm_places_classroom"}};
    const std::vector<Case> cases{
        {{{.id = "character_01"}, {.id = "prop_01"}, {.id = "character_01"}},
         "StoryMakerExtendedData.registerSticker(): sticker already registered character_01"},
        {{{.id = "sm_bommi"}}, "StoryMakerExtendedData.registerSticker(): sticker id invalid sm_bommi"},
        {{{.id = "bg_0301"}}, "StoryMakerExtendedData.registerSticker(): place not found 03 - bg_0301"},
        {{{.id = "character_01", .sfx = "mvo_teacher"}},
         "StoryMakerExtendedData.registerSticker(): invalid audio type character_01 - mvo_teacher"},
        {{{.id = "character_01", .vo = "sm_bommi"}},
         "StoryMakerExtendedData.registerSticker(): invalid audio type character_01 - sm_bommi"},
        // Everything but what the second starter shows first: its classroom backdrop.
        {{{.id = "bg_0206"}}, "StoryMakerExtendedData.getSticker(): sticker not found bg_0201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto probe = base::make<Probe>();
        EXPECT_EQ(failure([&] {
                      probe->build(CatalogueTable{.edition = Edition::A, .stickers = c.stickers, .places = places});
                  }),
                  c.message);
    }
}

}  // namespace
