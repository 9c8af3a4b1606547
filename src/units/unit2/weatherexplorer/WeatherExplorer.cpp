/*
 * Runs the weather explorer scene, where a child picks a season, then a weather, and watches its
 * film, which may stop to offer options. A tap on a season or weather notes the wish in
 * `_nextSeason` or `_nextWeather` and starts Mippo's reaction; the end of that reaction calls
 * react, which sends the seasons dock out or starts the weather. Finished slides arrive in
 * onDockChanged, finished film sections in sectionEnded and finished option lines in onAudioEvent,
 * and each moves the scene on. The automatic mode runs beside this with timers of its own.
 */
#include "units/unit2/weatherexplorer/WeatherExplorer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/common/Blink.h"
#include "units/unit2/weatherexplorer/snow/Snowflakes.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/animator/Property.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/display/Image.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit2::weatherexplorer {

using base::make;
using base::Ref;
using velbric::animator::Keyframe;
using velbric::assets::Audio;
using velbric::assets::AudioEvent;
using velbric::assets::AudioType;
using velbric::assets::SequenceEvent;
using velbric::assets::TextureAtlas;
using velbric::assets::VideoEvent;
using velbric::assets::VideoTexture;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;
using velbric::ui::SequenceNode;

namespace {

// The design stage: the explorer measures in design units, whatever the screen's pixels.
constexpr float kStageWidth = 1024;
constexpr float kStageHeight = 768;

constexpr int kIdle = 0;
// The reaction state. Its finish is what carries a chosen season or weather on, so a choice made
// without starting it would go on waiting.
constexpr int kSeasons = 2;

constexpr std::array<std::string_view, 4> kSeasonNames{"spring", "summer", "fall", "winter"};

/// The atlases that the frame animations of `tree` draw, each once.
std::vector<Ref<TextureAtlas>> atlasesOf(const Node& tree)
{
    std::vector<Ref<TextureAtlas>> atlases;
    const auto* group = dynamic_cast<const NodeGroup*>(&tree);
    if (group == nullptr) {
        return atlases;
    }
    for (const Ref<Node>& node : group->getNodesByClass<AnimationNode>()) {
        const velbric::assets::Animation* animation = static_cast<const AnimationNode&>(*node).animation();
        TextureAtlas* atlas = animation != nullptr ? animation->atlas() : nullptr;
        // Several animations may share one atlas; the pointer test lists it once, so it is not
        // prefetched, loaded or unloaded twice for the same field.
        if (atlas != nullptr && std::none_of(atlases.begin(), atlases.end(),
                                             [atlas](const Ref<TextureAtlas>& a) { return a.get() == atlas; })) {
            atlases.emplace_back(atlas);
        }
    }
    return atlases;
}

/// A button's blink: lit 0.3 s after its offset, then dark 0.2 s and lit 0.3 s, twice.
constexpr units::shared::common::Blink kButtonBlink{
    .count = 2, .shown = 0.3, .hidden = 0.2, .through = units::shared::common::Blink::Through::Alpha};
constexpr double kButtonBlinkAfter = 0.3;
constexpr double kReactAfter = 0.25;    // Mippo reacts to a tap this long after it.
constexpr double kSeasonLine = 0.5;     // The season's name after its tap.
constexpr double kWeatherLine = 0.25;   // The weather's name after its tap.
constexpr double kQuestionAfter = 0.5;  // A weather's question after the options are asked for.
constexpr double kOptionsAfter = 0.5;   // The options' work begins this long after they are asked for.
constexpr double kOptionLineAfter = 0.01;
constexpr double kOptionAfterLine = 0.4;  // The option's section after its line and the flight out.
constexpr double kFilmAfterRemoval = 0.1;
constexpr double kReveal = 0.1;           // Seconds of a film played before it is shown.
constexpr float kBackgroundSpeed = 1000;  // Units a second of a season's slide.
constexpr float kCloudSpeed = 20;         // Units a second of the winter wind's clouds.
constexpr double kWindVolume = 0.2;
constexpr double kSoundFade = 1;
constexpr float kOptionsAbove = -500;

// Three soft pulses of the options for a child who waits: (seconds, alpha).
constexpr std::array<std::pair<double, double>, 6> kOptionPulse{
    {{0.3, 0}, {0.5, 1}, {0.8, 0}, {1.0, 1}, {1.3, 0}, {1.5, 1}}};
// A blink of a button the prompts point at, twice off and on: (seconds, alpha).
constexpr std::array<std::pair<double, double>, 4> kGlow{{{0.3, 0}, {0.5, 1}, {0.8, 0}, {1.0, 1}}};

}  // namespace

AutomaticRun& WeatherExplorer::run()
{
    return shared::RunMemory::of(2).get<AutomaticRun>();
}

