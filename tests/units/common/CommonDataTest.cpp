/*
 * Checks the common scene data of units 0 to 14 against the form each unit uses: plain groups, one
 * overlay holding all the buttons, or both. A shared template compares table sizes, tags and
 * copying with the row of that form; the other templates run it first and then look into the
 * layouts. Each template makes its own data object and disposes of it at the end. The last two
 * tests cover what a copy keeps to itself and what an unloaded object refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit0/common/Kit.h"
#include "units/unit1/common/Kit.h"
#include "units/unit10/common/Kit.h"
#include "units/unit11/common/Kit.h"
#include "units/unit12/common/Kit.h"
#include "units/unit13/common/Kit.h"
#include "units/unit14/common/Kit.h"
#include "units/unit2/common/Kit.h"
#include "units/unit3/common/Kit.h"
#include "units/unit4/common/Kit.h"
#include "units/unit5/common/Kit.h"
#include "units/unit6/common/Kit.h"
#include "units/unit7/common/Kit.h"
#include "units/unit8/common/Kit.h"
#include "units/unit9/common/Kit.h"
#include "velbric/assets/Audio.h"

namespace {

using units::shared::common::CommonLayout;

// Fixed has a separate layout for each set of buttons, Overlay a single layout with all of them,
// Combined the two together: its 9 layouts are the overlay and 8 typed ones.
enum class Form { Fixed, Overlay, Combined };

/// What each form of the common scene holds, by table.
struct FormRow {
    Form form;
    // The counts are compared exactly, so a row has to be changed when an entry is added to or
    // taken from the scenes of its form.
    std::size_t tags, animations, references, layouts;
    int skipTag;  // position of "common_skip" in the tag table
};
// In all three rows the skip tag is the last one, so skipTag is tags less one: 10 and 9, 6 and 5,
// 13 and 12.
constexpr FormRow kFixed{.form = Form::Fixed, .tags = 10, .animations = 9, .references = 5, .layouts = 6, .skipTag = 9};
constexpr FormRow kOverlay{
    .form = Form::Overlay, .tags = 6, .animations = 15, .references = 7, .layouts = 1, .skipTag = 5};
constexpr FormRow kCombined{
    .form = Form::Combined, .tags = 13, .animations = 15, .references = 7, .layouts = 9, .skipTag = 12};

using testing_support::OpenTables;

class CommonDataTest : public kit_testing::KitStage {
protected:
    // Runs the checks that hold for every form. Data is a unit's own CommonData class, so the
    // accessors named here have to exist in all fifteen of them, or the test does not compile.
    template <class Data>
    void check(int unit, const FormRow& row)
    {
        // The same lines run for every unit; the trace puts the unit's number into a failure
        // message.
        SCOPED_TRACE("unit " + std::to_string(unit));
        auto data = base::make<OpenTables<Data>>();
        EXPECT_EQ(data->file(),
                  std::string(KIDORA_CONTENT_DIR) + "/unit" + std::to_string(unit) + "/data/common/common.dat");
        EXPECT_EQ(data->_tags.size(), row.tags);
        EXPECT_EQ(data->_animations.size(), row.animations);
        EXPECT_EQ(data->_references.size(), row.references);
        EXPECT_EQ(data->_layouts.size(), row.layouts);
        EXPECT_EQ(data->_audios.size(), 1u);
        EXPECT_EQ(data->_tags.at(static_cast<std::size_t>(row.skipTag)), "common_skip");
        EXPECT_EQ(data->tag_common_skip(), Data::TAG_COMMON_SKIP);
        EXPECT_EQ(data->tag_common_home(), "common_home");

        // Copies on every call; the sound is the one stored object.
        auto home = data->reference_home();
        // The first copy is still held while the second is made, so the two cannot share an
        // address by reuse of freed memory.
        EXPECT_NE(home, data->reference_home());
        EXPECT_EQ(home->tag(), data->tag_common_home());
        EXPECT_NE(data->reference_tutorial_mippo_hand(), data->reference_tutorial_mippo_hand());
        EXPECT_EQ(data->audio_sfx_button(), data->audio_sfx_button());
        EXPECT_NE(data->animation_btn_home(), data->animation_btn_home());
        data->dispose();
        data->dispose();  // A second dispose does nothing.
    }

    /// The fixed layouts of units 0, 2, 3 and 7: plain groups, one or two buttons in place.
    template <class Data>
    void checkFixed(int unit)
    {
        check<Data>(unit, kFixed);
        // The object made in check is disposed of by now, so the layouts are read from a new one.
        auto data = base::make<Data>();
        auto backAndHelp = data->layout_back_and_help();
        // A plain group has no accessors for its buttons, which is why they are looked up by tag
        // below.
        ASSERT_EQ(backAndHelp->className(), velbric::core::NodeGroup::kClassName);
        EXPECT_EQ(backAndHelp->tag(), data->tag_common_layout_back_and_help());
        EXPECT_TRUE(backAndHelp->getNodeByTag(data->tag_common_back()));
        EXPECT_TRUE(backAndHelp->getNodeByTag(data->tag_common_help()));
        EXPECT_TRUE(data->layout_skip()->getNodeByTag(data->tag_common_skip()));
        EXPECT_TRUE(data->layout_home()->getNodeByTag(data->tag_common_home()));
        EXPECT_TRUE(data->layout_home_and_help()->getNodeByTag(data->tag_common_help()));
        EXPECT_TRUE(data->layout_back()->getNodeByTag(data->tag_common_back()));
        EXPECT_TRUE(data->layout_help()->getNodeByTag(data->tag_common_help()));
        data->dispose();
    }

    /// The overlay of units 1 and 4 to 14: all twelve children bound in a copy.
    template <class Data>
    void checkOverlay(int unit, const FormRow& row)
    {
        check<Data>(unit, row);
        auto data = base::make<Data>();
        base::Ref<CommonLayout> all = data->layout_all();
        ASSERT_TRUE(all);
        EXPECT_NE(all, data->layout_all());
        // Eleven children here and the hand after the loop make up the twelve.
        for (const auto& b : {all->home(), all->back(), all->help(), all->skip_top_left(), all->skip_top_center(),
                              all->skip_top_right(), all->locale_top_center(), all->locale_bottom_left(),
                              all->locale_bottom_center(), all->locale_bottom_right(), all->properties()}) {
            EXPECT_TRUE(b);
        }
        ASSERT_TRUE(all->hand());
        EXPECT_EQ(all->home()->tag(), data->tag_common_home());
        EXPECT_EQ(all->skip_top_right()->tag(), data->tag_common_skip());
        EXPECT_EQ(all->locale_bottom_left()->tag(), data->tag_common_locale());
        EXPECT_EQ(all->properties()->tag(), data->tag_common_properties());
        EXPECT_EQ(data->reference_locale()->tag(), data->tag_common_locale());
        data->dispose();
    }

    /// The typed fixed layouts of units 4 to 6.
    template <class Data>
    void checkCombined(int unit)
    {
        // This runs check as well, through checkOverlay, with the combined counts.
        checkOverlay<Data>(unit, kCombined);
        auto data = base::make<Data>();
        auto three = data->layout_back_and_help_and_skip();
        EXPECT_EQ(three->back()->tag(), data->tag_common_back());
        EXPECT_EQ(three->help()->tag(), data->tag_common_help());
        EXPECT_EQ(three->skip()->tag(), data->tag_common_skip());
        EXPECT_TRUE(data->layout_home_and_help_and_skip()->home());
        EXPECT_TRUE(data->layout_home_and_help()->help());
        EXPECT_TRUE(data->layout_back_and_help()->back());
        EXPECT_TRUE(data->layout_skip()->skip());
        EXPECT_TRUE(data->layout_help()->help());
        EXPECT_TRUE(data->layout_home()->home());
        EXPECT_TRUE(data->layout_back()->back());
        data->dispose();
    }
};

TEST_F(CommonDataTest, EveryUnitReadsItsOwnCommonSceneInItsForm)
{
    checkFixed<units::unit0::common::CommonData>(0);
    checkOverlay<units::unit1::common::CommonData>(1, kOverlay);
    checkFixed<units::unit2::common::CommonData>(2);
    checkFixed<units::unit3::common::CommonData>(3);
    checkCombined<units::unit4::common::CommonData>(4);
    checkCombined<units::unit5::common::CommonData>(5);
    checkCombined<units::unit6::common::CommonData>(6);
    checkFixed<units::unit7::common::CommonData>(7);
    checkOverlay<units::unit8::common::CommonData>(8, kOverlay);
    checkOverlay<units::unit9::common::CommonData>(9, kOverlay);
    checkOverlay<units::unit10::common::CommonData>(10, kOverlay);
    checkOverlay<units::unit11::common::CommonData>(11, kOverlay);
    checkOverlay<units::unit12::common::CommonData>(12, kOverlay);
    checkOverlay<units::unit13::common::CommonData>(13, kOverlay);
    checkOverlay<units::unit14::common::CommonData>(14, kOverlay);
}

TEST_F(CommonDataTest, CopiesAreIndependentAndKeepTheLocaleTheyWereBuiltWith)
{
    game->setLocale("es");
    auto data = base::make<units::unit4::common::CommonData>();
    // Switched after the object was made: were the locale looked up on each call, it would now
    // read "en".
    game->setLocale("en");
    EXPECT_EQ(data->locale(), "es");

    auto a = data->layout_back_and_help();
    auto b = data->layout_back_and_help();
    // Three kinds of change are made to one copy: a move, a fade of a child and a removal. The
    // other copy must show none of them.
    a->setX(300);
    a->back()->setAlpha(0.5f);
    a->removeNode(*a->help(), true);
    EXPECT_FALSE(a->help());
    EXPECT_TRUE(a->back());
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(b->back()->alpha(), 1);
    EXPECT_TRUE(b->help());
    // A copy made after the removal still has its help button, so the stored layout was not
    // touched either.
    EXPECT_TRUE(data->layout_back_and_help()->help());
    data->dispose();
}

TEST_F(CommonDataTest, UnloadedBindingsRefuseTheirAccessors)
{
    // The false leaves the tables unread until load is called.
    auto data = base::make<units::unit12::common::CommonData>(std::nullopt, false);
    EXPECT_FALSE(data->loaded());
    // Even a tag, which is a fixed text, is refused before loading; the cast drops the unused
    // result.
    EXPECT_THROW((void)data->tag_common_skip(), base::Error);
    EXPECT_THROW((void)data->layout_all(), base::Error);
    data->load();
    EXPECT_EQ(data->tag_common_skip(), "common_skip");
    EXPECT_TRUE(data->layout_all()->hand());
    data->dispose();
}

}  // namespace
