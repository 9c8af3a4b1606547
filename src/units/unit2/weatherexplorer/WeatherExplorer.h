#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/FallingOverlay.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/unit2/KidoraScene.h"
#include "units/unit2/weatherexplorer/AutomaticMode.h"
#include "units/unit2/weatherexplorer/Dock.h"
#include "units/unit2/weatherexplorer/SeasonsDock.h"
#include "units/unit2/weatherexplorer/WeatherDock.h"
#include "units/unit2/weatherexplorer/WeatherExplorerData.h"
#include "units/unit2/weatherexplorer/Weathers.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit2::weatherexplorer {

/// Unit 2's weather explorer. The menu button opens a dock of the four seasons; a season slides
/// its field in and a second dock offers its weathers. A weather makes Mippo react, then its film
/// plays under everything, with the explorer's own rain, snow or clouds over some. Eight weathers
/// wait in a loop of their film and drop in three things to wear or do; a sensible one plays its
/// section and ends the weather, a silly one plays its section and brings the three back. A child
/// who waits is prompted and, in the end, helped: the explorer taps for them. Home goes back to
/// the unit menu.
class WeatherExplorer : public KidoraScene,
                        public velbric::ui::ActionListener,
                        public velbric::assets::AudioListener,
                        public velbric::assets::SequenceListener {
    VELBRIC_NODE(WeatherExplorer, "units.unit2.weatherexplorer::WeatherExplorer")
public:
    WeatherExplorer();

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    /// A dock's slide in or out has ended; its `showed` tells which.
    void onDockChanged(Dock& dock);

    // What the explorer stands at, for its tests.
    [[nodiscard]] const std::string& season() const { return _season; }
    [[nodiscard]] const std::string& weather() const { return _weather; }
    [[nodiscard]] Mode automaticMode() const { return _automaticMode; }
    [[nodiscard]] bool optionsShown() const;
    [[nodiscard]] bool loaded() const { return _loaded; }
    [[nodiscard]] SeasonsDock& seasonsDock() const { return *_seasonsDock; }
    [[nodiscard]] WeatherDock& weatherDock() const { return *_weatherDock; }
    [[nodiscard]] shared::FallingOverlay& rain() const { return *_rain; }
    [[nodiscard]] shared::FallingOverlay& snow() const { return *_snow; }
    [[nodiscard]] const std::array<base::Ref<velbric::ui::Button>, 3>& optionButtons() const { return _optionButtons; }
    [[nodiscard]] shared::Film& film() const { return *_film; }
    /// What the explorer keeps for the whole run: visits left by home, the automatic picks.
    [[nodiscard]] static AutomaticRun& run();

protected:
    void beforeLoading() override;  // The film layer, under everything else.
    void onLoaded() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void say(std::string_view line, double delay = 0);
    void bounce(velbric::core::Node& node);
    void react();
    void tapMenu();
    void tapSeason(velbric::ui::Button& button);
    void tapWeather(velbric::ui::Button& button);
    void tapOption(velbric::ui::Button& button, const Option& option);
    void startWeather();
    void sectionEnded(std::string_view section);
    void showOptions(const Weather* weather, bool animate);
    void askOptions(const Weather& weather);
    void playOption();
    void removeWeather();
    void switchSeason();
    void playFilm(std::optional<std::string> section, std::int32_t loops);
    [[nodiscard]] const Weather* current() const;
    /// A new copy of a season's field ("spring", ...).
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> background(std::string_view season) const;
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(std::string_view id) const;
    void lockMenu(bool locked);

    // The automatic mode.
    void setAutomaticMode(Mode mode);
    void run(const Action& action);
    void glow(velbric::core::Node& node, double offset);
    void glowButtons(const std::vector<base::Ref<velbric::ui::Button>>* buttons, int step);
    void stopGlows();
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::Button>>* shownWeatherButtons() const;

    base::Ref<WeatherExplorerData> _data;
    bool _loaded = false;
    base::Ref<shared::Film> _film;
    base::Ref<velbric::core::NodeGroup> _menu;
    base::Ref<velbric::ui::Button> _menuButton;
    base::Ref<SeasonsDock> _seasonsDock;
    base::Ref<WeatherDock> _weatherDock;
    base::Ref<velbric::core::NodeGroup> _overlays;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<velbric::core::NodeGroup> _background;
    base::Ref<velbric::core::NodeGroup> _nextField;  ///< The chosen season's field, read ahead until it slides in.
    base::Ref<velbric::core::NodeGroup> _options;
    float _optionsY = 0;
    std::string _season;
    std::string _nextSeason;
    std::string _weather;
    std::string _nextWeather;
    std::string _option;   ///< The section of the option whose line is playing; empty otherwise.
    std::string _section;  ///< The section asked of the film; empty for the whole film.
    std::vector<base::Ref<velbric::core::NodeGroup>> _slots;  ///< The option slots, first to third.
    std::array<base::Ref<velbric::ui::Button>, 3> _optionButtons;
    base::Ref<velbric::ui::AnimationNode> _clouds;
    base::Ref<shared::FallingOverlay> _rain;
    base::Ref<shared::FallingOverlay> _snow;
    shared::game::Delays _delays{*this};      ///< the scene's own waits: reactions, options, the film's end
    shared::game::Delays _modeDelays{*this};  ///< the automatic mode's actions; cleared as a mode is entered
    bool _automaticStarted = false;
    Mode _automaticMode = Mode::None;
    bool _automaticDockShowed = false;
};

}  // namespace units::unit2::weatherexplorer
