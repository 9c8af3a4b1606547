/*
 * Looks up weathers, their options and the options' spoken lines by walking small fixed tables
 * from the front. A caller finds a weather by season and name, then asks it for a tapped option
 * and whether a finished section brings the options back. The pointer from `findWeather` is into
 * constexpr data, so it stays valid for the whole run.
 */
#include "units/unit2/weatherexplorer/Weathers.h"

#include "base/Error.h"

namespace units::unit2::weatherexplorer {

const Option* Weather::option(std::string_view tag) const
{
    for (const auto& o : options) {
        // Unfilled slots have empty tags; the first test keeps an empty `tag` from matching one.
        if (!o.tag.empty() && o.tag == tag) {
            return &o;
        }
    }
    return nullptr;
}

bool Weather::optionsAfter(std::string_view section) const
{
    if (!hasOptions()) {
        return false;
    }
    if (section == kIntro) {
        return start == Start::Intro;
    }
    // For spring's windy weather, "fly" gives false and "spring_silly_1_sin_nubes" gives true.
    for (const auto& o : options) {
        if (o.silly && o.section == section) {
            return true;
        }
    }
    return false;
}

const Weather* findWeather(std::string_view season, std::string_view weather)
{
    for (const auto& w : kWeathers) {
        if (w.season == season && w.weather == weather) {
            return &w;
        }
    }
    return nullptr;
}

std::string_view optionLine(std::string_view tag)
{
    struct Line {
        std::string_view tag;
        std::string_view line;
    };
    constexpr std::array kLines{
        Line{"option_butterfly", "mvo_option_butterfly"}, Line{"option_flower", "mvo_option_growflower"},
        Line{"option_glasses", "mvo_option_sunglasses"},  Line{"option_kite", "mvo_option_kite"},
        Line{"option_rainboots", "mvo_option_rainboots"}, Line{"option_sand_castle", "mvo_option_sandcastle"},
        Line{"option_snowman", "mvo_option_snowman"},     Line{"option_snowy_sled", "mvo_option_sled"},
        Line{"option_tree", "mvo_option_tree"},           Line{"option_umbrella", "mvo_option_umbrella"},
    };
    for (const auto& l : kLines) {
        if (l.tag == tag) {
            return l.line;
        }
    }
    // A tag newly used in `kWeathers` needs a row above, or it ends here.
    throw base::Error("weatherexplorer.optionLine()", "Unknown option", tag);
}

}  // namespace units::unit2::weatherexplorer
