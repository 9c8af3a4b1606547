#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Sound.h"
#include "platform/ffmpeg/AudioReader.h"

namespace {

// What a sound that the program plays looping must sound like, played end to start.
enum class Loop {
    Steps,   // even beats, `low` to `high` a second, on the beat across the join too
    Steady,  // a hum, a flow or a ringing that never falls far below its loudest
    Beats,   // a tune or a figure that lasts a whole number of beats at `tempo`
};

struct Looped {
    const char* file;  // below the content build, without ".ogg"
    Loop kind;
    double low = 0, high = 0, tempo = 120;
};

constexpr double kFrame = 0.01;      // seconds of the level's steps for the beats
constexpr double kSpan = 0.05;       // seconds of the level's steps for a steady sound
constexpr double kOnsetRise = 6;     // dB over the step before
constexpr double kOnsetFloor = -20;  // dB under the loudest step
constexpr double kBeatTolerance = 0.02;

// Every sound the program plays with a loop count, in the order of the units.
const Looped kLooped[] = {
    // The exploration's walkers and vehicles, the scaffold's hammer, the burst pipe.
    {"unit0/data/exploration/av_basurero_con_cubo_andar_s", Loop::Steps, 1, 4},
    {"unit0/data/exploration/av_paramedico01_andar_camilla_s", Loop::Steps, 1, 4},
    {"unit0/data/exploration/av_casa01_andar_s", Loop::Steps, 1, 4},
    {"unit0/data/exploration/paseador_de_perro_andar_n", Loop::Steps, 1, 4},
    {"unit0/data/exploration/av_trabajador_construccion_correr_e", Loop::Steps, 3, 6},
    {"unit0/data/exploration/av_trabajador_construccion_bache_reparar_w", Loop::Steps, 1, 4},
    {"unit0/data/exploration/camion_basura_marcha_s", Loop::Steady},
    {"unit0/data/exploration/bus_marcha_s", Loop::Steady},
    {"unit0/data/exploration/furgoneta_correos_marcha_s", Loop::Steady},
    {"unit0/data/exploration/ambulancia_marcha_luces_s", Loop::Steady},
    {"unit0/data/exploration/coche_bomberos_marcha_luces_s", Loop::Steady},
    {"unit0/data/exploration/agua_cayendo", Loop::Steady},
    {"unit0/data/exploration/andamio_reparar_s", Loop::Beats},
    // The board games' challenge clock: its hurry and its alarm; unit 14's clock rings the same.
    {"unit1/data/game/common/sfx_tictac", Loop::Steps, 1, 4},
    {"unit12/data/game/common/sfx_tictac", Loop::Steps, 1, 4},
    {"unit1/data/game/common/alarm_clock", Loop::Steady},
    {"unit12/data/game/common/alarm_clock", Loop::Steady},
    {"unit14/data/activity/alarm_clock", Loop::Steady},
    // The weather: the balloons' bridge, the windy day.
    {"unit2/data/weathersequence/lit04_weatherballoons_mippostepsloop", Loop::Steps, 1, 4},
    {"unit2/data/weathersequence/lit04_weatherballoons_okkistepsloop", Loop::Steps, 1, 4},
    {"unit2/data/weathersequence/lit04_weatherballoons_drakkostepsloop", Loop::Steps, 1, 4},
    {"unit2/data/weathersequence/lit04_weatherballoons_bommistepsloop", Loop::Steps, 0.5, 4},
    {"unit2/data/weatherexplorer/windy_20s", Loop::Steady},
    // The loud and quiet sounds.
    {"unit6/data/activity/sfx_louddrumscymbals", Loop::Beats},
    {"unit6/data/activity/sfx_quietbell", Loop::Beats},
    {"unit9/data/game/sfx_mippothememusic", Loop::Beats},
    // The harbour's boats and its party.
    {"unit10/data/game2/sfx_sp7_engine", Loop::Steps, 4, 12},
    {"unit10/data/game2/sfx_pl7_waves", Loop::Steady},
    {"unit10/data/game/music_shipping_fiesta", Loop::Beats, 0, 0, 126},
    {"unit10/data/game2/music_duplicate_fiesta", Loop::Beats, 0, 0, 126},
    {"unit11/data/game/music_i_can_jump_fiesta", Loop::Beats, 0, 0, 126},
    {"unit11/data/game/sfx_ij9_mipposhuffle", Loop::Steps, 4, 10},
    {"unit11/data/game2/sfx_wa9_dancemusic", Loop::Beats},
    // The ice cream van standing, and the party at the end of its round.
    {"unit14/data/game/sfx_dqs8_carstill", Loop::Steady},
    {"unit14/data/game/sfx_dqs8_partymusic", Loop::Beats},
};

std::vector<float> monoOf(const std::string& file)
{
    std::vector<float> stereo = platform::ffmpeg::AudioReader::fromFile(file)->readAll().stereo();
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2;
    }
    return mono;
}