WeatherExplorer::WeatherExplorer() : unit2::KidoraScene(make<WeatherExplorerData>())
{
    _data = Ref<WeatherExplorerData>(dynamic_cast<WeatherExplorerData*>(sceneData()));
    // The seasons' fields load as a season is chosen (`tapSeason`): the first page is white.
    std::vector<velbric::core::SceneData::AssetRef> fields;
    // Each field is built here only to learn its atlases and is disposed at once; the one to be
    // shown is built again by tapSeason or switchSeason.
    for (std::string_view season : kSeasonNames) {
        const Ref<NodeGroup> field = background(season);
        for (const Ref<TextureAtlas>& atlas : atlasesOf(*field)) {
            fields.emplace_back(atlas);
        }
        field->dispose();
    }
    loadBehind(nullptr, {.later = std::move(fields), .kitFirst = true});
}

// Throws on an unknown id instead of staying silent. Some callers build the id from a tag, such as
// mvo_we_fall from season_fall, so a tag and its sound must be renamed together.
Ref<Audio> WeatherExplorer::audio(std::string_view id) const
{
    auto found = base::cast<Audio>(_data->getAudioById(id));
    if (!found) {
        throw base::NullReference("WeatherExplorer.audio(): no sound - " + std::string(id));
    }
    return found;
}

void WeatherExplorer::say(std::string_view line, double delay)
{
    auto sound = audio(line);
    if (delay > 0) {
        sound->playDelayed(delay);
    } else {
        sound->play();
    }
}

void WeatherExplorer::beforeLoading()
{
    // The films lie under everything else.
    _film = make<shared::Film>();
    addNodeAt(_film, 0);
    _film->onEvents([this](const VideoEvent& event) {
        // removeWeather clears `_weather` at once but stops the film 0.1 s later; an event in
        // between belongs to a weather that is over and is dropped.
        if (_weather.empty()) {
            return;
        }
        if (event.type() == VideoEvent::SECTION_END) {
            sectionEnded(event.section() ? std::string_view(event.section()->name()) : std::string_view());
        } else if (event.type() == VideoEvent::FINISH) {
            // The empty name tells sectionEnded that the film itself is over, which closes the
            // weather.
            sectionEnded({});
        }
    });
}

void WeatherExplorer::onLoaded()
{
    addNode(_data->layout_main());
    addNode(commonData().layout_home());

    _menu = base::cast<NodeGroup>(getNodeByTag(WeatherExplorerData::TAG_MENU));
    _menuButton = base::cast<Button>(_menu->getNodeByTag(WeatherExplorerData::TAG_MENU_BUTTON));
    _seasonsDock = base::cast<SeasonsDock>(getNodeByTag(WeatherExplorerData::TAG_SEASONS_DOCK));
    _weatherDock = base::cast<WeatherDock>(getNodeByTag(WeatherExplorerData::TAG_WEATHER_DOCK));
    if (!_menuButton || !_seasonsDock || !_weatherDock) {
        throw base::Error("WeatherExplorer.onLoaded()", "layout lacks", "the menu button or a dock");
    }
    // Each dock needs the explorer before its first slide: without it the finish is not passed on,
    // and the menu would stay locked.
    _seasonsDock->setWeatherExplorer(this);
    _weatherDock->setWeatherExplorer(this);
    _overlays = base::cast<NodeGroup>(getNodeByTag(WeatherExplorerData::TAG_OVERLAYS));
    _mippo = base::cast<SequenceNode>(_overlays->getNodeByTag(WeatherExplorerData::TAG_MIPPO));
    _mippo->setSequenceListener(this);
    _background = base::cast<NodeGroup>(_overlays->getNodeByTag(WeatherExplorerData::TAG_BACKGROUND));
    // This white picture is the background until a season is chosen; switchSeason then slides it
    // out like an old field, and as it is no group it has no atlases to unload.
    auto white = make<velbric::ui::ImageNode>(base::ref(&velbric::display::Image::pixelTexture()));
    white->setScaleX(kStageWidth);
    white->setScaleY(kStageHeight);
    white->setTouchable(false);
    _background->addNode(white);
    _options = base::cast<NodeGroup>(getNodeByTag(WeatherExplorerData::TAG_OPTIONS));
    // Read before any flight moves the options, because every flight in ends at this height.
    _optionsY = _options->y();
    // The slots from the last child to the first, taken once: a tapped option's slot comes to the
    // front, and the options keep their places when they come back.
    for (int i = _options->nodeCount() - 1; i >= 0; --i) {
        auto& node = _options->getNodeAt(i);
        if (node.tag() == WeatherExplorerData::TAG_OPTION) {
            _slots.emplace_back(&static_cast<NodeGroup&>(node));
        }
    }
    showOptions(nullptr, false);

    auto effects = base::cast<NodeGroup>(getNodeByTag(WeatherExplorerData::TAG_EFFECTS));
    _clouds = make<AnimationNode>(_data->animation_winter_windy_nubes());
    _clouds->setTouchable(false);
    _rain = make<shared::FallingOverlay>(kRain, [data = _data](int) {
        std::vector<Ref<Node>> pictures;
        auto drop = make<AnimationNode>(data->animation_drop());
        pictures.emplace_back(drop);
        return pictures;
    });
    _snow = snow::Snowflakes::snowfall();
    for (const Ref<Node>& node : {Ref<Node>(_clouds), Ref<Node>(_rain), Ref<Node>(_snow)}) {
        node->setVisible(false);
        node->setTouchable(false);
        effects->addNode(node);
    }
    setButtonsListener(this);
    // Set once the overlays above exist, since update uses them without a null check.
    _loaded = true;
    setAutomaticMode(Mode::Start);
}

