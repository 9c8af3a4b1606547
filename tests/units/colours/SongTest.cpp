#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/WorkSaver.h"
#include "platform/VideoStream.h"
#include "support/MediaFiles.h"
#include "support/RefusingStorage.h"
#include "units/shared/RunMemory.h"
#include "units/support/DriveStage.h"
#include "units/unit3/song/PlayRecording.h"
#include "units/unit3/song/PlaySong.h"
#include "units/unit3/song/PlayVideo.h"
#include "units/unit3/song/RecordVideo.h"
#include "units/unit3/song/RecordYourself.h"
#include "units/unit3/song/Song.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace {

namespace fs = std::filesystem;
using units::unit3::song::Song;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;

const std::vector<std::string> kRecordings{"recordyourself", "playrecording", "recordvideo", "playvideo"};

std::vector<std::uint8_t> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The song area played by touches on the simulated device, on unit 3's built content, opened as
/// the unit's menu opens it.
class SongPlay : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        units::shared::RunMemory::resetAll();
        ASSERT_TRUE(link(3));
    }
    void start(bool camera = true, bool microphone = true, const std::string& language = "en")
    {
        startProgram({.seed = 3,
                      .width = 512,
                      .height = 384,
                      .language = language,
                      .camera = camera,
                      .microphone = microphone,
                      .drawFrames = false});
    }
    /// Opens the hub from the unit's menu and waits until it takes touches.
    void openHub()
    {
        run("open 3 song");
        ASSERT_TRUE(waitFor([] { return hub() != nullptr && hub()->touchable(); }, 10));
        run("log");
    }
    static Song* hub() { return dynamic_cast<Song*>(current()); }
    static velbric::ui::Button& button(const std::string& tag) { return *hub()->button(tag); }
    /// Taps the hub's button and waits for the scene it opens to take touches.
    template <class Scene>
    Scene* choose(const std::string& tag)
    {
        tapNode(button(tag));
        EXPECT_TRUE(waitFor([] { return dynamic_cast<Scene*>(current()) != nullptr && current()->touchable(); }, 10))
            << tag;
        return dynamic_cast<Scene*>(current());
    }
    /// Waits for the hub to be back and to take touches.
    bool backAtHub(double seconds)
    {
        return waitFor([] { return hub() != nullptr && hub()->touchable(); }, seconds);
    }
    void tapBack() { run("tap 66 64"); }

    [[nodiscard]] fs::path heard() const { return storage / "unit3.song" / "temp"; }
    [[nodiscard]] fs::path singing() const { return storage / "unit3.song" / "audio"; }
    [[nodiscard]] fs::path dance() const { return storage / "unit3.video.mp4"; }
    void markHeard() const
    {
        fs::create_directories(heard().parent_path());
        std::ofstream(heard()).flush();
    }
    /// A recording of `samples` samples of a quiet tone, in the microphone's format.
    void writeSinging(std::size_t samples) const
    {
        fs::create_directories(singing().parent_path());
        std::vector<float> tone(samples);
        for (std::size_t i = 0; i < samples; ++i) {
            tone[i] = (i / 50 % 2 == 0) ? 0.2F : -0.2F;
        }
        const auto frame = velbric::media::MicRecorder::encodeFrame(tone);
        std::ofstream(singing(), std::ios::binary)
            .write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    }
    /// How many times each sound was started since the last look.
    std::map<std::string, int> started()
    {
        std::map<std::string, int> counts;
        const auto log = run("log");
        for (const auto& event : log["events"]) {
            if (event["kind"] == "audio") {
                ++counts[event["id"].get<std::string>()];
            }
        }
        return counts;
    }
};

