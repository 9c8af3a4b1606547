/*
 * Builds binary scene files in memory, writes them to a scratch folder and checks what SceneData
 * makes of them. A test composes the bytes table by table with a ByteWriter, passes them through
 * writeScene, then constructs SceneData on a path relative to the application folder. One complete
 * scene serves the tests of reading, references, locale reload and unloading, so their expected
 * indices, sums and file names all follow from that one layout of bytes. The remaining tests write
 * small scenes of their own for failed reads, storage paths, malformed input and timed loading.
 * The order of the writes is the format: a value moved or added shifts everything read after it.
 */
#include <gtest/gtest.h>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/TimerQueue.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/Video.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/NodeReference.h"
#include "velbric/core/SceneData.h"
#include "velbric/io/Folders.h"
#include "velbric/support/AssetFiles.h"
#include "velbric/support/SceneFiles.h"

namespace {

using namespace test_files;
using velbric::core::NodeGroup;
using velbric::core::SceneData;
using velbric::core::SceneDataEvent;

/// A copy's id is the copied id up to its "#" and a new number.
std::string stem(const std::string& id)
{
    // With no "#" in the id, find gives npos and substr returns the whole string, so an id that
    // was never copied comes back unchanged. For example "star_ref#7" gives "star_ref".
    return id.substr(0, id.find('#'));
}

// Gives each test its own application and storage folders inside one scratch folder. The folder
// setting is static, so it has to be put back after each test.
class SceneDataTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The two folders must be set before a test constructs SceneData, which resolves
        // "data/..." against them while reading.
        velbric::io::Folders::set(dir.file("app"), dir.file("storage"));
    }
    void TearDown() override
    {
        // Points the static folders away from the scratch folder, so that a later test cannot
        // resolve paths into it.
        velbric::io::Folders::set(".", ".");
        EngineTest::TearDown();
    }
    /// Writes a scene file at data/<name> of the application folder.
    void writeScene(const std::string& name, const ByteWriter& w) const { dir.write("app/data/" + name, sceneFile(w)); }

    /// Assets beside the scene file data/menu/menu.dat.
    void writeAssets() const
    {
        // The atlas description names page.png without a folder, so the picture has to lie beside
        // it in data/menu.
        dir.write("app/data/menu/page.png", pageImage(32, 32, 1));
        dir.write("app/data/menu/hero.atlas",
                  atlasDescription({{"page.png", {{0, 0, 8, 8}, {8, 0, 8, 8}}}},
                                   {{"idle", {{0, 0, 0, 0}}}, {"walk", {{0, 1, 2, 3}, {0, 0, 0, 0}}}}));
        // The font lies outside data/menu on purpose: the scene reaches it as
        // "../common/andika.fnt", which climbs one level yet stays inside the data folder.
        dir.write("app/data/common/glyphs.png", pageImage(1024, 20, 0));
        dir.write("app/data/common/andika.fnt", fontFile(20, 32, 126, 10));
    }

    /// A complete scene file with every table: two locales, one atlas, two animations, a
    /// sequence, a font, two videos, three audios, a file, references and a layout.
    ByteWriter fullScene() const
    {
        // The last list is the tag table. Later records name a tag by its index here, with -1 for
        // none: 0 is tag_star, 1 tag_hero, 2 the empty string and 3 tag_music. Strings are given
        // per locale in the order of the locale list, and so are the pairs of file names further
        // down.
        ByteWriter w = sceneHead({"en", "es"}, {{"Hello", "Tap the star"}, {"Hola", "Toca la estrella"}},
                                 {"tag_star", "tag_hero", "", "tag_music"});
        // Atlases.
        w.u16(1).str("hero").i16(1).str("hero.atlas").str("hero.atlas");
        // Animations: hero idle and walk.
        w.u16(2);
        // An animation record holds id, tag index, atlas index, the animation's index within that
        // atlas, two pivot numbers and the speed. Here the pivot y is 6, and the 1.5 comes back
        // later as the speed of a sequence entry.
        w.str("anim_idle").i16(1).u16(0).u16(0).i16(5).i16(6).f32(1.5F);
        w.str("anim_walk").i16(1).u16(0).u16(1).i16(0).i16(0).f32(2.0F);
        // Sequences: one with two states.
        w.u16(1).str("seq_hero").i16(-1).u16(2);
        // A state is a name, a count and that many indices into the animation table above. "walk"
        // lists 1 and then 0, so its speeds read back as 2.0 and then 1.5. The single float after
        // both states is the speed of the whole sequence.
        w.str("Idle").u16(1).u16(0);
        w.str("walk").u16(2).u16(1).u16(0);
        w.f32(0.5F);
        // Fonts.
        w.u16(1).str("font_main").i16(2).str("../common/andika.fnt").str("../common/andika.fnt");
        // Videos: "intro" with sections in en carried to es; "plain" without any.
        w.u16(2);
        // The boolean after the file names says whether the video may be had as a VideoTexture.
        // One block per locale follows, en before es, each ending in a flag that says whether
        // sections come next. The es block has the flag off, which is what makes the reader carry
        // over the section given for en.
        w.str("intro").i16(-1).str("intro_en.mp4").str("intro_es.mp4").boolean(true);
        w.u16(640).u16(480).u8(25).f32(12.5F).boolean(true).u8(1).str("animacion").f32(1).f32(4);
        w.u16(640).u16(480).u8(25).f32(13.0F).boolean(false);
        w.str("plain").i16(-1).str("p.mp4").str("p.mp4").boolean(false);
        w.u16(320).u16(240).u8(30).f32(2).boolean(false);
        w.u16(320).u16(240).u8(30).f32(2).boolean(false);
        // Audios: music streaming, a voice whose streaming flag is ignored, an effect.
        w.u16(3);
        w.str("music").i16(3).str("m.ogg").str("m.ogg").u8(2).boolean(true).f32(60).f32(60);
        w.str("vo_hello").i16(-1).str("en/hello.ogg").str("es/hola.ogg").u8(4).boolean(true).f32(1.5F).f32(1.8F);
        w.str("fx_pop").i16(-1).str("pop.ogg").str("pop.ogg").u8(1).boolean(false).f32(0.2F).f32(0.2F);
        // Files.
        w.u16(1).str("file_model").i16(-1).str("model_en.obj").str("model_es.obj");
        // References: 0 a star group with a child; 1 a placeholder to 0; 2 a group holding a
        // placeholder to 1 (which is itself a placeholder).
        w.u16(3);
        // The number after a group's record is its child count, and that many node records must
        // follow directly. Rotation 300 and alpha 0.5 are chosen so that the placeholders' own
        // values have something to wrap and to multiply.
        nodeRecord(w, {.id = "star", .tag = 0, .x = 10, .y = 20, .rotation = 300, .alpha = 0.5F}).u16(1);
        emptyGroup(w, "spark");
        // The last argument is the index of the reference stood for. A tag of -1 leaves the copy
        // with the tag of that reference, while sky_star below brings tag 1 and keeps it.
        placeholder(w, {.id = "star_ref", .tag = -1, .x = 1, .y = 2, .rotation = 90, .alpha = 0.5F}, 0);
        nodeRecord(w, {.id = "sky"}).u16(1);
        placeholder(w, {.id = "sky_star", .tag = 1, .rotation = -90}, 1);
        // Layouts: a screen group with a placeholder to 2 and one to 0.
        w.u16(1);
        nodeRecord(w, {.id = "screen"}).u16(2);
        placeholder(w, {.id = "sky_copy", .x = 100}, 2);
        placeholder(w, {.id = "lone_star", .tag = -1, .rotation = -90, .scaleX = 2}, 0);
        return w;
    }

    // Root of both folders. The write helpers put files under its "app" part, and the storage test
    // writes under "storage" itself.
    testing_support::ScratchFolder dir;
};

