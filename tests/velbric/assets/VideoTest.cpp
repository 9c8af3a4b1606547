/*
 * Plays generated clips on a headless device and checks the events a Video sends, its stream time
 * and the picture it shows, then how VideoManager treats several at once. The fixture's video()
 * attaches the shared Journal, which records events as they come; run() steps the device, and the
 * tests compare the journal with what should have happened by then. Each clip frame carries its
 * number in its brightness, so a decoded picture tells its place in the file. on() makes both
 * device and journal, so it has to come before the videos that use them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "support/DeviceStage.h"
#include "support/FrameLoop.h"
#include "support/MediaFiles.h"
#include "support/Testing.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Video.h"
#include "velbric/assets/VideoManager.h"

namespace {

using base::make;
using base::Ref;
using platform::headless::HeadlessDevice;
using testing_support::MediaFolder;
using velbric::assets::Video;
using velbric::assets::VideoEvent;
using velbric::assets::VideoManager;
using velbric::assets::VideoSection;

// Half the length of a clip frame at 30 a second, for checking what a change shows almost at once.
constexpr double kFrame = 1.0 / 60;

// Turns a type into a word so that expected lists can be read. An unlisted type becomes its
// number, so an unexpected event still shows up in a failure.
std::string name(std::int32_t type)
{
    switch (type) {
        case VideoEvent::PLAY:
            return "PLAY";
        case VideoEvent::STOP:
            return "STOP";
        case VideoEvent::FINISH:
            return "FINISH";
        case VideoEvent::READY:
            return "READY";
        case VideoEvent::SECTION_START:
            return "SECTION_START";
        case VideoEvent::SECTION_END:
            return "SECTION_END";
        case VideoEvent::NS_METADATA:
            return "NS_METADATA";
        case VideoEvent::NS_PLAY_COMPLETE:
            return "NS_PLAY_COMPLETE";
        default:
            return std::to_string(type);
    }
}

/// Writes every event as "<step> <type>[ <section>]" and the stream time of each.
class Journal : public base::Object, public velbric::assets::VideoListener {
public:
    explicit Journal(const HeadlessDevice& device) : _device(device) {}
    void onVideoEvent(const VideoEvent& event) override
    {
        // The step count comes first, as in "0 PLAY" for an event sent before the device has moved
        // on.
        std::string line = std::to_string(_device.steps()) + " " + name(event.type());
        if (event.section()) {
            line += " " + event.section()->name();
        }
        lines.push_back(line);
        // One time for each line, at the same index. Tests that clear lines leave times alone, so
        // after a clear only times.back() can be relied on.
        times.push_back(event.video()->time());
        // Called last, so events caused by the callback, such as a restart from a STOP, are
        // written after the one that caused them.
        if (onEvent) {
            onEvent(event);
        }
    }
    // Drops the step and keeps the rest: "12 SECTION_END b" gives "SECTION_END b". Only the first
    // space is looked for, so the section's name stays.
    [[nodiscard]] std::vector<std::string> types() const
    {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            out.push_back(l.substr(l.find(' ') + 1));
        }
        return out;
    }
    std::vector<std::string> lines;
    std::vector<double> times;
    std::function<void(const VideoEvent&)> onEvent;

private:
    // Borrowed, and asked for its step count at each event. A journal belongs to one device, which
    // is why on() replaces the two together.
    const HeadlessDevice& _device;
};

using Lines = std::vector<std::string>;

class VideoTest : public testing_support::DeviceStage {
protected:
    MediaFolder media;
    testing_support::FrameLoop loop;
    Ref<Journal> journal;
    std::string clip;

    // The clip is lossless (-qp 0), so frame numbers survive encoding; the last, 89, has luma 178
    // and fits a byte. With a key frame every 30 frames, section "b" starts at frame 45, between
    // two of them, and a seek there has to decode its way forward.
    void SetUp() override
    {
        DeviceStage::SetUp();
        on(platform::Profile::Desktop);
        // Three seconds at 30 frames a second; frame n is grey at luma 2n.
        clip = media.make("count.mp4",
                          "-f lavfi -i \"color=black:s=64x48:r=30:d=3,geq=lum='2*N':cb=128:cr=128\" -f lavfi -i "
                          "\"sine=frequency=440:duration=3\" -c:v libx264 -preset ultrafast -qp 0 -g 30 -pix_fmt "
                          "yuv420p -c:a aac");
    }
    // Videos and animators stop first, and the journal goes before the device it refers to.
    void TearDown() override
    {
        VideoManager::reset();
        velbric::animator::AnimatorManager::stop();
        journal = nullptr;
        DeviceStage::TearDown();
    }
    // Sections "a" and "b" leave a gap from 1 to 1.5 s and half a second after "b", so playing
    // past a section's end would show. Without a file the video uses the fixture's clip.
    Ref<Video> video(const std::string& id = "v", const std::string& file = "")
    {
        velbric::assets::VideoSections sections{std::make_shared<VideoSection>("a", 0.0, 1.0),
                                                std::make_shared<VideoSection>("b", 1.5, 2.5)};
        auto v = make<Video>(
            id, "", velbric::assets::VideoLocales{{"en", {file.empty() ? clip : file, 64, 48, 30, 3.0, sections}}},
            "en");
        v->setListener(journal);
        return v;
    }
    /// A device of that profile without a GPU, and a journal of its videos' events.
    void on(platform::Profile profile)
    {
        makeDevice({.profile = profile, .gl = false});
        journal = make<Journal>(*device);
    }
    void run(double seconds) { device->wait(loop, seconds); }
    // Reads one luma sample and halves it, undoing the clip's 2n: luma 30 is frame 15. Frames are
    // a single grey, so one sample speaks for the picture. Gives -1 while there is no stream or no
    // picture yet.
    static int frameOf(const Video& v)
    {
        const platform::VideoPicture* picture = v.stream() != nullptr ? v.stream()->picture() : nullptr;
        return picture == nullptr ? -1 : static_cast<int>(std::lround(picture->planes[0][100] / 2.0));
    }
};

TEST_F(VideoTest, AWholeVideoPlaysItsLoopsAndFinishes)
{
    auto v = video();
    // Two passes of 3 s end at 6 s, inside the 6.5 s run below. Each pass sends NS_PLAY_COMPLETE,
    // and FINISH comes once after the last.
    v->play(2);
    EXPECT_EQ(journal->lines, Lines{"0 PLAY"});
    EXPECT_TRUE(v->playing());
    run(6.5);
    EXPECT_EQ(journal->types(),
              (Lines{"PLAY", "NS_METADATA", "READY", "NS_PLAY_COMPLETE", "NS_PLAY_COMPLETE", "FINISH"}));
    EXPECT_NEAR(journal->times[2], 0.3, 0.02) << "READY once 0.2 s of picture have played after the start settled";
    EXPECT_FALSE(v->playing());
    EXPECT_EQ(v->stream(), nullptr) << "detached on finish by default";

    // Stopped without detach, the stream stays and the file plays again from its start.
    journal->lines.clear();
    // The finish detached the stream, so this play opens the file anew.
    v->play(-1);
    run(1);
    v->stop();
    EXPECT_NE(v->stream(), nullptr);
    v->play();
    // The expected line borrows the actual step number, so only the type is compared.
    EXPECT_EQ(journal->lines.back(), journal->lines.back().substr(0, journal->lines.back().find(' ')) + " PLAY");
    run(0.5);
    // Half a second at 30 frames a second is frame 15. Going on from where stop() left it, at
    // about 1 s, would show a frame near 45.
    EXPECT_EQ(frameOf(*v), 15);
}

TEST_F(VideoTest, ASectionThatStartsLaterPlaysItsLoopsAndHoldsItsLastPicture)
{
    auto v = video();
    // A whole video says PLAY inside play(); a section that starts later first needs a stream that
    // can seek, so its PLAY follows the metadata.
    v->playSection("b", 3);
    EXPECT_TRUE(journal->lines.empty()) << "nothing before the stream can seek";
    run(0.05);
    EXPECT_EQ(journal->types(), (Lines{"NS_METADATA", "PLAY", "SECTION_START b"}));
    run(0.3);
    EXPECT_EQ(journal->types().back(), "READY");
    // The section starts at 1.5 s and READY needs 0.2 s of picture, hence 1.7; the small margin
    // absorbs rounding.
    EXPECT_GT(journal->times.back(), 1.7 - 1e-6);
    EXPECT_LT(journal->times.back(), 1.8);
    // The frame due at a time is the last one begun: at 1.75 s, 52.5 gives frame 52.
    EXPECT_EQ(frameOf(*v), static_cast<int>(std::floor(v->time() * 30 + 1e-6))) << "the section's own pictures";
    // By now 3.45 s have run, past the three passes of one second.
    run(3.1);
    EXPECT_EQ(journal->types().back(), "SECTION_END b");
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), journal->lines.back()), 1);
    // The count so far, to show that holding sends nothing more; the line before it is the
    // section's end, looked up again below.
    const int ended = static_cast<int>(journal->lines.size());
    // A held section counts as playing and paused at once, which is what lets the next
    // playSection() go on without a PLAY.
    EXPECT_TRUE(v->playing());
    EXPECT_TRUE(v->paused());
    run(1);
    // The section ends at 2.5 s, where frame 75 would begin, so 74 is its last.
    EXPECT_EQ(frameOf(*v), 74) << "the last picture of the section stays, at " << v->time();
    EXPECT_EQ(static_cast<int>(journal->lines.size()), ended);

    // Another section of the playing video: no PLAY, and its first picture at once.
    v->playSection("a");
    // The stream is already open, so the start is reported inside the call.
    EXPECT_EQ(journal->types().back(), "SECTION_START a");
    run(kFrame);
    EXPECT_EQ(frameOf(*v), 0);
    run(1.2);
    EXPECT_EQ(journal->types().back(), "SECTION_END a");
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), journal->lines[ended - 1]), 1);
    for (const auto& line : journal->types()) {
        EXPECT_NE(line, "FINISH");
    }
}

TEST_F(VideoTest, ALocaleWithAnotherFileGoesOnFromTheSamePlaceInTheSectionOfTheSameName)
{
    // The Spanish file shows frame n at luma 2n + 1, and its section "b" comes half a second sooner.
    const std::string es =
        media.make("count_es.mp4",
                   "-f lavfi -i \"color=black:s=64x48:r=30:d=3,geq=lum='2*N+1':cb=128:cr=128\" -c:v libx264 "
                   "-preset ultrafast -qp 0 -g 30 -pix_fmt yuv420p");
    auto v = make<Video>(
        "v", "",
        velbric::assets::VideoLocales{
            {"en",
             {clip, 64, 48, 30, 3.0, velbric::assets::VideoSections{std::make_shared<VideoSection>("b", 1.5, 2.5)}}},
            {"es",
             {es, 64, 48, 30, 3.0, velbric::assets::VideoSections{std::make_shared<VideoSection>("b", 1.0, 2.0)}}}},
        "en");
    v->setListener(journal);
    // The raw luma, since its parity tells the files apart: even is English, odd is Spanish.
    auto luma = [&] {
        const platform::VideoPicture* picture = v->stream() != nullptr ? v->stream()->picture() : nullptr;
        return picture == nullptr ? -1 : int{picture->planes[0][100]};
    };
    v->playSection("b");
    run(0.6);
    ASSERT_NEAR(v->time(), 2.0, 0.1);
    // Marks where the events after the change of locale begin.
    const std::size_t before = journal->lines.size();
    v->setLocale("es");
    EXPECT_TRUE(v->playing());
    EXPECT_EQ(v->section()->start(), 1.0);
    run(0.2);
    // The English video was at about 2.0, half a second into "b". The same distance into the
    // Spanish "b" is 1.5, and 0.2 s more gives 1.7.
    EXPECT_NEAR(v->time(), 1.7, 0.1) << "half a second into its section, and on";
    EXPECT_EQ(luma() % 2, 1) << "the Spanish pictures";
    // About 0.3 s of the Spanish section is left, so this run passes its end at 2.0.
    run(0.6);
    EXPECT_EQ(journal->types().back(), "SECTION_END b");
    EXPECT_EQ(std::count(journal->lines.begin() + static_cast<std::ptrdiff_t>(before), journal->lines.end(),
                         journal->lines.back()),
              1);
    for (auto line = journal->lines.begin() + static_cast<std::ptrdiff_t>(before); line != journal->lines.end();
         ++line) {
        EXPECT_EQ(line->find("STOP"), std::string::npos) << "it did not stop: " << *line;
    }

    // Held after its section's end, it stays held at the same time, in the other file's picture.
    const double held = v->time();
    v->setLocale("en");
    run(0.5);
    EXPECT_TRUE(v->paused());
    EXPECT_NEAR(v->time(), held, 1e-6);
    EXPECT_EQ(luma() % 2, 0) << "an English picture";
    // Frame n shows at n / 30 s with luma 2n, so luma is 60 times the time: about 120 at 2.0 s.
    // The margin allows one frame either way.
    EXPECT_NEAR(luma(), held * 60, 2.1) << "of that time";
}

TEST_F(VideoTest, AnUnknownSectionPlaysTheWholeVideo)
{
    auto v = video();
    v->playSection("nowhere");
    // PLAY comes at once and without a SECTION_START, as for a plain play().
    EXPECT_EQ(journal->types(), Lines{"PLAY"});
    EXPECT_EQ(v->section(), nullptr);
}

TEST_F(VideoTest, AMissingFileIsReportedAndEndsSoThatListenersGoOn)
{
    // The hook collects what is logged, so the test can count the reports as well as read them.
    std::vector<std::string> errors;
    base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
    auto whole = video("whole", media.path("missing.mp4"));
    whole->play();
    auto section = video("section", media.path("missing.mp4"));
    section->playSection("b");
    run(0.1);
    // The whole video had sent PLAY before the file was found missing. The section had sent
    // nothing, yet still gets SECTION_END and FINISH, so a listener waiting for either is
    // released.
    EXPECT_EQ(journal->types(), (Lines{"PLAY", "FINISH", "SECTION_END b", "FINISH"}));
    EXPECT_FALSE(whole->playing());
    EXPECT_FALSE(section->playing());
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_NE(errors[0].find("Video.play(): whole - "), std::string::npos) << errors[0];

    // Played again, a failed film is neither opened nor reported again: it plays blind, on frame
    // time, for its length but at most a second a pass, so that a listener restarting it at its
    // end does so once a second and not at every frame. A section takes its own length.
    journal->lines.clear();
    whole->play();
    run(0.5);
    EXPECT_TRUE(whole->playing());
    // There is no stream to ask, so the time advances with the frames.
    EXPECT_NEAR(whole->time(), 0.5, 0.05);
    EXPECT_EQ(journal->types(), Lines{"PLAY"});
    // The total is now 1.1 s, past the one second a pass may take, although the video is listed as
    // 3 s long.
    run(0.6);
    EXPECT_EQ(journal->types(), (Lines{"PLAY", "FINISH"}));
    journal->lines.clear();
    section->playSection("b");
    run(0.5);
    // Blind time starts at the section's own start: 1.5 + 0.5.
    EXPECT_NEAR(section->time(), 2.0, 0.05);
    run(0.6);
    EXPECT_EQ(journal->types(), (Lines{"PLAY", "SECTION_START b", "SECTION_END b"}));

    // Of unknown length (the scene file left it 0), a pass still takes a second.
    auto unknown = make<Video>(
        "unknown", "", velbric::assets::VideoLocales{{"en", {media.path("missing.mp4"), 64, 48, 30, 0.0, {}}}}, "en");
    // The first play fails and is reported; the second is the blind one under test. This video has
    // no listener, so the journal is not touched.
    unknown->play();
    run(0.1);
    unknown->play();
    run(0.5);
    EXPECT_TRUE(unknown->playing());
    run(0.6);
    EXPECT_FALSE(unknown->playing());

    // A film that loops for ever never ends of itself, failed or not: it goes on blind.
    journal->lines.clear();
    auto looping = video("looping", media.path("missing.mp4"));
    looping->play(-1);
    // Long enough for two passes of the listed 3 s, or six of a second each, and still no pass is
    // reported.
    run(6.5);
    EXPECT_EQ(journal->types(), Lines{"PLAY"});
    EXPECT_TRUE(looping->playing());
    EXPECT_GT(looping->time(), 0.1) << "a cover waiting for its picture to run lifts";
    looping->stop(true);
    EXPECT_EQ(journal->types(), (Lines{"PLAY", "STOP"}));
    // One for each of the four videos, however often it was played and though they share one
    // missing path.
    EXPECT_EQ(errors.size(), 4U) << "each broken file is said once";
}

TEST_F(VideoTest, TheManagerStopsPausesAndResumesWhatPlays)
{
    std::vector<Ref<Video>> videos{video("a"), video("b"), video("c")};
    for (auto& v : videos) {
        v->play(-1);
    }
    run(0.5);
    videos[1]->pause(true);  // Paused by its scene.
    // This pause is kept apart from a video's own: lifting it resumes videos[0] but not videos[1],
    // which was paused before.
    VideoManager::pauseFromGameActivation(true);
    EXPECT_TRUE(videos[0]->paused());
    const double before = videos[0]->time();
    run(1);
    EXPECT_DOUBLE_EQ(videos[0]->time(), before);
    VideoManager::pauseFromGameActivation(false);
    EXPECT_FALSE(videos[0]->paused());
    EXPECT_TRUE(videos[1]->paused()) << "what the scene paused stays paused";

    journal->lines.clear();
    VideoManager::stop();
    // Stopping through the manager tells each listener, detaches the streams and empties the list.
    EXPECT_EQ(journal->types(), (Lines{"STOP", "STOP", "STOP"}));
    EXPECT_EQ(VideoManager::first(), nullptr);
    for (auto& v : videos) {
        EXPECT_EQ(v->stream(), nullptr);
    }

    // Listeners that restart videos from their STOP: one restarts itself, two restart each other.
    // Each is stopped once; what was restarted after its stop plays on, listed and updated.
    for (auto& v : videos) {
        v->play(-1);
    }
    journal->lines.clear();
    // Whichever of the pair stops first restarts the other, which is still due to stop; that later
    // stop then restarts the first. So one of the two is left playing.
    journal->onEvent = [&](const VideoEvent& e) {
        if (e.type() != VideoEvent::STOP) {
            return;
        }
        if (e.video() == videos[0].get()) {
            videos[0]->play(-1);
        } else if (e.video() == videos[1].get()) {
            videos[2]->play(-1);
        } else {
            videos[1]->play(-1);
        }
    };
    VideoManager::stop();
    // Left in place, the callback would restart videos from the next stop() too, and the list
    // would not end empty.
    journal->onEvent = nullptr;
    EXPECT_EQ(std::count_if(journal->lines.begin(), journal->lines.end(),
                            [](const std::string& l) { return l.ends_with(" STOP"); }),
              3);
    int listed = 0;
    // Playing videos are chained through their own next pointers, so a walk from first() meets
    // each listed one.
    for (velbric::assets::Video* v = VideoManager::first(); v != nullptr; v = v->next) {
        EXPECT_TRUE(v->playing());
        ++listed;
    }
    EXPECT_EQ(listed, 2) << "the one that restarted itself, and the last of the pair";
    VideoManager::stop();
    EXPECT_EQ(VideoManager::first(), nullptr);
}

TEST_F(VideoTest, OnIosAWholeVideoEndsHalfASecondEarly)
{
    // Replaces the desktop device and journal from SetUp, so it comes before video().
    on(platform::Profile::Ios);
    auto v = video();
    v->play();
    // The clip lasts 3 s, so the early end falls at 2.5: still playing at 2.45, finished at 2.55.
    run(2.45);
    EXPECT_TRUE(v->playing());
    run(0.1);
    EXPECT_EQ(journal->types().back(), "FINISH");
}

TEST_F(VideoTest, SoftwareModeIsRefusedWhileAStreamIsOpen)
{
    auto v = video();
    // The native video exists from here on and knows its size before a stream is opened.
    v->setSoftware(true);
    ASSERT_NE(v->nativeVideo(), nullptr);
    EXPECT_EQ(v->nativeVideo()->width(), 64);
    v->play();
    EXPECT_EQ(v->nativeVideo()->stream(), v->stream());
    // Refused without an error: the mode just stays as it was. The same call works once stop(true)
    // has detached the stream.
    v->setSoftware(false);
    EXPECT_TRUE(v->software());
    v->stop(true);
    v->setSoftware(false);
    EXPECT_FALSE(v->software());
    EXPECT_THROW((void)v->duplicate(), base::Error);
}

}  // namespace