TEST_F(SongPlay, FirstTheSongAloneWatchedToItsEndItMarksTheSongHeardAndOpensTheOtherButtons)
{
    start();
    AudioManager::mute(true, AudioType::MUSIC);  // Music switched off in the settings.
    openHub();
    EXPECT_FALSE(AudioManager::isMuted(AudioType::MUSIC)) << "the song area plays its music all the same";
    EXPECT_TRUE(Song::musicWasMuted());
    EXPECT_TRUE(button("playsong").visible());
    for (const auto& tag : kRecordings) {
        EXPECT_FALSE(button(tag).visible()) << tag << " waits until the song has been heard";
    }
    shot("song_hub_first");

    // Chosen at once, the song cuts the invitation short; back before its end marks nothing.
    run("log");
    ASSERT_NE(choose<units::unit3::song::PlaySong>("playsong"), nullptr);
    EXPECT_EQ(started().count("vo_tapon"), 0U);
    run("wait 5");
    shot("song_playing");
    tapBack();
    ASSERT_TRUE(backAtHub(5));
    EXPECT_FALSE(fs::exists(heard()));
    for (const auto& tag : kRecordings) {
        EXPECT_FALSE(button(tag).visible()) << tag;
    }

    // Watched to its end with the whole song: the mark is an empty file and all five show.
    ASSERT_NE(choose<units::unit3::song::PlaySong>("playsong"), nullptr);
    run("wait 1");
    EXPECT_EQ(started()["music_songall"], 1);
    ASSERT_TRUE(backAtHub(45));
    ASSERT_TRUE(fs::exists(heard()));
    EXPECT_EQ(fs::file_size(heard()), 0U);
    for (const auto& tag : kRecordings) {
        EXPECT_TRUE(button(tag).visible()) << tag;
    }
    EXPECT_TRUE(waitFor([] { return button("recordyourself").enabled(); }, 2)) << "once the microphone answers";
    EXPECT_TRUE(button("recordvideo").enabled());
    EXPECT_FALSE(button("playrecording").enabled()) << "nothing recorded yet";
    EXPECT_FALSE(button("playvideo").enabled());
    shot("song_hub_all");

    run("key back");  // clicks home, which puts the music setting back
    ASSERT_TRUE(waitFor([] { return hub() == nullptr; }, 3));
    EXPECT_TRUE(AudioManager::isMuted(AudioType::MUSIC));
    AudioManager::mute(false, AudioType::MUSIC);
}

TEST_F(SongPlay, TheSingingAndTheDanceAreRecordedPlayedBackAndStillThereAfterARestart)
{
    markHeard();
    start();
    openHub();

    // Sing along to the tune: the take is in place when the film ends.
    auto* record = choose<units::unit3::song::RecordYourself>("recordyourself");
    ASSERT_NE(record, nullptr);
    run("wait 1");
    EXPECT_EQ(started()["music_songinstrumental"], 1);
    shot("song_recordyourself");
    ASSERT_TRUE(backAtHub(45));
    ASSERT_TRUE(fs::exists(singing()));
    const auto take = velbric::media::MicRecorder::readFrames(bytesOf(singing()));
    EXPECT_GT(take.size(), std::size_t{44100} * 30) << "the whole film long";
    ASSERT_TRUE(button("playrecording").enabled());

    // Heard back with the film, from when its picture runs, to the end of the shorter.
    auto* playback = choose<units::unit3::song::PlayRecording>("playrecording");
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(waitFor([playback] { return playback->playing(); }, 2)) << "played on this computer too";
    ASSERT_TRUE(backAtHub(45));

    // Dance: the camera's picture fills the design stage, and back ends the file.
    auto* dancing = choose<units::unit3::song::RecordVideo>("recordvideo");
    ASSERT_NE(dancing, nullptr);
    EXPECT_TRUE(dancing->recording());
    EXPECT_FLOAT_EQ(dancing->preview()->scaleX(), 1.6F);
    EXPECT_FLOAT_EQ(dancing->preview()->scaleY(), 1.6F);
    run("wait 3");
    shot("song_recordvideo");
    EXPECT_FALSE(fs::exists(dance())) << "in place only once complete";
    tapBack();
    ASSERT_TRUE(backAtHub(5));
    ASSERT_TRUE(fs::exists(dance()));
    ASSERT_TRUE(button("playvideo").enabled());

    // Watched back: the song starts once with the picture, and the end of the dance ends it.
    run("log");
    ASSERT_NE(choose<units::unit3::song::PlayVideo>("playvideo"), nullptr);
    shot("song_playvideo");
    ASSERT_TRUE(backAtHub(10));
    EXPECT_EQ(started()["music_songall"], 1);

    // Both are kept.
    start();
    openHub();
    EXPECT_TRUE(button("playrecording").enabled());
    EXPECT_TRUE(button("playvideo").enabled());
}