// Reads the scene in "es", the second locale, so that a reader which took the first entry of each
// pair would fail on the strings and on the file names.
TEST_F(SceneDataTest, ReadsEveryTable)
{
    writeAssets();
    writeScene("menu/menu.dat", fullScene());
    auto data = base::make<SceneData>("data/menu/menu.dat", "es");
    EXPECT_TRUE(data->loaded());
    EXPECT_EQ(data->locale(), "es");
    EXPECT_EQ(*data->getString(1), "Toca la estrella");
    EXPECT_EQ(data->getTags().size(), 4U);

    // The table holds "hero" and "tag_hero"; asking in capitals shows that look-ups by id and by
    // tag ignore case.
    auto atlas = data->getAtlasById("HERO");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->tag(), "tag_hero");
    EXPECT_EQ(atlas->animations().size(), 2U);
    EXPECT_EQ(data->getAtlasByTag("TAG_HERO"), atlas);

    // Passing false as the second argument asks for the table's own entry instead of a copy. That
    // makes it possible to compare identities below.
    auto walk = base::cast<velbric::assets::Animation>(data->getAnimation(1, false));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->atlasAnimation()->name(), "walk");
    EXPECT_DOUBLE_EQ(walk->speed(), 2.0);
    EXPECT_EQ(base::cast<velbric::assets::Animation>(data->getAnimation(0, false))->pivotY(), 6);
    // Copies by default; two matching entries by tag give two fresh copies in table order.
    EXPECT_NE(data->getAnimation(1), data->getAnimation(1, false));
    const auto tagged = data->getAnimationsByTag("tag_hero");
    ASSERT_EQ(tagged.size(), 2U);
    EXPECT_EQ(tagged[0]->id(), "anim_idle");
    EXPECT_NE(tagged[0], data->getAnimation(0, false));
    EXPECT_TRUE(data->getAnimationsByTag("nothing").empty());

    auto sequence = base::cast<velbric::assets::Sequence>(data->getSequence(0, false));
    ASSERT_TRUE(sequence);
    ASSERT_EQ(sequence->stateCount(), 2);
    const auto& moving = *sequence->states()[1];
    ASSERT_EQ(moving.animations().size(), 2U);
    EXPECT_DOUBLE_EQ(moving.speed(0), 2.0);
    EXPECT_DOUBLE_EQ(moving.speed(1), 1.5);
    EXPECT_NE(moving.animations()[0], data->getAnimation(1, false));  // each entry a fresh copy
    EXPECT_DOUBLE_EQ(sequence->speed(), 0.5);

    auto font = data->getFont(0);
    EXPECT_EQ(font->height(), 20);
    EXPECT_EQ(font->tag(), "");  // an empty tag string is no tag

    auto intro = base::cast<velbric::assets::Video>(data->getVideoTexture(0));
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->file(), dir.file("app/data/menu/intro_es.mp4"));
    ASSERT_EQ(intro->sections().size(), 1U);  // carried over from the locale before
    EXPECT_EQ(intro->sections()[0]->name(), "animacion");
    auto plain = base::cast<velbric::assets::Video>(data->getVideo(1));
    EXPECT_TRUE(plain->sections().empty());
    // The message is part of what is checked, so the error is caught by hand. ADD_FAILURE marks
    // the test as failed when the call returns without throwing.
    try {
        (void)data->getVideoTexture(1);
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "Video is not exported as VideoTexture: plain");
    }

    auto music = base::cast<velbric::assets::Audio>(data->getAudioByTag("tag_music"));
    EXPECT_TRUE(music->streaming());
    auto voice = base::cast<velbric::assets::Audio>(data->getAudio(1));
    EXPECT_EQ(voice->type(), 4);
    EXPECT_FALSE(voice->streaming());
    EXPECT_EQ(voice->file(), dir.file("app/data/menu/es/hola.ogg"));

    EXPECT_EQ(data->getFileById("file_model")->file(), dir.file("app/data/menu/model_es.obj"));

    // Index and id look-ups fail with their messages unless none is allowed.
    try {
        (void)data->getAnimation(5);
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "Scene.getByIndex(): Animation invalid index - 5");
    }
    // With the third argument true, an index past the end and a negative one both give null
    // instead of an error.
    EXPECT_FALSE(data->getAnimation(5, true, true));
    EXPECT_FALSE(data->getAnimation(-1, true, true));
    EXPECT_THROW((void)data->getFontById("nope"), base::Error);
    EXPECT_FALSE(data->getFontById("nope", true));
}

