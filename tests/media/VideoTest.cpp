#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MediaTesting.h"
#include "media/Sound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using namespace content::media;

namespace {

class VideoTest : public media_testing::MediaTest {
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        options.dataDir = repoData();
    }
};

/// The mean brightness of every picture shown, a picture that lasts several frames once for each of
/// them, how much the caption's place varies, and the size.
struct Decoded {
    std::vector<double> brightness;
    std::vector<double> captionContrast;
    std::vector<double> actorPlace;  // mean brightness where the first actor stands
    std::size_t stored = 0;          // pictures in the file
    int width = 0, height = 0;
};

Decoded decodePictures(const std::filesystem::path& file, int fps = 25)
{
    Decoded out;
    AVFormatContext* format = nullptr;
    EXPECT_EQ(avformat_open_input(&format, file.c_str(), nullptr, nullptr), 0);
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(dec, format->streams[index]->codecpar);
    avcodec_open2(dec, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const double framesPerTick = av_q2d(format->streams[index]->time_base) * fps;
    auto take = [&] {
        while (avcodec_receive_frame(dec, frame) == 0) {
            // A picture stands until the next one's time: the frames between repeat the last one.
            const auto at = static_cast<std::size_t>(
                std::llround(static_cast<double>(frame->best_effort_timestamp) * framesPerTick));
            while (!out.brightness.empty() && out.brightness.size() < at) {
                out.brightness.push_back(out.brightness.back());
                out.captionContrast.push_back(out.captionContrast.back());
                out.actorPlace.push_back(out.actorPlace.back());
            }
            ++out.stored;
            out.width = frame->width;
            out.height = frame->height;
            double sum = 0;
            for (int y = 0; y < frame->height; y += 4) {
                for (int x = 0; x < frame->width; x += 4) {
                    sum += frame->data[0][y * frame->linesize[0] + x];
                }
            }
            const int samples = (frame->height / 4) * (frame->width / 4);  // every fourth pixel both ways
            out.brightness.push_back(sum / samples);
            // The standard deviation of brightness where the caption stands: a smooth sky or dark letters.
            double s1 = 0, s2 = 0, n = 0;
            for (int y = 100; y < 180; y += 2) {
                for (int x = 380; x < 650; x += 2) {
                    double v = frame->data[0][y * frame->linesize[0] + x];
                    s1 += v;
                    s2 += v * v;
                    n += 1;
                }
            }
            out.captionContrast.push_back(std::sqrt(std::max(0.0, s2 / n - (s1 / n) * (s1 / n))));
            double m = 0, k = 0;
            for (int y = 420; y < 680; y += 4) {
                for (int x = 220; x < 460; x += 4) {
                    m += frame->data[0][y * frame->linesize[0] + x];
                    k += 1;
                }
            }
            out.actorPlace.push_back(m / k);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) {
            avcodec_send_packet(dec, packet);
            take();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(dec, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&dec);
    avformat_close_input(&format);
    return out;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Video twoFriends()
{
    Video v{.id = "intro", .duration = 10, .backdrop = "sky_hills"};
    v.actors = {VideoActor{.name = "mippo",
                           .pose = {.cast = "mippo"},
                           .x = 340,
                           .y = 690,
                           .height = 330,
                           .cues = {ActorCue{.at = 4, .motion = "wave", .face = "excited"},
                                    ActorCue{.at = 7, .motion = "cheer", .face = "delighted"}}},
                VideoActor{.name = "bommi",
                           .pose = {.cast = "bommi", .face = "kind"},
                           .x = 1200,
                           .y = 700,
                           .height = 380,
                           .cues = {ActorCue{.at = 0, .x = 720.0, .moveSeconds = 3}}}};
    v.lines = {
        VideoLine{
            .at = 1, .actor = "mippo", .voice = {.id = "vo_hi", .text = "Hello! I am Mippo.", .speaker = "mippo"}},
        VideoLine{
            .at = 4.5, .actor = "bommi", .voice = {.id = "vo_hi2", .text = "And I am Bommi!", .speaker = "bommi"}}};
    v.sections = {{"animacion", 0, 4}, {"loop_indicar", 4, 7}, {"loop_opciones", 7, 10}};
    return v;
}

TEST_F(VideoTest, ATenSecondVideoWithTwoActorsIsTrueToItsSectionsAndCheap)
{
    Video v = twoFriends();
    // Something plain that starts exactly at the second section: a caption panel.
    v.captions = {VideoCaption{.text = "Hello!", .from = 4, .until = 7, .x = 512, .y = 140, .size = 120}};
    for (const VideoLine& line : v.lines) {
        renderVoice(line.voice, options);  // voices are cached on their own; the video's own cost is measured
    }
    double before = cpuSeconds();
    RenderedVideo out = renderVideo(v, options);
    double cost = cpuSeconds() - before;
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    // About 2.2 CPU s on a quiet machine; the bound leaves room for a machine busy with a parallel build.
    EXPECT_LT(cost, 4.5) << "CPU seconds for a ten-second video";
#endif
    std::printf("ten-second video: %.2f CPU s, %ld bytes\n", cost,
                static_cast<long>(std::filesystem::file_size(out.file)));
    if (const char* keep = std::getenv("KIDORA_MEDIA_KEEP")) {
        std::filesystem::copy_file(out.file, std::filesystem::path(keep) / "two_friends.mp4",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_DOUBLE_EQ(out.duration, 10);
    EXPECT_EQ(out.fps, 25);
    ASSERT_EQ(out.sections.size(), 3u);
    EXPECT_EQ(out.sections[1].name, "loop_indicar");
    EXPECT_DOUBLE_EQ(out.sections[1].start, 4);

    Decoded pictures = decodePictures(out.file);
    EXPECT_EQ(pictures.width, 1024);
    EXPECT_EQ(pictures.height, 768);
    ASSERT_EQ(pictures.brightness.size(), 250u);
    // A frame that repeats the one before is not stored again: Bommi walks on every frame for 3 s,
    // then both stand still between their poses, which change on twos (209 stored).
    EXPECT_LT(pictures.stored, 230u);
    // The caption appears on frame 100 (4 s) and leaves on frame 175 (7 s).
    const auto& contrast = pictures.captionContrast;
    EXPECT_NEAR(contrast[99], contrast[98], 3);
    EXPECT_GT(contrast[100], contrast[99] + 25);
    EXPECT_GT(contrast[174], contrast[175] + 25);
    EXPECT_NEAR(contrast[175], contrast[176], 3);
    // The sound runs the whole length, with the voices in it.
    Sound sound = readSound(out.file, kRate, 1);
    EXPECT_NEAR(sound.seconds(), 10, 0.05);
    EXPECT_GT(loudness(sound), -30);
}

TEST_F(VideoTest, AFixedSeedRendersTheSameBytesAndBadDescriptionsAreErrors)
{
    Video v = twoFriends();
    v.duration = 2;
    v.sections = {{"a", 0, 1}, {"b", 1, 2}};
    v.lines.clear();
    v.music = Tune{.id = "m",
                   .tempo = 120,
                   .beats = 4,
                   .tracks = {Track{.instrument = "marimba", .notes = parseNotes("c5 e5 g5 e5")}}};
    auto bytes = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::string first = bytes(renderVideo(v, options).file);
    std::filesystem::remove_all(options.cacheDir);
    EXPECT_EQ(bytes(renderVideo(v, options).file), first);

    Video late = v;
    late.sections = {{"a", 1, 3}};
    EXPECT_THROW(renderVideo(late, options), MediaError);
    Video stranger = v;
    stranger.lines = {VideoLine{.at = 0, .actor = "rufa", .voice = {.id = "x", .text = "Woof"}}};
    EXPECT_THROW(renderVideo(stranger, options), MediaError);
    Video lost = v;
    lost.backdrop = "moon";
    EXPECT_THROW(renderVideo(lost, options), MediaError);
    Video dancer = v;
    dancer.actors[0].cues = {ActorCue{.at = 0.5, .motion = "moonwalk"}};
    EXPECT_THROW(renderVideo(dancer, options), MediaError);
}

TEST_F(VideoTest, ASilentLineMovesTheMouthAndAddsNoSound)
{
    Video quiet = twoFriends();
    quiet.duration = 3;
    quiet.sections.clear();
    quiet.actors[1].cues.clear();  // Bommi stays off stage
    quiet.lines = {quiet.lines[0]};
    Video spoken = quiet, silent = quiet;
    quiet.lines.clear();
    silent.lines[0].silent = true;
    RenderedVideo said = renderVideo(spoken, options), mimed = renderVideo(silent, options),
                  still = renderVideo(quiet, options);
    Decoded a = decodePictures(said.file), b = decodePictures(mimed.file), c = decodePictures(still.file);
    EXPECT_EQ(a.brightness, b.brightness) << "the same mouth moves with or without the sound";
    EXPECT_NE(b.brightness, c.brightness) << "the mouth moves";
    EXPECT_GT(loudness(readSound(said.file, kRate, 1)), -30);
    EXPECT_LT(loudness(readSound(mimed.file, kRate, 1)), -60) << "the program plays the line itself";
}

TEST_F(VideoTest, ATurningPropLeavesTheActorsWhereTheyStand)
{
    Video plain = twoFriends();
    plain.duration = 3;
    plain.lines.clear();
    plain.sections.clear();
    Video spinning = plain;
    spinning.props = {
        VideoProp{.svg = "kit/effects/star.svg", .x = 800, .y = 200, .size = 100, .from = 0.5, .spin = 0.7}};
    Decoded a = decodePictures(renderVideo(plain, options).file),
            b = decodePictures(renderVideo(spinning, options).file);
    ASSERT_EQ(a.actorPlace.size(), b.actorPlace.size());
    for (std::size_t f = 0; f < a.actorPlace.size(); f += 5) {
        EXPECT_NEAR(a.actorPlace[f], b.actorPlace[f], 2.0) << "frame " << f;
    }
}

TEST_F(VideoTest, WhatMovesAcrossThePictureMovesOnTwos)
{
    // A prop crossing the whole picture and a figure walking in: both take a new place every
    // other frame, on the same frames, so every other picture repeats the one before.
    Video v = twoFriends();
    v.duration = 2;
    v.lines.clear();
    v.sections.clear();
    v.actors[0].cues.clear();
    v.actors[1].cues = {ActorCue{.at = 0, .x = 720.0, .moveSeconds = 2}};
    v.props = {VideoProp{.svg = "kit/effects/star.svg", .x = -60, .y = 300, .size = 100, .toX = 1084, .toY = 300}};
    Decoded pictures = decodePictures(renderVideo(v, options).file);
    ASSERT_EQ(pictures.brightness.size(), 50u);
    EXPECT_LE(pictures.stored, 26u);
    EXPECT_GE(pictures.stored, 24u) << "a new place every other frame";
}

TEST_F(VideoTest, AFigureInAShirtIsDrawnInItWhereAFigureWithoutOneStoodInTheSamePose)
{
    // Two of the same figure in the same pose, one in a shirt, take turns on one spot: the shirt
    // is part of the picture, so the one in it is never drawn as the other.
    Video swap{.id = "dress", .duration = 2, .backdrop = "sky_hills"};
    const std::string top = "unit13/activity/costumes/clown_top.svg";
    swap.actors = {VideoActor{.name = "plain",
                              .pose = {.cast = "mippo"},
                              .x = 340,
                              .y = 690,
                              .height = 330,
                              .cues = {ActorCue{.at = 1, .x = -400.0}}},
                   VideoActor{.name = "dressed",
                              .pose = {.cast = "mippo", .top = top},
                              .x = -400,
                              .y = 690,
                              .height = 330,
                              .cues = {ActorCue{.at = 1, .x = 340.0}}}};
    Video alone = swap;
    alone.actors = {
        VideoActor{.name = "dressed", .pose = {.cast = "mippo", .top = top}, .x = 340, .y = 690, .height = 330}};
    Decoded a = decodePictures(renderVideo(swap, options).file), b = decodePictures(renderVideo(alone, options).file);
    ASSERT_EQ(a.actorPlace.size(), b.actorPlace.size());
    EXPECT_GT(std::abs(a.actorPlace.front() - b.actorPlace.front()), 0.5) << "the shirt shows";
    for (std::size_t f = 30; f < a.actorPlace.size(); f += 5) {
        EXPECT_NEAR(a.actorPlace[f], b.actorPlace[f], 0.5) << "frame " << f;
    }
}

}  // namespace