TEST_F(SongPlay, WhatRecordsOrPlaysBesideTheSongPausesWithItInTheBackgroundAndStaysInStep)
{
    // The song and its film pause while the program is away: what the device hears and sees
    // meanwhile is not in the take, which is as long as one made without leaving (within a block
    // of the microphone's, or a picture of the camera's), and the singing played back pauses
    // with the film, so the scene runs as long as without leaving.
    struct Recording {
        std::string tag;
        /// The length of what the scene made, seconds, given the seconds it ran in the foreground.
        std::function<double(double)> length;
        double within;
    };
    const std::vector<Recording> recordings{
        {.tag = "recordyourself",
         .length =
             [this](double) {
                 return static_cast<double>(velbric::media::MicRecorder::readFrames(bytesOf(singing())).size()) / 44100;
             },
         .within = 2048.0 / 44100},
        {.tag = "playrecording", .length = [](double ran) { return ran; }, .within = 0.2},
        {.tag = "recordvideo",
         .length =
             [this](double) {
                 testing_support::ManualClock clock;
                 platform::VideoPlayback films(clock, nullptr, false);
                 auto stream = films.createStream();
                 stream->play(dance().string());
                 films.pump();
                 return stream->error().empty() ? stream->info().duration : -1;
             },
         .within = 0.1},
    };
    constexpr double kAway = 20;
    markHeard();
    start();
    openHub();
    for (const Recording& recording : recordings) {
        SCOPED_TRACE(recording.tag);
        std::vector<double> lengths;
        for (const bool away : {false, true}) {
            tapNode(button(recording.tag));
            ASSERT_TRUE(waitFor([] { return hub() == nullptr && current()->touchable(); }, 10));
            const double began = run("log")["time"].get<double>();
            run("wait 8");
            if (away) {
                run("background");
                run("wait " + std::to_string(kAway));
                run("foreground");
                if (recording.tag == "recordyourself") {
                    run("wait 1");
                    shot("song_recordyourself_back");
                }
            }
            ASSERT_TRUE(backAtHub(60)) << "at the end of the film or of the song";
            const double ran = run("log")["time"].get<double>() - began - (away ? kAway : 0);
            lengths.push_back(recording.length(ran));
        }
        EXPECT_GT(lengths[0], 20) << "the whole song long";
        EXPECT_NEAR(lengths[1], lengths[0], recording.within);
    }
}

TEST_F(SongPlay, StorageThatRefusesTheSingingOrTheDanceAlertsKeepsThemAndLosesNothingOlder)
{
    using testing_support::RefusingStorage;
    markHeard();
    writeSinging(4410);
    std::ofstream(dance(), std::ios::binary) << "the dance before";
    start();
    kidora::WorkSaver& saver = kidora::Kidora::instance()->saver();
    const auto saveAlertShown = [] {
        const kidora::AlertLayer& alerts = kidora::Kidora::instance()->alerts();
        return alerts.showing() && alerts.current().id == kidora::WorkSaver::kFailedAlert;
    };
    openHub();
    for (const RefusingStorage::Kind kind : {RefusingStorage::Kind::ReadOnly, RefusingStorage::Kind::Full}) {
        SCOPED_TRACE(RefusingStorage::name(kind));
        const auto oldSinging = bytesOf(singing());
        const auto oldDance = bytesOf(dance());
        // Read-only: the singing's folder and the dance's, the storage itself. Full: the device.
        std::vector<std::unique_ptr<RefusingStorage>> refusing;
        refusing.push_back(std::make_unique<RefusingStorage>(kind, singing().parent_path()));
        if (kind == RefusingStorage::Kind::ReadOnly) {
            refusing.push_back(std::make_unique<RefusingStorage>(kind, storage.path()));
        }
        if (!refusing.front()->held() || !refusing.back()->held()) {
            continue;  // This file system cannot be made read-only here.
        }

        // Sung, and back: said, kept in memory and offered, the singing before untouched.
        ASSERT_NE(choose<units::unit3::song::RecordYourself>("recordyourself"), nullptr);
        run("wait 2");
        tapBack();
        ASSERT_TRUE(backAtHub(5));
        ASSERT_TRUE(saveAlertShown());
        EXPECT_EQ(bytesOf(singing()), oldSinging);
        ASSERT_NE(saver.kept(singing().string()), nullptr);
        const auto sung = *saver.kept(singing().string());
        EXPECT_GT(velbric::media::MicRecorder::readFrames(sung).size(), std::size_t{44100}) << "the new take";
        EXPECT_TRUE(button("playrecording").enabled());
        run("answer 0");

        // Danced, and back: the same alert, and the child stays in the song.
        ASSERT_NE(choose<units::unit3::song::RecordVideo>("recordvideo"), nullptr);
        run("wait 2");
        tapBack();
        ASSERT_TRUE(backAtHub(5)) << "not sent to the catalogue";
        ASSERT_TRUE(saveAlertShown());
        if (kind == RefusingStorage::Kind::ReadOnly) {
            shot("song_dance_refused");
        }
        EXPECT_EQ(bytesOf(dance()), oldDance);
        ASSERT_NE(saver.kept(dance().string()), nullptr);
        const auto danced = *saver.kept(dance().string());
        ASSERT_GT(danced.size(), 8U);
        EXPECT_EQ(std::string(danced.begin() + 4, danced.begin() + 8), "ftyp") << "a whole MP4";
        run("answer 0");

        // The storage takes writes again: both land with no touch.
        refusing.clear();
        ASSERT_TRUE(waitFor([&saver] { return saver.waiting() == 0; }, 5));
        EXPECT_EQ(bytesOf(singing()), sung);
        EXPECT_EQ(bytesOf(dance()), danced);
        EXPECT_FALSE(kidora::Kidora::instance()->alerts().showing());
    }
}