void WeatherExplorer::update(double seconds)
{
    if (!_loaded) {
        return;
    }
    // Two clocks: `_modeDelays` is emptied at every later mode change, while what waits in
    // `_delays`, such as Mippo's reaction or an option's section, goes on until the scene is left.
    _delays.advance(seconds);
    _modeDelays.advance(seconds);
    auto* film = _film->current();
    // The overlays cover the film until it plays the wanted part. A section that starts at 12 s is
    // uncovered once the time is past 12.1 s and still before the section's end; the upper bound
    // rejects a position beyond the section. A section name the film lacks leaves the cover in
    // place.
    if (!_weather.empty() && film != nullptr && !film->seeking() && _overlays->visible()) {
        bool playedIn = false;
        if (_section.empty()) {
            playedIn = film->time() > kReveal;
        } else if (const auto section = film->getSectionByName(_section)) {
            playedIn = film->time() > section->start() + kReveal && film->time() < section->end();
        }
        if (playedIn) {
            // startWeather muted the film, so its sound comes in together with its picture.
            film->setVolume(1);
            _overlays->setVisible(false);
        }
    }
    if (_clouds->visible()) {
        _clouds->setX(_clouds->x() + kCloudSpeed * static_cast<float>(seconds));
    }
    if (_rain->visible()) {
        _rain->update(seconds);
    }
    if (_snow->visible()) {
        _snow->update(seconds);
    }
}

void WeatherExplorer::lockMenu(bool locked)
{
    // The whole menu group goes dead. Only onDockChanged unlocks it, when a dock has come in or
    // the seasons have gone out with no season chosen, so a lock has to be followed by a slide.
    _menu->setTouchable(!locked);
}

void WeatherExplorer::bounce(Node& node)
{
    auto& motion = node.animator();
    motion.stop(true);
    // The bounce starts from the scale the node has now, grows to 1.25 in 0.3 s and is back at 1
    // after 0.5 s.
    motion.scaleX().addKeyframe(0, node.scaleX());
    motion.scaleY().addKeyframe(0, node.scaleY());
    motion.scale(1.25, 0.3).scale(1, 0.2);
    motion.play();
}

void WeatherExplorer::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = dynamic_cast<Button*>(event.target());
    if (button == nullptr) {
        return;
    }
    const std::string tag = button->tag();
    if (tag == commonData().tag_common_home()) {
        // After three visits left by home `played` is 3, and enterMode goes over to the long
        // waits.
        ++run().played;
        leaveToMenu();
        return;
    }
    if (tag == WeatherExplorerData::TAG_MENU_BUTTON) {
        tapMenu();
        return;
    }
    if (tag.starts_with("season_")) {
        tapSeason(*button);
        return;
    }
    if (tag.starts_with("option_")) {
        // The option is looked up in the weather now playing, so a tap that comes after the
        // weather was removed does nothing.
        if (const Weather* weather = current()) {
            if (const Option* option = weather->option(tag)) {
                tapOption(*button, *option);
            }
        }
        return;
    }
    if (tag.starts_with("weather_")) {
        // A wide hit button beside a thin weather button stands for that button.
        if (const auto* held = std::any_cast<Ref<Button>>(&button->userObject()); held != nullptr && *held) {
            tapWeather(**held);
        } else {
            tapWeather(*button);
        }
    }
}

void WeatherExplorer::tapMenu()
{
    // Only one dock is moved here. When the weathers have gone out, onDockChanged brings the
    // seasons in, so the docks move one after the other.
    if (_weatherDock->showed()) {
        _weatherDock->toggle(*_data);
    } else {
        _seasonsDock->toggle(*_data);
    }
    lockMenu(true);
    // Opening the menu during the invitation leads on to the season prompts; at other times the
    // prompts fall silent until onDockChanged picks a mode.
    setAutomaticMode(_automaticMode == Mode::Start || _automaticMode == Mode::Start2 ? Mode::StartMenuPressed
                                                                                     : Mode::None);
}