// Checks how a placeholder's own values combine with those of the entry it stands for, and that a
// chain of placeholders is followed to its end.
TEST_F(SceneDataTest, ResolvesReferences)
{
    writeAssets();
    writeScene("menu/menu.dat", fullScene());
    auto data = base::make<SceneData>("data/menu/menu.dat", "en");

    // Entry 1 was a placeholder: it is now a copy of the star, placed and faded by it.
    auto ref = data->getReference(1);
    EXPECT_EQ(stem(ref->id()), "star_ref");
    EXPECT_EQ(ref->tag(), "tag_star");  // no tag of its own: the entry's
    // Positions add: 10 of the star and 1 of the placeholder. Rotations add and wrap, 300 + 90 =
    // 390 giving 30, and alphas multiply, 0.5 * 0.5 giving 0.25.
    EXPECT_FLOAT_EQ(ref->x(), 11);
    EXPECT_FLOAT_EQ(ref->rotation(), 30);
    EXPECT_FLOAT_EQ(ref->alpha(), 0.25F);
    // Each call makes a new copy, so two calls never give the same node. A caller that wants to
    // change a node has to keep the one it was given.
    EXPECT_NE(data->getReference(1), data->getReference(1));
    EXPECT_EQ(stem(data->getReferenceById("STAR_REF")->id()), "star_ref");

    // The layout holds fully resolved copies, down through the placeholder chain.
    auto screen = base::cast<NodeGroup>(data->getLayout(0));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->nodeCount(), 2);
    auto* sky = dynamic_cast<NodeGroup*>(&screen->getNodeAt(0));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(stem(sky->id()), "sky_copy");
    EXPECT_FLOAT_EQ(sky->x(), 100);
    // This node went through two placeholders, sky_star to entry 1 and entry 1 to entry 0. It
    // starts from the 30 degrees already resolved for entry 1, and it still owns the star's child
    // "spark".
    auto* skyStar = dynamic_cast<NodeGroup*>(&sky->getNodeAt(0));
    ASSERT_NE(skyStar, nullptr);
    EXPECT_EQ(stem(skyStar->id()), "sky_star");
    // A placeholder with a tag of its own keeps it; only a missing tag is filled in from the
    // entry.
    EXPECT_EQ(skyStar->tag(), "tag_hero");
    EXPECT_FLOAT_EQ(skyStar->rotation(), 300);  // 30 - 90 brought into [0, 360)
    ASSERT_EQ(skyStar->nodeCount(), 1);
    EXPECT_EQ(stem(skyStar->getNodeAt(0).id()), "spark");
    const auto& lone = screen->getNodeAt(1);
    // Points at the star directly, so the sum is 300 - 90 = 210 and needs no wrapping.
    EXPECT_FLOAT_EQ(lone.rotation(), 210);
    EXPECT_FLOAT_EQ(lone.scaleX(), 2);
    // No placeholder may survive in a layout: each one has been replaced by a copy of what it
    // names.
    EXPECT_EQ(screen->getNodesByClass<velbric::core::NodeReference>().size(), 0U);
}

