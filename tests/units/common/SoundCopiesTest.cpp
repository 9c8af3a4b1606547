/*
 * Plays one sound twice through a set of copies and follows both copies until they are disposed.
 * The set drops an ended copy in update() and the remaining ones in clear(), while the original
 * stays with the caller.
 */
#include <gtest/gtest.h>

#include <string>

#include "units/shared/SoundCopies.h"
#include "units/support/KitStage.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"

namespace {

/// One of the piano's notes, as its scene file gives it (about half a second).
base::Ref<velbric::assets::Audio> note()
{
    auto clip = base::make<velbric::assets::Audio>(
        "sfx_piano_e", "",
        velbric::assets::AudioLocales{
            {"en", {.file = std::string(KIDORA_CONTENT_DIR) + "/unit11/data/activity/sfx_piano_e.ogg"}}},
        "en", velbric::assets::AudioType::FX);
    clip->loadResources();
    return clip;
}

}  // namespace

using SoundCopiesTest = kit_testing::KitStage;

TEST_F(SoundCopiesTest, CopiesOfOneSoundPlayTogetherEachToItsEndAndGoOnceEnded)
{
    const auto original = note();
    units::shared::SoundCopies copies;
    const auto first = copies.play(*original);
    // The six steps between the two starts let the first copy end while the second still sounds.
    step(6);
    const auto second = copies.play(*original);
    EXPECT_TRUE(first->playing()) << "a second press does not cut the first note off";
    EXPECT_TRUE(second->playing());
    EXPECT_FALSE(original->playing()) << "the shared sound itself stays free";
    copies.update();
    EXPECT_EQ(copies.size(), 2U);

    // The bound of 120 steps keeps a note that never ends from hanging the test; the assertion
    // after the loop then fails instead.
    for (int frame = 0; frame < 120 && first->playing(); ++frame) {
        step();
    }
    ASSERT_FALSE(first->playing()) << "a note ends by itself";
    EXPECT_TRUE(second->playing()) << "the later note still sounds";
    copies.update();
    EXPECT_EQ(copies.size(), 1U);
    EXPECT_TRUE(first->disposed()) << "an ended copy is let go";

    copies.clear();
    EXPECT_TRUE(second->disposed());
    EXPECT_FALSE(second->playing()) << "clearing silences what still sounds";
    // Clearing disposes the copies but not the original, so the test disposes that itself.
    EXPECT_FALSE(original->disposed());
    original->dispose();
}