void WeatherExplorer::tapSeason(Button& button)
{
    const std::string tag = button.tag();
    // Three cases: the season on show just toggles the dock, and onDockChanged brings its weathers
    // back; a new one starts the change; one already waiting in `_nextSeason` only gives the tap
    // sound.
    if (tag == _season) {
        _seasonsDock->toggle(*_data);
    } else if (tag != _nextSeason) {
        shared::stopMedia(shared::media::kEffects | shared::media::kVoices);
        lockMenu(true);
        _nextSeason = tag;
        // Its field is read on workers while Mippo reacts and the dock slides out.
        if (_nextField) {
            // Another season was tapped before the last choice was shown; that field never joined
            // the scene, so it is disposed here.
            _nextField->dispose();
        }
        _nextField = background(tag.substr(std::string_view("season_").size()));
        for (const Ref<TextureAtlas>& atlas : atlasesOf(*_nextField)) {
            atlas->prefetch();
        }
        removeWeather();
        setAutomaticMode(Mode::None);
        bounce(button);
        _mippo->animator().stop(true);
        // Played once, not looped: its finish leads to react, which sends the dock out and so
        // starts the change of field.
        _delays.after(kReactAfter, [this] { _mippo->setState(kSeasons, 0); });
        say("mvo_we_" + tag.substr(std::string_view("season_").size()), kSeasonLine);
        shared::skipNextFrame();
    }
    _data->audio_lit04_wexpl_buttons_3_selectseason()->play();
}

void WeatherExplorer::tapWeather(Button& button)
{
    const std::string tag = button.tag();
    // A weather already playing or waiting is not started again; the tap only bounces the button
    // and says the name. Once a weather has ended `_weather` is empty, and the same button starts
    // it anew.
    if (tag != _weather && tag != _nextWeather) {
        _mippo->setState(kIdle, -1);
        shared::stopMedia(shared::media::kEffects | shared::media::kVoices);
        setAutomaticMode(Mode::None);
        _nextWeather = tag;
        // Clears `_weather` but leaves `_nextWeather`, which react needs when the reaction ends.
        removeWeather();
        _mippo->animator().stop(true);
        _delays.after(kReactAfter, [this] { _mippo->setState(kSeasons, 0); });
        shared::skipNextFrame();
    }
    bounce(button);
    auto line = audio("mvo_" + tag.substr(std::string_view("weather_").size()));
    if (!line->playing()) {
        line->playDelayed(kWeatherLine);
    }
    _data->audio_lit04_wexpl_buttons_6_selectweather()->play();
}

void WeatherExplorer::onSequenceEvent(const SequenceEvent& event)
{
    // Only the end of the reaction counts; the poses of the automatic mode must not set off a
    // waiting choice.
    if (event.type() != SequenceEvent::FINISH || event.state() == nullptr || event.state()->index() != kSeasons) {
        return;
    }
    react();
}

void WeatherExplorer::react()
{
    _mippo->setState(kIdle, -1);
    // A season goes before a weather. `_nextSeason` stays set, because onDockChanged learns from
    // it that the dock went out for a change of season.
    if (!_nextSeason.empty()) {
        _seasonsDock->toggle(*_data);
        lockMenu(true);
        return;
    }
    if (_nextWeather.empty()) {
        return;
    }
    _weather = std::exchange(_nextWeather, {});
    startWeather();
}

const Weather* WeatherExplorer::current() const
{
    return _weather.empty() ? nullptr : findWeather(_season, _weather);
}

void WeatherExplorer::playFilm(std::optional<std::string> section, std::int32_t loops)
{
    // The weather is used without a test, so callers make sure first that current() is not null.
    const Weather* weather = current();
    auto film = base::cast<VideoTexture>(_data->getVideoById(weather->video));
    // Copied before the move below takes `section` away. update reads it to know when to uncover
    // the film; empty stands for the whole film.
    _section = section.value_or("");
    // A new film empties the layer and stops every other film before it starts.
    if (_film->current() != film.get()) {
        velbric::assets::VideoManager::stop();
    }
    _film->play(*film, std::move(section), loops);
}

