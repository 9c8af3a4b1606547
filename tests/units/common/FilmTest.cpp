/*
 * Checks a layer that plays named sections of a film on the stage. The fixture encodes one short
 * clip, wraps it as often as a test asks into films, and gives layers whose handlers write to a
 * shared journal. A test starts sections, lets the stage run for a time chosen against the section
 * lengths, then compares the journal, the films' playing state and the layer's nodes with what
 * should have happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/MediaFiles.h"
#include "units/shared/Film.h"
#include "units/support/KitStage.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/ui/ImageNode.h"

namespace {

using base::make;
using base::Ref;
using units::shared::Film;
using velbric::assets::VideoSection;
using velbric::assets::VideoTexture;

/// Films of two seconds cut into three half-second sections, and a journal of the section ends
/// that each layer heard.
class FilmTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        clip = media.make("clip.mp4",
                          "-f lavfi -i \"testsrc2=s=64x48:r=30:d=2\" -c:v libx264 -preset ultrafast -pix_fmt yuv420p");
    }
    // The kept films are let go and the video manager stopped while the stage still stands; the
    // base class takes that down last.
    void TearDown() override
    {
        films.clear();
        velbric::assets::VideoManager::stop();
        KitStage::TearDown();
    }
    Ref<VideoTexture> film(const std::string& id)
    {
        // Start and end are in seconds. The sections lie back to back and leave the clip's last
        // half second, 1.5 to 2.0, in none of them.
        velbric::assets::VideoSections sections{std::make_shared<const VideoSection>("a", 0, 0.5),
                                                std::make_shared<const VideoSection>("b", 0.5, 1.0),
                                                std::make_shared<const VideoSection>("c", 1.0, 1.5)};
        // The size, frame rate and length repeat what SetUp encodes (64x48, r=30, d=2), so the two
        // must change together.
        auto video = make<VideoTexture>(
            id, "", velbric::assets::VideoLocales{{"en", {clip, 64, 48, 30, 2.0, std::move(sections)}}}, "en");
        // The fixture holds a reference as well, so a film lasts until TearDown even if the test
        // drops its own.
        films.push_back(video);
        return video;
    }
    /// A layer on the stage whose handlers note "<layer>:<section>:<film>".
    Ref<Film> layer(const std::string& name)
    {
        auto film = make<Film>();
        for (const char* section : {"a", "b", "c"}) {
            // The handler outlives this call, so it copies the name; the section is a pointer to a
            // string literal, which stays valid when copied.
            film->onSectionEnd(section, [this, name, section](VideoTexture& video) {
                heard.push_back(name + ":" + section + ":" + video.id());
            });
        }
        scene->addNode(film);
        return film;
    }
    /// The layer shows one picture, the one its film draws into.
    static void showsItsFilm(const Film& layer)
    {
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_EQ(layer.nodeCount(), 1);
        ASSERT_NE(layer.current(), nullptr);
        EXPECT_EQ(layer.current()->container(), &layer.getNodeAt(0));
        EXPECT_NE(dynamic_cast<const velbric::ui::TextureNode*>(&layer.getNodeAt(0)), nullptr);
    }

    testing_support::MediaFolder media;
    std::string clip;
    std::vector<Ref<VideoTexture>> films;
    std::vector<std::string> heard;
};

TEST_F(FilmTest, TwoFilmsPlayAtOnceEachWithItsPictureAndItsOwnHandlers)
{
    auto left = layer("left");
    auto right = layer("right");
    auto one = film("one");
    auto two = film("two");
    // The left layer chains its sections from a handler: "a", then "c".
    left->onSectionEnd("a", [&](VideoTexture& video) {
        // This handler replaces the one layer() set for "a", so it has to write the journal entry
        // itself. Were both kept, "left:a:one" would be heard twice.
        heard.push_back("left:a:" + video.id());
        left->play(video, "c");
    });
    left->play(*one, "a");
    right->play(*two, "b");
    showsItsFilm(*left);
    showsItsFilm(*right);
    // 0.3 s falls inside both half-second sections, so neither film has a reason of its own to
    // have stopped.
    run(0.3);
    EXPECT_TRUE(one->playing());
    EXPECT_TRUE(two->playing()) << "a layer stops only its own film";
    // That makes 1.8 s in all: the left layer needs 0.5 s for "a" and 0.5 s for "c", the right one
    // 0.5 s for "b".
    run(1.5);
    std::sort(heard.begin(), heard.end());  // The two layers' ends come in either order.
    EXPECT_EQ(heard, (std::vector<std::string>{"left:a:one", "left:c:one", "right:b:two"}));
    showsItsFilm(*left);
    showsItsFilm(*right);
}

TEST_F(FilmTest, AnotherFilmStopsTheOneBeforeAndTheSameFilmKeepsItsPicture)
{
    auto screen = layer("screen");
    auto one = film("one");
    auto two = film("two");
    screen->play(*one, "a");
    run(0.2);
    // The node's address is kept to tell a picture that stayed from a new one that looks the same.
    const velbric::core::Node* picture = &screen->getNodeAt(0);
    screen->play(*one, "b", -1);
    EXPECT_EQ(&screen->getNodeAt(0), picture) << "another section of the same film";
    showsItsFilm(*screen);
    screen->play(*two, "a");
    EXPECT_FALSE(one->playing());
    EXPECT_EQ(screen->current(), two.get());
    showsItsFilm(*screen);

    // Stopped and played again, the film makes a new texture, and its picture takes it.
    two->stop(true);
    screen->play(*two, "b");
    run(0.2);
    showsItsFilm(*screen);
    ASSERT_NE(two->texture(), nullptr);
    EXPECT_TRUE(screen->getNodeAt(0).visible());

    screen->stop();
    EXPECT_FALSE(two->playing());
    EXPECT_EQ(screen->nodeCount(), 0);
    EXPECT_EQ(screen->current(), nullptr);
}

TEST_F(FilmTest, ALayerDisposedMidSectionStopsItsFilmAndRunsNoHandler)
{
    auto gone = layer("gone");
    auto stays = layer("stays");
    auto one = film("one");
    auto two = film("two");
    gone->play(*one, "b");
    stays->play(*two, "a");
    run(0.2);
    // The test's own reference keeps the layer object alive after it is disposed, which lets the
    // late call further down be made at all.
    gone->removeFromParent(true);
    EXPECT_FALSE(one->playing());
    // The film lives on in the fixture, so it must not go on reporting to a layer that is
    // disposed.
    EXPECT_EQ(one->listener(), nullptr);
    gone->play(*one, "a");  // a late call on a disposed layer plays nothing
    EXPECT_FALSE(one->playing());
    // With the 0.2 s before, 1.4 s have passed, well beyond the end of either section:
    // "gone:b:one" would be in the journal if that handler still ran.
    run(1.2);
    EXPECT_EQ(heard, std::vector<std::string>{"stays:a:two"});
}

}  // namespace