// Covers a switch of locale on live data, a switch to a locale the file lacks, and what is left
// after dispose.
TEST_F(SceneDataTest, ReloadsLocaleAndDisposes)
{
    writeAssets();
    writeScene("menu/menu.dat", fullScene());
    auto data = base::make<SceneData>("data/menu/menu.dat", "en");
    // Taken before the reloads and held to the end. It shows that the same atlas object is still
    // the one loaded afterwards, and it can still be asked for its state once dispose has emptied
    // the table.
    auto atlas = data->getAtlas(0);
    EXPECT_EQ(*data->getString(0), "Hello");
    data->reloadLocale("es");
    EXPECT_EQ(*data->getString(0), "Hola");
    EXPECT_EQ(data->getAudio(1)->file(), dir.file("app/data/menu/es/hola.ogg"));
    try {
        data->reloadLocale("fr");
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "SceneData.load(): Locale not found - \"fr\"");
    }
    // A failed reload has already changed the locale's name, but the strings of the last good
    // locale stay in place.
    EXPECT_EQ(data->locale(), "fr");
    EXPECT_EQ(*data->getString(0), "Hola");

    data->loadResources(true, true, false, false);
    EXPECT_TRUE(atlas->loaded());
    data->dispose();
    EXPECT_FALSE(data->loaded());
    EXPECT_TRUE(atlas->disposed());
    EXPECT_TRUE(data->getAtlases().empty());
}