void WeatherExplorer::startWeather()
{
    const Weather* weather = current();
    if (weather == nullptr) {
        return;  // A weather the season does not offer starts nothing.
    }
    switch (weather->overlay) {
        case Overlay::Rain:
            _rain->start(kRainAfter);
            break;
        case Overlay::Shower:
            _rain->start(kShowerAfter, kShowerSeconds);
            break;
        case Overlay::Snow:
            _snow->start(kSnowAfter);
            break;
        case Overlay::Clouds:
            _clouds->setX(0);
            _clouds->setVisible(true);
            break;
        case Overlay::None:
            break;
    }
    if (weather->wind) {
        auto wind = _data->audio_windy_20s();
        wind->setVolume(kWindVolume);
        wind->play(-1);
    }
    // A looped start offers the options at once. An intro runs first, and sectionEnded decides on
    // the options after it; with `askOnce` the question is spoken here, during the intro, and not
    // repeated each time the options come back. A whole film offers none here.
    switch (weather->start) {
        case Start::Loop:
            playFilm(std::string(kLoop), -1);
            askOptions(*weather);
            break;
        case Start::Intro:
            playFilm(std::string(kIntro), 0);
            if (weather->askOnce) {
                say(weather->question, kQuestionAfter);
            }
            break;
        case Start::Whole:
            playFilm(std::nullopt, 0);
            break;
    }
    // The cover goes back over the film and its sound is off until update sees it running.
    _overlays->setVisible(true);
    if (auto* film = _film->current()) {
        film->setVolume(0);
    }
    shared::skipNextFrame();
}

void WeatherExplorer::askOptions(const Weather& weather)
{
    showOptions(&weather, false);
    if (!weather.askOnce && !weather.question.empty()) {
        say(weather.question, kQuestionAfter);
    }
}

void WeatherExplorer::sectionEnded(std::string_view section)
{
    const Weather* weather = current();
    if (weather == nullptr) {
        return;
    }
    // The loop begins again behind the options, so the child can choose once more; any other end
    // falls through and closes the weather.
    if (!section.empty() && weather->optionsAfter(section)) {
        if (weather->wind) {
            _data->audio_windy_20s()->stop(kSoundFade);
        }
        playFilm(std::string(kLoop), -1);
        askOptions(*weather);
        shared::skipNextFrame();
        return;
    }
    // A whole film, or a sensible choice's section, ends the weather.
    removeWeather();
    setAutomaticMode(Mode::Timeout);
}

bool WeatherExplorer::optionsShown() const
{
    // Touch is the telling part: after a flight out the options stay visible above the stage but
    // take no touch.
    return _options && _options->visible() && _options->touchable() && _optionButtons[0] != nullptr;
}

void WeatherExplorer::showOptions(const Weather* weather, bool animate)
{
    // Only the flight out starts at once; showing and plain hiding wait 0.5 s.
    const double wait = (weather == nullptr && animate) ? 0 : kOptionsAfter;
    std::array<std::string_view, 3> tags{};
    if (weather != nullptr) {
        for (std::size_t i = 0; i < 3; ++i) {
            tags[i] = weather->options[i].tag;
        }
    }
    auto work = [this, tags, animate, with = weather != nullptr] {
        auto& motion = _options->animator();
        motion.stop(true);
        if (with) {
            for (std::size_t i = 0; i < 3 && i < _slots.size(); ++i) {
                _slots[i]->removeNodes(true);
                auto button = base::cast<Button>(_data->getReferenceByTag(tags[i]));
                button->setScale(1);
                button->setAlpha(1);
                button->setClickMode(Button::CLICK_MODE_PRESS);
                // setButtonsListener ran in onLoaded, before this button was in the scene, so it
                // gets its listener here.
                button->setActionListener(this);
                _slots[i]->addNode(button);
                _optionButtons[i] = button;
            }
            _options->setY(kOptionsAbove);
            // Holds above the stage until 1.5 s, drops 50 past the place by 1.8 s and settles at 2
            // s. With the wait before this work, the options stand still 2.5 s after they were
            // asked for.
            motion.y().addKeyframe(0, kOptionsAbove);
            motion.y().addKeyframe(1.5, kOptionsAbove, Keyframe::SMOOTH);
            motion.y().addKeyframe(1.8, _optionsY + 50, Keyframe::SMOOTH);
            motion.y().addKeyframe(2.0, _optionsY, Keyframe::SMOOTH);
            motion.play();
            _options->setTouchable(true);
            _options->setVisible(true);
            setAutomaticMode(Mode::Options);
        } else if (animate) {
            motion.y().addKeyframe(0, _options->y());
            motion.y().addKeyframe(0.2, _options->y() + 25, Keyframe::SMOOTH);
            motion.y().addKeyframe(0.4, kOptionsAbove, Keyframe::SMOOTH);
            motion.play();
            _options->setTouchable(false);
        } else {
            _options->setVisible(false);
            _options->setTouchable(false);
        }
    };
    _delays.after(wait, std::move(work));
}

