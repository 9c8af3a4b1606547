// A scene compiled by kidora-content, read through its generated bindings by the engine's reader.

#include <gtest/gtest.h>

#include "Bytes.h"
#include "Compiler.h"
#include "base/Object.h"
#include "platform/Documents.h"
#include "platform/ffmpeg/VideoReader.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "tests/roundtrip/RoundTripData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/Video.h"
#include "velbric/core/SceneRecords.h"
#include "velbric/display/Bitmap.h"
#include "velbric/io/Folders.h"

namespace {

namespace fs = std::filesystem;
using tests::roundtrip::RoundTripData;

// Compiles the roundtrip scene into a scratch folder before each test and points the engine's
// folders there. The bindings header is already built into this program, so the run here supplies
// the data that those bindings open.
class RoundTrip : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        content::CompileOptions o;
        // The path starts at the working directory, so the test has to run from the folder that
        // holds tests/.
        o.data = fs::current_path() / "tests/tools/content/data";
        // The cache lies inside the scratch output, apart from the cache of any ordinary build.
        o.out = _out.path(), o.cache = _out / "cache", o.materials = KIDORA_MATERIALS;
        o.scenes = {"roundtrip"};
        content::Compiler(o).run();
        // Set only after the compiler has run, so that the engine looks for its files where they
        // have just been written.
        velbric::io::Folders::set(_out.path().string(), _out.path().string());
    }
    void TearDown() override
    {
        // The folders are not part of the fixture and would outlast it, so they are put back
        // before the base class is torn down.
        velbric::io::Folders::set(".", ".");
        EngineTest::TearDown();
    }
    testing_support::ScratchFolder _out{"roundtrip"};
};

TEST_F(RoundTrip, BindingsReadEveryTableInBothLocales)
{
    // Collects each locale's guide as bytes, to be compared once the loop is over.
    std::vector<content::Bytes> guides;
    // The locale is a std::string so that it can be joined into the file names expected below,
    // such as roundtrip_words_es.atl.
    for (std::string locale : {"en", "es"}) {
        SCOPED_TRACE(locale);
        auto data = base::make<RoundTripData>(locale);
        EXPECT_EQ(data->string_hello(), locale == "en" ? "Hello!" : "¡Hola!");
        EXPECT_EQ(data->string_count(), "1 2 3");
        EXPECT_EQ(data->tag_blue_ball(), RoundTripData::TAG_BLUE_BALL);
        EXPECT_EQ(data->getTags().size(), 3u);

        EXPECT_EQ(data->atlas_words()->tag(), "card");
        EXPECT_TRUE(data->atlas_words()->file().ends_with("roundtrip_words_" + locale + ".atl"));
        EXPECT_EQ(data->atlas_atlas(), data->atlas_atlas());  // shared

        using velbric::assets::Animation;
        auto ball = base::cast<Animation>(data->animation_ball());
        ASSERT_TRUE(ball);
        // The animation points at the very atlas that the bindings hand out, not at one loaded a
        // second time.
        EXPECT_EQ(ball->atlasAnimation()->atlas(), data->atlas_atlas().get());
        EXPECT_EQ(ball->pivotX(), 16);
        EXPECT_EQ(ball->pivotY(), 32);
        EXPECT_DOUBLE_EQ(ball->speed(), 2);
        EXPECT_EQ(ball->frameCount(), 1);
        EXPECT_NE(data->animation_ball(), data->animation_ball());  // copies
        auto red = base::cast<Animation>(data->animation_red_dot());
        auto blue = base::cast<Animation>(data->animation_blue_dot());
        EXPECT_EQ(red->tag(), "red_ball");
        // Two animations with names of their own show the same region of the atlas.
        EXPECT_EQ(red->frame()->region(), blue->frame()->region());

        auto bounce = base::cast<velbric::assets::Sequence>(data->sequence_bounce());
        ASSERT_TRUE(bounce);
        // Stops here on another count, because the states are then indexed directly, once through
        // the generated constant and once by number.
        ASSERT_EQ(bounce->stateCount(), 2);
        EXPECT_EQ(bounce->states()[RoundTripData::SEQUENCE_BOUNCE_STATE_HOP]->id(), "hop");
        EXPECT_EQ(bounce->states()[1]->animations().size(), 2u);

        // A width above zero for ñ is asked of the English run too, not only of the Spanish one.
        EXPECT_GT(data->font_body()->charWidth(u'ñ'), 0);

        auto pop = base::cast<velbric::assets::Audio>(data->getAudio(RoundTripData::AUDIO_SFX_POP));
        ASSERT_TRUE(pop);
        EXPECT_EQ(pop->type(), 1);
        EXPECT_GT(pop->duration(), 0.0);
        EXPECT_TRUE(fs::exists(pop->file()));

        EXPECT_TRUE(data->file_notes()->file().ends_with("notes_" + locale + ".txt"));

        // A video of the locale's own words, with its sections, that the device's player opens.
        auto clip = data->video_clip();
        EXPECT_EQ(clip->width(), 160);
        EXPECT_EQ(clip->height(), 120);
        EXPECT_EQ(clip->fps(), 10);
        // At 10 frames a second a frame lasts 0.1 s, so this allows half a frame either way.
        EXPECT_NEAR(clip->duration(), 1.0, 0.05);
        ASSERT_EQ(clip->sections().size(), 2u);
        EXPECT_EQ(clip->getSectionByName("second")->start(), 0.5);
        EXPECT_TRUE(clip->file().ends_with("clip_" + locale + ".mp4")) << clip->file();
        // Reads size and length from the video file itself, where the checks above ask the
        // bindings' record of it.
        platform::ffmpeg::VideoReader reader(clip->file(), false);
        EXPECT_EQ(reader.info().width, 160);
        EXPECT_NEAR(reader.info().duration, 1.0, 0.1);

        // A guide of the locale's own words, that the device's document reader opens.
        const std::string guide = data->file_guide()->file();
        EXPECT_TRUE(guide.ends_with("guide_" + locale + ".pdf")) << guide;
        // Kept whole, since the name alone would not show that the words inside differ.
        guides.push_back(content::readFile(guide));
        EXPECT_GE(platform::Documents().open(guide)->pages(), 1);
        auto photo = velbric::display::Bitmap::load(data->file_photo()->file());
        EXPECT_EQ(photo->bitmapData()->width(), 8);

        auto main = data->layout_main();
        // A missing child ends the test here rather than being followed as a null pointer below.
        ASSERT_TRUE(main->star());
        EXPECT_EQ(main->star()->tag(), "card");  // the reference's tag, kept
        EXPECT_FLOAT_EQ(main->star()->rotation(), 90);
        EXPECT_FLOAT_EQ(main->star()->x(), 10);
        ASSERT_TRUE(main->panel());
        EXPECT_FLOAT_EQ(main->panel()->alpha(), 0.5f);
        EXPECT_TRUE(data->reference_badge()->inner());
        main->dispose();
        data->dispose();
    }
    // Both guides must be there before they are indexed; their bytes must then differ, which one
    // guide stored under two names would not.
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_NE(guides[0], guides[1]);
}

}  // namespace
