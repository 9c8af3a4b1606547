#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "units/shared/FallingOverlay.h"

namespace units::unit2::weatherexplorer {

/// How a weather's film begins: the whole film once, its opening section once, or its waiting
/// loop for ever with the options asked for at once.
enum class Start : std::uint8_t { Whole, Intro, Loop };

/// What the explorer draws over a weather's film.
enum class Overlay : std::uint8_t { None, Rain, Shower, Snow, Clouds };

/// A thing to wear or do in a weather: its button's tag, the section of the weather's film it
/// plays, and whether it is silly (its section ends in the options coming back).
struct Option {
    std::string_view tag;
    std::string_view section;
    bool silly = false;
};

/// One of the twenty weathers of the four seasons.
struct Weather {
    std::string_view season;   ///< "season_spring" ...
    std::string_view weather;  ///< "weather_sunny" ...
    std::string_view video;    ///< the film's id, "spring_sunny"
    Start start = Start::Whole;
    Overlay overlay = Overlay::None;
    bool wind = false;                ///< the wind sound blows until the opening ends
    std::array<Option, 3> options{};  ///< in slot order; none for most weathers
    std::string_view question;        ///< asked 0.5 s after the options are asked for
    bool askOnce = false;             ///< asked only as the opening starts, not when options come back

    [[nodiscard]] bool hasOptions() const { return !options[0].tag.empty(); }
    /// The option of that button's tag, or none.
    [[nodiscard]] const Option* option(std::string_view tag) const;
    /// Whether the end of `section` brings the loop and the options.
    [[nodiscard]] bool optionsAfter(std::string_view section) const;
};

constexpr std::string_view kIntro = "intro";
constexpr std::string_view kLoop = "loop_50s";
/// The rainboots' section, after which the rain stops.
constexpr std::string_view kBoots = "boots";
constexpr double kBootsStopRain = 4;

constexpr Option kUmbrella{"option_umbrella", "umbrella"};
constexpr Option kBootsOption{"option_rainboots", "boots"};

constexpr std::array<Weather, 20> kWeathers{{
    {"season_spring",
     "weather_sunny",
     "spring_sunny",
     Start::Loop,
     Overlay::None,
     false,
     {{{"option_butterfly", "butterfly"},
       {"option_flower", "grow"},
       {"option_rainboots", "spring_silly_1_sin_nubes", true}}},
     "vo_optionquestion_spring_1opt"},
    {"season_spring", "weather_cloudy", "spring_cloudy"},
    {"season_spring",
     "weather_windy",
     "spring_windy",
     Start::Intro,
     Overlay::None,
     true,
     {{{"option_kite", "fly"},
       {"option_sand_castle", "spring_silly_1_sin_nubes", true},
       {"option_snowman", "spring_silly_1_sin_nubes2", true}}},
     "vo_optionquestion_spring_3opt"},
    {"season_spring",
     "weather_rainy",
     "spring_rainy",
     Start::Intro,
     Overlay::Rain,
     false,
     {{kUmbrella, kBootsOption, {"option_snowy_sled", "spring_silly_2_con_nubes", true}}},
     "vo_optionquestion_spring_2opt"},
    {"season_spring", "weather_rainbow", "spring_rainbow", Start::Whole, Overlay::Shower},
    {"season_spring", "weather_lightning", "spring_lightning"},
    {"season_summer",
     "weather_sunny",
     "summer_sunny",
     Start::Loop,
     Overlay::None,
     false,
     {{{"option_glasses", "sunglasses"},
       {"option_tree", "tree"},
       {"option_snowman", "summer_silly_2_sin_nubes", true}}},
     "vo_optionquestion_summer_1opt"},
    {"season_summer",
     "weather_rainy",
     "summer_rainy",
     Start::Intro,
     Overlay::Rain,
     false,
     {{kUmbrella, kBootsOption, {"option_sand_castle", "summer_silly_1_con_nubes", true}}},
     "vo_optionquestion_summer_2opt",
     true},
    {"season_summer", "weather_rainbow", "summer_rainbow", Start::Whole, Overlay::Shower},
    {"season_summer", "weather_lightning", "summer_lightning"},
    {"season_summer", "weather_hot", "summer_hot"},
    {"season_fall", "weather_sunny", "fall_sunny"},
    {"season_fall", "weather_cloudy", "fall_cloudy"},
    {"season_fall",
     "weather_windy",
     "fall_windy",
     Start::Intro,
     Overlay::None,
     true,
     {{{"option_kite", "fly_a_kite"},
       {"option_sand_castle", "fall_silly_2_sin_nubes", true},
       {"option_snowman", "fall_silly_2_sin_nubes2", true}}},
     "vo_optionquestion_fall_2opt"},
    {"season_fall",
     "weather_rainy",
     "fall_rainy",
     Start::Intro,
     Overlay::Rain,
     false,
     {{kUmbrella, kBootsOption, {"option_glasses", "fall_silly_1_con_nubes", true}}},
     "vo_optionquestion_fall_1opt"},
    {"season_winter", "weather_cloudy", "winter_cloudy"},
    {"season_winter",
     "weather_snowy",
     "winter_snowy",
     Start::Intro,
     Overlay::Snow,
     false,
     {{{"option_snowy_sled", "sled"},
       {"option_snowman", "snowman"},
       {"option_butterfly", "winter_silly_2_con_nubes", true}}},
     "vo_optionquestion_winter_1opt",
     true},
    {"season_winter", "weather_windy", "winter_windy", Start::Whole, Overlay::Clouds},
    {"season_winter", "weather_ice", "winter_ice"},
    {"season_winter", "weather_cold", "winter_cold"},
}};

/// The weather of that season, or none: the season's dock offers only its own.
[[nodiscard]] const Weather* findWeather(std::string_view season, std::string_view weather);

/// The line an option says when it is tapped.
[[nodiscard]] std::string_view optionLine(std::string_view tag);

/// When the overlays start after a weather begins, and for how long a shower falls.
constexpr double kRainAfter = 3;
constexpr double kShowerAfter = 2;
constexpr double kShowerSeconds = 5;
constexpr double kSnowAfter = 1;

/// The explorer's rain and snow, drawn over its films.
constexpr shared::Fall kRain{.count = 50,
                             .left = -40,
                             .right = 1064,
                             .top = -60,
                             .bottom = 800,
                             .minSpeed = 900,
                             .maxSpeed = 1200,
                             .drift = -120};
constexpr shared::Fall kSnow{.count = 75,
                             .left = -20,
                             .right = 1044,
                             .top = -30,
                             .bottom = 790,
                             .minSpeed = 50,
                             .maxSpeed = 110,
                             .sway = 24,
                             .swayPeriod = 4,
                             .spin = 40,
                             .minScale = 0.6F,
                             .maxScale = 1.1F,
                             .scatter = 10,
                             .clearOnStart = false};

}  // namespace units::unit2::weatherexplorer