void WeatherExplorer::tapOption(Button& button, const Option& option)
{
    // Holds the section to play until the spoken line has ended; onAudioEvent and playOption take
    // it from here.
    _option = std::string(option.section);
    shared::stopMedia(shared::media::kVoices);
    setAutomaticMode(Mode::None);
    _options->setTouchable(false);
    for (const auto& other : _optionButtons) {
        if (other) {
            other->animator().stop(true);
            other->setAlpha(1);
        }
    }
    if (auto* slot = button.parent()) {
        slot->toFront();
    }
    bounce(button);
    if (_weather == "weather_rainy") {
        _data->audio_rainy_20s()->play();
    }
    _data->audio_windy_20s()->stop(kSoundFade);
    auto line = audio(optionLine(button.tag()));
    line->setListener(this);
    line->playDelayed(kOptionLineAfter);
    // The whole scene takes no touch until playOption turns it on again, so no second choice can
    // come in while the line is spoken.
    setTouchable(false);
    shared::skipNextFrame();
}

void WeatherExplorer::onAudioEvent(const AudioEvent& event)
{
    // The scene stays the listener of a line once set; an empty `_option` means that no choice is
    // pending, and the event is ignored.
    if (event.type() != AudioEvent::FINISH || _option.empty()) {
        return;
    }
    showOptions(nullptr, true);
    // The wait equals the 0.4 s flight out, so the section starts when the options have left the
    // stage.
    _delays.after(kOptionAfterLine, [this] {
        _data->audio_rainy_20s()->stop(kSoundFade);
        playOption();
    });
}

void WeatherExplorer::playOption()
{
    // Touch has to come back on both ways out, or the scene would stay dead after tapOption.
    if (current() == nullptr) {
        _option.clear();
        setTouchable(true);
        return;
    }
    playFilm(_option, 0);
    if (_option == kBoots) {
        _rain->stop(kBootsStopRain);
    }
    _option.clear();
    setTouchable(true);
}

void WeatherExplorer::removeWeather()
{
    // Cleared first: from here on current() is null, film events are ignored and update no longer
    // uncovers the film.
    _weather.clear();
    _section.clear();
    _overlays->setVisible(true);
    // The overlays get 0.1 s to cover the film before it stops. If another weather has started by
    // then, the film is that one's and is left running.
    _delays.after(kFilmAfterRemoval, [this] {
        if (_weather.empty()) {
            _film->stop();
        }
    });
    showOptions(nullptr, false);
    _clouds->setVisible(false);
    _rain->stop();
    _rain->setVisible(false);
    _snow->stop();
    _snow->setVisible(false);
    _data->audio_rainy_20s()->stop();
    _data->audio_windy_20s()->stop();
}

// Decides what follows a finished slide; showed() already tells the new state. A dock that has
// come in unlocks the menu and may pick a mode. Once a season is chosen, a dock that has gone out
// makes way for the other, with a change of field in between when a new season is waiting.
void WeatherExplorer::onDockChanged(Dock& dock)
{
    if (&dock == _seasonsDock.get()) {
        if (dock.showed()) {
            lockMenu(false);
            // None with no weather playing means that the seasons were opened by hand, so the idle
            // prompts start; with a weather on, nothing is prompted.
            if (_automaticMode == Mode::None && _weather.empty()) {
                setAutomaticMode(Mode::Timeout);
            } else if (_automaticMode == Mode::Timeout2) {
                // The second half of the swap that Timeout2 began: the prompts now point at the
                // dock that came in.
                setAutomaticMode(Mode::Timeout1);
            }
        } else if (!_nextSeason.empty() && _nextSeason != _season) {
            switchSeason();
        } else if (!_nextSeason.empty()) {
            _nextSeason.clear();
            _weatherDock->toggle(*_data);
            lockMenu(true);
        } else {
            if (!_season.empty()) {
                _weatherDock->toggle(*_data);
                lockMenu(true);
            } else {
                // With no season there are no weathers to bring in, so the menu is freed and the
                // idle wait starts over.
                lockMenu(false);
                setAutomaticMode(Mode::Timeout);
            }
            _mippo->setState(kIdle, -1);
        }
    } else {
        if (dock.showed()) {
            lockMenu(false);
            if (_automaticMode == Mode::Timeout2) {
                setAutomaticMode(Mode::Timeout1);
            } else if (!optionsShown()) {
                // Options on the screen have prompts of their own, so the dock's prompts start
                // only without them.
                setAutomaticMode(Mode::Dock);
            }
        } else {
            _seasonsDock->toggle(*_data);
            lockMenu(true);
        }
    }
    shared::skipNextFrame();
}