TEST_F(SongPlay, WhatAKilledRecordingLeftIsClearedWhenTheSongOpens)
{
    markHeard();
    writeSinging(441);
    std::ofstream(dance(), std::ios::binary) << "the dance before";
    const std::vector<fs::path> leftovers{singing().string() + ".part", singing().parent_path() / ".audio.tmp",
                                          dance().string() + ".part", storage / ".unit3.video.mp4.tmp"};
    for (const fs::path& leftover : leftovers) {
        std::ofstream(leftover) << "cut short";
    }
    std::ofstream(storage / "notes.part") << "not the song's";
    start();
    openHub();
    for (const fs::path& leftover : leftovers) {
        EXPECT_FALSE(fs::exists(leftover)) << leftover;
    }
    EXPECT_TRUE(fs::exists(storage / "notes.part")) << "the storage's other files are left alone";
    EXPECT_TRUE(fs::exists(singing()));
    EXPECT_TRUE(fs::exists(dance()));
}

TEST_F(SongPlay, ARecordingEndingDuringTheArrivalStillLeadsBackToTheHub)
{
    markHeard();
    writeSinging(441);  // A hundredth of a second.
    start();
    openHub();
    tapNode(button("playrecording"));
    ASSERT_TRUE(waitFor([] { return dynamic_cast<units::unit3::song::PlayRecording*>(current()) != nullptr; }, 5));
    EXPECT_TRUE(backAtHub(3)) << "the end of the recording, not of the film";
}

TEST_F(SongPlay, WithoutCameraOrMicrophoneTheRecordButtonsStayDimmedAndEveryOtherWorks)
{
    markHeard();
    writeSinging(44100 * 2);
    fs::copy_file(fs::path(KIDORA_CONTENT_DIR) / "unit3" / "data" / "song" / "mkds_uni07_sng01_en.mp4", dance());
    start(false, false, "es");
    openHub();
    shot("song_hub_nodevices_es");
    for (const std::string tag : {"recordyourself", "recordvideo"}) {
        auto& record = button(tag);
        EXPECT_TRUE(record.visible() && !record.enabled()) << tag;
        EXPECT_LT(record.alpha(), 1) << tag << " shows dimmed";
        tapNode(record);
        run("wait 4");
        EXPECT_NE(hub(), nullptr) << tag << " opens nothing";
    }
    ASSERT_NE(choose<units::unit3::song::PlayRecording>("playrecording"), nullptr);
    ASSERT_TRUE(backAtHub(6)) << "the two seconds of singing";
    ASSERT_NE(choose<units::unit3::song::PlayVideo>("playvideo"), nullptr);
    run("wait 2");
    tapBack();
    ASSERT_TRUE(backAtHub(5));
    ASSERT_NE(choose<units::unit3::song::PlaySong>("playsong"), nullptr);
    shot("song_playing_es");
    ASSERT_TRUE(backAtHub(45));
}

}  // namespace