/// Released all but its playing sounds, a scene's data leaves them going where they play, as a
/// screen rebuilt under its music wants; released in full, they stop.
TEST_F(SceneDataTest, UnloadingCanLeaveThePlayingSoundsGoing)
{
    writeAssets();
    writeScene("menu/menu.dat", fullScene());
    auto data = base::make<SceneData>("data/menu/menu.dat", "en");
    data->loadResources(true, true, false, false);
    auto music = base::cast<velbric::assets::Audio>(data->getAudio(0));
    music->play(-1);
    // Thirty steps of 1/60 s move the animator on by half a second, enough for the music to have a
    // place other than 0.
    for (int i = 0; i < 30; ++i) {
        velbric::animator::AnimatorManager::update(1.0 / 60);
    }
    // No update runs between this reading and the check after unloading, so the two times must be
    // exactly equal. A sound stopped and started again would not be at this place.
    const double place = music->time();
    ASSERT_GT(place, 0);

    data->unloadResources(SceneData::Keep::PlayingSounds);
    EXPECT_FALSE(data->getAtlas(0)->loaded());
    EXPECT_TRUE(music->playing());
    EXPECT_DOUBLE_EQ(music->time(), place);

    // Without the Keep argument playing sounds are released too.
    data->unloadResources();
    EXPECT_FALSE(music->playing());
    // The animator is static and was driven by hand here, so it is stopped before another test
    // starts.
    velbric::animator::AnimatorManager::stop();
}

TEST_F(SceneDataTest, AFailedReadIsNotRepeated)
{
    // Only the head is written, with no tables behind it. The missing locale is therefore noticed
    // before the reader gets as far as the tables, or the error would be about the end of the
    // data.
    writeScene("a/a.dat", sceneHead({"es"}, {{}}, {}));
    // The false puts off reading until load() is called, so the object exists and can be asked
    // about its state after the failure. Reading in the constructor would throw and leave nothing
    // to ask.
    auto data = base::make<SceneData>("data/a/a.dat", "en", false);
    try {
        data->load();
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_STREQ(e.what(), "SceneData.load(): Locale not found - en");
    }
    // The failed attempt counts as done: the data says it is loaded, and a second load() returns
    // quietly instead of reading and throwing again.
    EXPECT_TRUE(data->loaded());
    EXPECT_NO_THROW(data->load());
}

// A package that starts with "units.unit12" sends the read to the folder unit12 in storage. The
// scene is written only there, so finding "root" proves which folder was used.
TEST_F(SceneDataTest, UnitBindingsReadFromPrivateStorage)
{
    ByteWriter w = sceneHead({"en"}, {{}}, {});
    // noAssets stands for the asset tables, all empty. The two numbers after it are the count of
    // references, none, and the count of layouts, one.
    noAssets(w).u16(0).u16(1);
    emptyGroup(w, "root");
    dir.write("storage/unit12/data/menu/menu.dat", sceneFile(w));
    auto data = base::make<SceneData>("data/menu/menu.dat", "en", true, "units.unit12.menu::MenuData");
    EXPECT_EQ(data->packageName(), "units.unit12");
    EXPECT_EQ(stem(data->getLayout(0)->id()), "root");
}

// One malformed scene. The message is only a part of the expected error, looked for within the
// whole text.
struct BadScene {
    const char* name;
    std::function<void(ByteWriter&)> body;  // after a head of locale "en", no strings, no tags
    const char* message;
};