void WeatherExplorer::switchSeason()
{
    // Taking the value empties `_nextSeason`, so react and onDockChanged no longer see a change
    // waiting.
    _season = std::exchange(_nextSeason, {});
    const std::string name = _season.substr(std::string_view("season_").size());
    _menuButton->setIcon(base::cast<velbric::assets::Animation>(_data->getAnimationById("season_icon_" + name)));
    _menuButton->setPressedIcon(
        base::cast<velbric::assets::Animation>(_data->getAnimationById("season_icon_" + name + "_tapped")));
    _weatherDock->setSeason(_season);
    if (_background->nodeCount() > 0) {
        // This reference keeps the old field alive for the script below until its slide is over.
        // The new field is added only later in this method, so child 0 is still the old one.
        Ref<Node> old(&_background->getNodeAt(0));
        auto& motion = old->animator();
        motion.stop(true);
        motion.x().addKeyframe(0, old->x());
        motion.y().addKeyframe(0, old->y());
        motion.moveTo(-kStageWidth, 0, kBackgroundSpeed);
        motion.addSyncScript(this, [this, old] {
            const std::vector<Ref<TextureAtlas>> drawn = atlasesOf(*old);
            old->removeFromParent(true);
            // Its pictures go unless the field now shown draws them too.
            std::vector<Ref<TextureAtlas>> shown;
            for (int i = 0; i < _background->nodeCount(); ++i) {
                for (Ref<TextureAtlas>& atlas : atlasesOf(_background->getNodeAt(i))) {
                    shown.push_back(std::move(atlas));
                }
            }
            for (const Ref<TextureAtlas>& atlas : drawn) {
                if (std::none_of(shown.begin(), shown.end(),
                                 [&atlas](const Ref<TextureAtlas>& a) { return a.get() == atlas.get(); })) {
                    atlas->unloadResources();
                }
            }
        });
        motion.play();
    }
    // The field made at the tap moves over to the scene. `_nextField` is left null, so neither
    // tapSeason nor onDispose disposes a field that is on show; without one, the field is made on
    // the spot.
    Ref<NodeGroup> next = std::exchange(_nextField, nullptr);
    if (!next) {
        next = background(name);
    }
    // Read since the season's tap: the pages go to the GPU on the renderer's upload worker, and
    // the field's first frame waits for them (a reading not over yet is waited for here).
    for (const Ref<TextureAtlas>& atlas : atlasesOf(*next)) {
        // A picture that cannot be read ends the visit, and the return keeps the unfinished field
        // off the stage.
        if (!base::log::guarded("WeatherExplorer.switchSeason(): " + atlas->toString(),
                                [&] { atlas->loadResourcesAside(); })) {
            kidora::Kidora::instance()->leaveForCatalogue(
                std::string(className()) + " cannot be shown: its pictures could not be read - " + atlas->file());
            return;
        }
    }
    // Starts at the right edge and moves at the old field's speed, so both cover 1024 units side
    // by side in just over a second.
    next->setPosition(kStageWidth, 0);
    _background->addNode(next);
    auto& motion = next->animator();
    motion.x().addKeyframe(0, kStageWidth);
    motion.y().addKeyframe(0, 0);
    motion.moveTo(0, 0, kBackgroundSpeed);
    motion.addSyncScript(this, [this] {
        lockMenu(true);
        _weatherDock->toggle(*_data);
    });
    motion.play();
    _mippo->setState(kIdle, -1);
    for (const auto& node : next->getNodesByClass<AnimationNode>()) {
        static_cast<AnimationNode&>(*node).play(-1);
    }
    removeWeather();
}

Ref<NodeGroup> WeatherExplorer::background(std::string_view season) const
{
    // The caller answers for the field: the constructor disposes it, tapSeason keeps it in
    // `_nextField` and switchSeason puts it on stage.
    auto field = base::cast<NodeGroup>(_data->getReferenceById("background_" + std::string(season)));
    if (!field) {
        throw base::Error("WeatherExplorer.background()", "no field", std::string(season));
    }
    return field;
}

void WeatherExplorer::beforeLeaving()
{
    // Waiting callbacks hold `this` and use its nodes, so they are dropped before the scene is
    // left.
    _delays.cancelAll();
    _modeDelays.cancelAll();
    _film->stop();
}

void WeatherExplorer::onDispose()
{
    // A field chosen but not yet shown is outside the node tree, so the scene has to dispose it
    // itself.
    if (_nextField) {
        _nextField->dispose();
        _nextField = nullptr;
    }
    unit2::KidoraScene::onDispose();
}

// The automatic mode: every mode's actions come from its rules; entering a mode stops what the
// one before scheduled and the blinks it started.