// The level in dB of each step of `seconds` of the sound played `times` over, end to start.
std::vector<double> levelsOf(const std::vector<float>& s, std::size_t times, double seconds)
{
    const auto step = static_cast<std::size_t>(seconds * platform::kSampleRate);
    std::vector<double> levels;
    for (std::size_t at = 0; at + step <= times * s.size(); at += step) {
        double sum = 0;
        for (std::size_t i = at; i < at + step; ++i) {
            const float v = s[i % s.size()];
            sum += static_cast<double>(v) * v;
        }
        levels.push_back(10 * std::log10(std::max(sum / static_cast<double>(step), 1e-12)));
    }
    return levels;
}

TEST(LoopedSounds, EveryLoopedSoundJoinsWithoutAClickAndKeepsItsRhythmAcrossTheJoin)
{
    for (const Looped& l : kLooped) {
        SCOPED_TRACE(l.file);
        const std::vector<float> s = monoOf(std::string(KIDORA_CONTENT_DIR) + "/" + l.file + ".ogg");
        ASSERT_GT(s.size(), 100u);
        const double seconds = static_cast<double>(s.size()) / platform::kSampleRate;

        // The step from the last sample to the first is no bigger than any the sound takes itself.
        float largest = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), largest);

        // Played three times; what is counted is in the last two, so that the join before each is heard.
        const std::vector<double> levels = levelsOf(s, 3, kFrame);
        const std::size_t second = levels.size() / 3;
        const double loudest = *std::ranges::max_element(levels);
        switch (l.kind) {
            case Loop::Steps: {
                std::vector<double> onsets;  // seconds, over the last two plays
                for (std::size_t i = second; i < levels.size(); ++i) {
                    const bool rise = levels[i] - levels[i - 1] > kOnsetRise && levels[i] > loudest + kOnsetFloor;
                    if (rise && (onsets.empty() || static_cast<double>(i) * kFrame - onsets.back() > 0.05)) {
                        onsets.push_back(static_cast<double>(i) * kFrame);
                    }
                }
                const double perSecond = static_cast<double>(onsets.size()) / (2 * seconds);
                EXPECT_GE(perSecond, l.low);
                EXPECT_LE(perSecond, l.high);
                if (onsets.size() < 2) {
                    ADD_FAILURE() << "no beat to be heard";
                    break;
                }
                const double even = (onsets.back() - onsets.front()) / static_cast<double>(onsets.size() - 1);
                for (std::size_t i = 1; i < onsets.size(); ++i) {
                    EXPECT_NEAR(onsets[i] - onsets[i - 1], even, kBeatTolerance) << "beat " << i;
                }
                break;
            }
            case Loop::Steady: {
                const std::vector<double> spans = levelsOf(s, 2, kSpan);
                EXPECT_GT(*std::ranges::min_element(spans), *std::ranges::max_element(spans) - 20) << "it falls silent";
                break;
            }
            case Loop::Beats: {
                const double beats = seconds * l.tempo / 60;
                EXPECT_NEAR(beats, std::round(beats), kBeatTolerance * l.tempo / 60) << seconds << " s";
                break;
            }
        }
    }
}

}  // namespace