// Each case must end in a base::Error that holds both the expected words and the file's name. The
// bodies start right after the head, so their first number is the count of atlases.
TEST_F(SceneDataTest, RefusesBadFilesWithAnErrorNamingThem)
{
    // Writes groups that each hold one child, the next group, and closes the chain with an empty
    // one. A depth of 100 gives 101 groups, one inside another.
    auto nested = [](ByteWriter& w, int depth) {
        for (int i = 0; i < depth; ++i) {
            nodeRecord(w, {.id = "g" + std::to_string(i)}).u16(1);
        }
        emptyGroup(w, "leaf");
    };
    const std::vector<BadScene> cases{
        {"truncated", [](ByteWriter& w) { w.u16(1).str("hero"); }, "End of data"},
        {"count larger than the data", [](ByteWriter& w) { w.u16(60000); }, "Count larger than the data"},
        {"path leaving the data folder", [](ByteWriter& w) { w.u16(1).str("a").i16(-1).str("../../../etc/passwd"); },
         "leaves its folder"},
        {"absolute path", [](ByteWriter& w) { w.u16(1).str("a").i16(-1).str("/etc/passwd"); }, "Absolute path"},
        {"animation on a missing atlas",
         [](ByteWriter& w) { w.u16(0).u16(1).str("a").i16(-1).u16(3).u16(0).i16(0).i16(0).f32(1); },
         "Index out of range"},
        {"audio of type 3",
         [](ByteWriter& w) {
             // Five empty counts pass over atlases, animations, sequences, fonts and videos, so
             // that the next count is that of the audios.
             w.u16(0).u16(0).u16(0).u16(0).u16(0);
             w.u16(1).str("a").i16(-1).str("a.ogg").u8(3).boolean(false).f32(1);
         },
         "Invalid audio type"},
        {"reference that contains itself",
         [](ByteWriter& w) {
             // Reference 0 holds a placeholder to reference 0. There are no layouts, so the error
             // has to come from resolving the reference table itself.
             noAssets(w).u16(1);
             nodeRecord(w, {.id = "loop"}).u16(1);
             placeholder(w, {.id = "inner"}, 0);
             w.u16(0);
         },
         "Reference contains itself"},
        {"references that contain each other",
         [](ByteWriter& w) {
             // The loop runs over two entries, 0 to 1 and back to 0. Comparing a placeholder only
             // with the entry it sits in would miss it.
             noAssets(w).u16(2);
             nodeRecord(w, {.id = "a"}).u16(1);
             placeholder(w, {.id = "to_b"}, 1);
             nodeRecord(w, {.id = "b"}).u16(1);
             placeholder(w, {.id = "to_a"}, 0);
             w.u16(0);
         },
         "Reference contains itself"},
        {"a placeholder that names itself",
         [](ByteWriter& w) {
             // Here the entry is itself the placeholder, with no group around it.
             noAssets(w).u16(1);
             placeholder(w, {.id = "me"}, 0);
             w.u16(0);
         },
         "Reference contains itself"},
        {"reference index outside the table",
         [](ByteWriter& w) {
             // The reference table is empty, so index 7 has nothing to point at.
             noAssets(w).u16(0).u16(1);
             placeholder(w, {.id = "x"}, 7);
         },
         "Invalid reference index"},
        {"runaway nesting", [&](ByteWriter& w) { noAssets(w).u16(0).u16(1), nested(w, 100); }, "Nesting too deep"},
        {"runaway copying",
         [](ByteWriter& w) {
             // Each reference holds 12 copies of the one before: 12^8 nodes if nothing stops it.
             noAssets(w).u16(8);
             emptyGroup(w, "r0");
             // The file stays small, 7 groups of 12 placeholders, 84 in all, and it holds neither
             // a loop nor deep nesting. Only a limit on the number of nodes made can stop it.
             for (int r = 1; r < 8; ++r) {
                 nodeRecord(w, {.id = "r" + std::to_string(r)}).u16(12);
                 for (int k = 0; k < 12; ++k) {
                     placeholder(w, {.id = "c"}, r - 1);
                 }
             }
             w.u16(0);
         },
         "Too many nodes"},
        {"class no look-up finds",
         [](ByteWriter& w) {
             // The fault lies in a child of a group. The expected text shows the group's class
             // first and then the child's error, so the message tells the way down to the bad
             // node.
             noAssets(w).u16(0).u16(1);
             nodeRecord(w, {.id = "g"}).u16(1);
             nodeRecord(w, {.cls = "kidora.menu::Nothing", .id = "x"});
         },
         "SceneData.readNode(): error reading node - velbric.core::NodeGroup - SceneData.readNode(): class not "
         "registered - kidora.menu::Nothing"},
        {"a plain node record",
         [](ByteWriter& w) {
             noAssets(w).u16(0).u16(1);
             nodeRecord(w, {.cls = "velbric.core::Node", .id = "x"});
         },
         "velbric.core::Node.read(): not implemented"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter w = sceneHead({"en"}, {{}}, {});
        c.body(w);
        writeScene("bad/bad.dat", w);
        try {
            base::make<SceneData>("data/bad/bad.dat", "en");
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_NE(what.find("bad.dat"), std::string::npos) << what;
        }
        // Empties the release pool after each case, so that what a failed read left there does not
        // pile up into the next one.
        base::ReleasePool::drain();
    }
    // A corrupt stream fails too.
    dir.write("app/data/bad/raw.dat", std::vector<std::uint8_t>{1, 2, 3, 4, 5});
    // These bytes are written as they are, without the wrapping that sceneFile gives the other
    // scenes.
    EXPECT_THROW(base::make<SceneData>("data/bad/raw.dat", "en"), base::Error);
}

// Time stands still until a test moves it, which makes the moment of each timer exact.
class ManualClock : public platform::Clock {
public:
    [[nodiscard]] double now() const override { return time; }
    double time = 0;
};

// Keeps the type and progress of each event in order of arrival. It copies the two values, since
// the event is only lent for the call.
class Recorder : public base::Object, public velbric::core::SceneDataListener {
public:
    void onSceneEvent(SceneDataEvent& event) override { events.emplace_back(event.type(), event.progress()); }
    std::vector<std::pair<int, double>> events;
};

// Puts a broken atlas between two good ones and steps the clock by hand. The load must report its
// start, steady progress and its end although one asset fails.
TEST_F(SceneDataTest, LoadsAssetByAssetOnTimerTicks)
{
    writeAssets();
    // A broken page: its atlas fails to load, and the load goes on.
    dir.write("app/data/menu/broken.atlas", atlasDescription({{"missing.png", {{0, 0, 1, 1}}}}, {}));
    ByteWriter w = sceneHead({"en"}, {{}}, {});
    w.u16(3).str("a").i16(-1).str("hero.atlas").str("b").i16(-1).str("broken.atlas").str("c").i16(-1).str("hero.atlas");
    w.u16(0).u16(0);
    w.u16(2).str("f1").i16(-1).str("../common/andika.fnt").str("f2").i16(-1).str("../common/andika.fnt");
    w.u16(0);
    w.u16(1).str("vo").i16(-1).str("vo.ogg").u8(4).boolean(false).f32(1);
    w.u16(0).u16(0).u16(0);
    writeScene("menu/menu.dat", w);

    dir.write("app/data/menu/vo.ogg", std::vector<std::uint8_t>(64, 0));
    ManualClock clock;
    platform::TimerQueue timers(clock);
    // The timer queue is set for the class, not for one object, and the queue is a local of this
    // test. It has to be taken away again before the function ends.
    SceneData::setTimers(&timers);
    auto data = base::make<SceneData>("data/menu/menu.dat", "en");
    auto recorder = base::make<Recorder>();
    // Refused before a listener is set, and without harm: the same data starts its load properly a
    // few lines further on.
    EXPECT_THROW(data->loadResourcesAsynchronously(), base::Error);  // no listener
    data->setListener(recorder.get());

    base::log::setErrorHook(nullptr);  // the broken atlas is reported as a caught error
    const auto errorsBefore = base::log::errorCount();
    data->loadResourcesAsynchronously();
    // The start event comes within the call itself, before a timer has run. The loop below relies
    // on it, as it reads the last event from the first round on.
    ASSERT_EQ(recorder->events.size(), 1U);
    EXPECT_EQ(recorder->events[0].first, SceneDataEvent::START);
    // At most ten ticks of 10 ms, so a load that never finishes fails the test instead of hanging
    // it.
    for (int i = 0; i < 10 && recorder->events.back().first != SceneDataEvent::FINISH; ++i) {
        clock.time += 0.010;
        timers.runDue();
    }
    SceneData::setTimers(nullptr);
    // One START, five PROGRESS and one FINISH make seven. The progress goes up by a fifth each
    // time: 0.2, 0.4, 0.6, 0.8 and 1.
    ASSERT_EQ(recorder->events.size(), 7U);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(recorder->events[static_cast<std::size_t>(i)].first, SceneDataEvent::PROGRESS);
        EXPECT_DOUBLE_EQ(recorder->events[static_cast<std::size_t>(i)].second, i / 5.0);
    }
    EXPECT_EQ(recorder->events.back().first, SceneDataEvent::FINISH);
    // The error count is shared by the whole run, so only its growth is compared. The broken atlas
    // adds exactly one.
    EXPECT_EQ(base::log::errorCount() - errorsBefore, 1);
    EXPECT_TRUE(data->getFont(0)->atlas()->loaded());
    // Entry 2 comes after the broken atlas in the table, so its being loaded shows that the load
    // went on.
    EXPECT_TRUE(data->getAtlas(2)->loaded());
}

}  // namespace