void WeatherExplorer::setAutomaticMode(Mode mode)
{
    // Skipped on the first entry, when no mode has scheduled or lit anything yet.
    if (_automaticStarted) {
        _modeDelays.cancelAll();
        _menuButton->animator().stop(true);
        _menuButton->setAlpha(1);
        stopGlows();
    }
    _automaticMode = mode;
    const auto* weathers = shownWeatherButtons();
    const Screen screen{.seasonsShown = _seasonsDock->showed(),
                        .weathersShown = _weatherDock->showed(),
                        .seasonChosen = !_season.empty(),
                        .weatherButtons = weathers ? static_cast<int>(weathers->size()) : 0,
                        .firstDockWaitUsed = _automaticDockShowed};
    // Sees the dock flag as it was before this entry; it is set just below. So the first Dock of
    // an early visit waits 10 s and the later ones 30 s.
    const auto actions = enterMode(mode, screen, run());
    if (mode == Mode::Dock) {
        _automaticDockShowed = true;
    }
    _automaticStarted = true;
    for (const Action& action : actions) {
        // Actions at 0 run before this call returns. Every Enter that enterMode makes has a time
        // above 0, so one mode does not enter the next from inside this loop.
        if (action.at <= 0) {
            this->run(action);
        } else {
            _modeDelays.after(action.at, [this, action] { this->run(action); });
        }
    }
    shared::skipNextFrame();
}

const std::vector<Ref<Button>>* WeatherExplorer::shownWeatherButtons() const
{
    return _weatherDock ? _weatherDock->seasonButtons() : nullptr;
}

void WeatherExplorer::run(const Action& action)
{
    using Do = Action::Do;
    auto pick = [](const std::vector<Ref<Button>>* buttons, int index) -> Button* {
        if (buttons == nullptr || buttons->empty()) {
            return nullptr;
        }
        // An index past the end wraps: 5 with three buttons gives 2. An empty list gives null
        // above, and the action then does nothing.
        return (*buttons)[static_cast<std::size_t>(index) % buttons->size()].get();
    };
    switch (action.what) {
        case Do::Enter:
            setAutomaticMode(action.mode);
            break;
        case Do::Say:
            say(action.line);
            break;
        case Do::Pose:
            _mippo->setState(action.value, 0);
            break;
        case Do::PoseLoop:
            _mippo->setState(action.value, -1);
            break;
        case Do::BlinkMenu:
            glow(*_menuButton, 0);
            break;
        case Do::BlinkSeasons:
            glowButtons(&_seasonsDock->buttons(), 1);
            break;
        case Do::BlinkWeathers:
            glowButtons(shownWeatherButtons(), 1);
            break;
        case Do::BlinkSeason:
            if (auto* button = pick(&_seasonsDock->buttons(), action.value)) {
                glow(*button, 0);
            }
            break;
        case Do::BlinkWeather:
            if (auto* button = pick(shownWeatherButtons(), action.value)) {
                glow(*button, 0);
            }
            break;
        case Do::PulseOptions:
            for (const auto& button : _optionButtons) {
                if (!button) {
                    continue;
                }
                auto& motion = button->animator();
                motion.stop(true);
                motion.alpha().addKeyframe(0.1, 1, Keyframe::CONSTANT);
                for (const auto& [at, value] : kOptionPulse) {
                    motion.alpha().addKeyframe(at, value, Keyframe::SMOOTH);
                }
                motion.play();
            }
            shared::skipNextFrame();
            break;
        case Do::OpenSeasons:
            _seasonsDock->toggle(*_data);
            break;
        case Do::OpenWeathers:
            _weatherDock->toggle(*_data);
            break;
        case Do::LockMenu:
            lockMenu(true);
            break;
        case Do::TapSeason:
            if (auto* button = pick(&_seasonsDock->buttons(), action.value)) {
                button->doClick();
            }
            break;
        case Do::TapWeather:
            if (auto* button = pick(shownWeatherButtons(), action.value)) {
                button->doClick();
            }
            break;
        case Do::TapOption:
            if (auto& button = _optionButtons[static_cast<std::size_t>(action.value) % 3]) {
                button->doClick();
            }
            break;
    }
}

void WeatherExplorer::glow(Node& node, double offset)
{
    kButtonBlink.playOwn(node, kButtonBlinkAfter + offset);
}

void WeatherExplorer::glowButtons(const std::vector<Ref<Button>>* buttons, int step)
{
    if (buttons == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < buttons->size(); ++i) {
        auto& button = *(*buttons)[i];
        if (step > 0) {
            // Two rounds of 0.2 s dark and 0.3 s lit last 1 s, so with step 1 each button starts
            // as the one before ends: the third at 2.3 s.
            glow(button, static_cast<double>(i) * step);
        } else {
            // A step of 0 means stop. Alpha goes back to 1 because the blink may have been cut in
            // a dark part.
            button.animator().stop(true);
            button.setAlpha(1);
        }
    }
}

void WeatherExplorer::stopGlows()
{
    glowButtons(&_seasonsDock->buttons(), 0);
    // All four seasons, since the shown one may have changed after the blink began.
    for (std::string_view season : {"season_spring", "season_summer", "season_fall", "season_winter"}) {
        glowButtons(&_weatherDock->buttonsOf(season), 0);
    }
    for (const auto& button : _optionButtons) {
        if (button) {
            button->animator().stop(true);
            button->setAlpha(1);
        }
    }
}

}  // namespace units::unit2::weatherexplorer
