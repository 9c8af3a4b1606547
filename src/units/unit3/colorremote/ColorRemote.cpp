/*
 * Runs a scene where a remote's colour and tone choose a tint, Mippo's zap paints Okki with it,
 * and Drakko's zap turns him back to plain red. Taps and button presses call setState, which
 * starts the pictures, rays and sounds of a state. Ray frames then tell when Okki is hit, and the
 * end of his sequence calls stepState, which picks the state that follows. Okki is drawn by four
 * layers, a plain pair and a neon pair, and the visible pair decides which layers play and which
 * atlases stay loaded. The lesson hears of taps and endings and may take a tap before free play
 * does.
 */
#include "units/unit3/colorremote/ColorRemote.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <vector>

#include "units/shared/StatePictures.h"
#include "units/shared/UnitScene.h"
#include "units/unit3/colorremote/RemoteLesson.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit3::colorremote {

using common::Color;
using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;
using velbric::ui::SequenceNode;

namespace {

constexpr double kMusicVolume = 0.5;
constexpr double kTouchGap = 0.5;  // seconds between two accepted taps
// Seconds for the remote's move and for its change of size. The animator's moveTo is given a
// speed, so the distance is divided by this to make both end together.
constexpr double kRemoteMove = 0.5;
constexpr double kRemoteSmall = 0.15;
constexpr float kRemoteOutFromX = 715, kRemoteOutFromY = 370;
constexpr float kRemoteOutX = 850, kRemoteOutY = 445;
constexpr float kRemoteAwayX = 755, kRemoteAwayY = 460;
constexpr int kMippoRayHit = 7;   // the frame at which Mippo's ray reaches Okki
constexpr int kDrakkoRayHit = 4;  // and Drakko's
constexpr std::uint32_t kDrakkoRay = 0xFFCE00;
constexpr std::uint32_t kDrakkoRayNeon = 0xFFF700;
constexpr double kBallGlowBlur = 10;

// Okki's states that the scene sets by position (the four layers share them).
constexpr int kOkkiMippoZapped = 2;
constexpr int kOkkiHappy = 3;
// The one reaction to Mippo's zap after which Okki goes back to idle state 0; the others drawn
// from that table leave him in idle state 1.
constexpr int kOkkiSurprise = 4;
constexpr int kOkkiDrakkoZapped = 8;
// Mippo's and Drakko's.
constexpr int kMippoIdle = 0, kMippoShowRemote = 1, kMippoUseRemote = 2, kMippoReaction = 3, kMippoDrakkoZap = 4,
              kMippoDrakkoReaction = 5;
constexpr int kDrakkoIdle = 0, kDrakkoUseRemote = 1, kDrakkoReaction = 2, kDrakkoMippoZap = 3, kDrakkoMippoReaction = 4;

// A null lookup or cast throws, so callers use the result unchecked and a layout that lacks a node
// fails while loading, not at a later tap.
template <class T>
base::Ref<T> found(NodeGroup& group, std::string_view tag)
{
    auto node = base::cast<T>(group.getNodeByTag(tag));
    if (!node) {
        throw base::Error("ColorRemote.onLoaded(): node not found - " + std::string(tag));
    }
    return node;
}

void playEffect(const base::Ref<velbric::assets::Audio>& audio)
{
    audio->play();
}

}  // namespace

// The position here is also the index of the colour's button, its holder and its spoken line in
// the four AUDIOS_COLOR tables, so a new order has to be made in all of them.
const std::array<const Color*, 12> ColorRemote::COLORS{
    &Color::BLUE,      &Color::YELLOW, &Color::RED,  &Color::ORANGE, &Color::PURPLE, &Color::GREEN,
    &Color::TURQUOISE, &Color::GRAY,   &Color::PINK, &Color::BROWN,  &Color::TAN,    &Color::LAVENDER};

ColorRemote::ColorRemote() : units::unit3::KidoraScene(base::make<ColorRemoteData>())
{
    _data = base::cast<ColorRemoteData>(base::Ref<velbric::core::SceneData>(sceneData()));
    _lesson = std::make_unique<RemoteLesson>(*this);
    // Okki's zaps and reactions load when shown, one at a time: the loading screen leaves them
    // out, and they are read on workers only once a zap is on its way (`readReactionsAhead`).
    std::vector<velbric::core::SceneData::AssetRef> later;
    const std::array kept{ColorRemoteData::ATLAS_BACKGROUND_DARK_NEON, ColorRemoteData::ATLAS_PERSONAJES,
                          ColorRemoteData::ATLAS_REMOTE};
    const auto& atlases = _data->getAtlases();
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        // An index outside `kept` is taken for one of Okki's atlases, which setOkkiState unloads
        // when his state doesn't need it. An atlas for anything else has to be listed in `kept`.
        if (std::find(kept.begin(), kept.end(), static_cast<int>(i)) == kept.end()) {
            _okkiAtlases.push_back(atlases[i]);
            later.emplace_back(atlases[i]);
        }
    }
    loadBehind(nullptr, {.later = std::move(later), .kitFirst = true});
}

// Defined here because deleting the lesson needs RemoteLesson as a complete type.
ColorRemote::~ColorRemote() = default;

// Lifts each channel by 64 and caps it at 255, so that a bright channel can't carry into its
// neighbour: 0xFFCE00 becomes 0xFFFF40, as 206 + 64 is cut to 255 and 0 rises to 64. Bits above
// the red channel are dropped.
std::uint32_t ColorRemote::getNeonGlowColor(std::uint32_t color)
{
    auto up = [](std::uint32_t channel) { return std::min<std::uint32_t>(channel + 64, 255); };
    return (up((color >> 16) & 0xFF) << 16) | (up((color >> 8) & 0xFF) << 8) | up(color & 0xFF);
}

void ColorRemote::beforeLoading()
{
    auto music = _data->audio_music_colorzap();
    music->loadResources();
    music->play(-1);
    music->setVolume(kMusicVolume);
}

// Finds the nodes, then sets the remote, builds the lesson and enters the first idle. That order
// is needed: refreshRemote reads the ball, toggles and holders, and setState uses the animator
// group and the lesson.
void ColorRemote::onLoaded()
{
    auto layout = _data->layout_main();
    addNode(layout);
    NodeGroup& main = *layout;

    _okki = found<NodeGroup>(main, ColorRemoteData::TAG_OKKI);
    _okki->setTouchListener(this);
    _okkiGhost = found<SequenceNode>(main, ColorRemoteData::TAG_OKKI_GHOST);
    _okkiMask = found<SequenceNode>(main, ColorRemoteData::TAG_OKKI_MASK);
    _okkiNeon = found<SequenceNode>(main, ColorRemoteData::TAG_OKKI_NEON);
    _okkiNeonGhost = found<SequenceNode>(main, ColorRemoteData::TAG_OKKI_NEON_GHOST);
    _okkiMask->setColor(Color::RED.regular());
    // Only one layer of each look reports its end. With the ghosts listening too, one ending would
    // step the state twice.
    _okkiMask->setSequenceListener(this);
    _okkiNeon->setColor(Color::RED.regular());
    _okkiNeon->setVisible(false);
    _okkiNeon->setSequenceListener(this);
    _okkiNeonGhost->setVisible(false);
    _okkiIdleState = 0;
    // -1 means no reaction is remembered yet, so the first draw may give any entry of its table.
    _okkiMippoReactionState = _okkiDrakkoReactionState = -1;

    _mippo = found<SequenceNode>(main, ColorRemoteData::TAG_MIPPO);
    _mippo->setTouchListener(this);
    _mippo->setSequenceListener(this);
    // The first ray found is the main one: it shows in every zap and its frames time the hit. The
    // others join only on the neon background.
    for (auto& ray : main.getNodesByTag(ColorRemoteData::TAG_MIPPO_RAY)) {
        _mippoRays.push_back(base::cast<AnimationNode>(ray));
    }
    // Drakko gets no touch listener here. enableDrakko adds it, in free play at the first tap that
    // sends a chosen colour to Okki.
    _drakko = found<SequenceNode>(main, ColorRemoteData::TAG_DRAKKO);
    for (auto& ray : main.getNodesByTag(ColorRemoteData::TAG_DRAKKO_RAY)) {
        _drakkoRays.push_back(base::cast<AnimationNode>(ray));
    }
    _backgroundNeon = found<Node>(main, ColorRemoteData::TAG_BACKGROUND_NEON);

    _remote = found<NodeGroup>(main, ColorRemoteData::TAG_REMOTE);
    _remote->setVisible(false);
    _remoteBackgroundNeon = found<Node>(*_remote, ColorRemoteData::TAG_REMOTE_BACKGROUND_NEON);
    _remoteBall = found<NodeGroup>(*_remote, ColorRemoteData::TAG_REMOTE_BALL);
    _remoteBall->setTouchListener(this);
    _remoteBallMask = found<AnimationNode>(*_remoteBall, ColorRemoteData::TAG_REMOTE_BALL_MASK);
    // The glow starts with colour 0 and gets its real one from refreshRemote, which also shows the
    // ball once a colour is chosen.
    _remoteBallMask->setFilter(velbric::filters::FilterFactory::createGlowFilter(0, 1, kBallGlowBlur, kBallGlowBlur));
    _remoteBallNeon = found<AnimationNode>(*_remoteBall, ColorRemoteData::TAG_REMOTE_BALL_NEON);

    _remoteButtons = found<NodeGroup>(*_remote, ColorRemoteData::TAG_REMOTE_BUTTONS);
    _remoteButtonsGroup = base::make<velbric::ui::ButtonGroup>();
    auto holders = _remoteButtons->getNodesByTag(ColorRemoteData::TAG_REMOTE_BUTTON);
    std::reverse(holders.begin(), holders.end());  // the last holder is the first colour
    for (auto& holder : holders) {
        auto group = base::cast<NodeGroup>(holder);
        _holders.push_back(group);
        // Buttons join the group in the order of `_holders`, so one index finds the colour, its
        // holder and its button.
        _remoteButtonsGroup->add(found<Button>(*group, ColorRemoteData::TAG_REMOTE_BUTTON_GHOST).get());
    }
    _light = found<Button>(*_remote, ColorRemoteData::TAG_REMOTE_LIGHT);
    _dark = found<Button>(*_remote, ColorRemoteData::TAG_REMOTE_DARK);
    _neon = found<Button>(*_remote, ColorRemoteData::TAG_REMOTE_NEON);
    refreshRemote(true);

    _lesson->build();
    setButtonsListener(this);

    // One group drives the animators of all four nodes, so setState can stop and reset every
    // pending move, with its script, in one go.
    _animatorGroup = base::make<velbric::animator::AnimatorGroup>();
    for (Node* node : {static_cast<Node*>(_okki.get()), static_cast<Node*>(_mippo.get()),
                       static_cast<Node*>(_drakko.get()), static_cast<Node*>(_remote.get())}) {
        _animatorGroup->add(base::Ref<velbric::animator::Animator>(&node->animator()));
    }
    setState(STATE_IDLE);
}

void ColorRemote::onFadedIn()
{
    _lesson->arrived();
}

void ColorRemote::beforeLeaving()
{
    _lesson->stopWaiting();
}

// The animator and button groups are made in onLoaded and may not exist yet when the scene goes,
// hence the checks; the lesson exists from the constructor on.
void ColorRemote::onDispose()
{
    _lesson->dispose();
    if (_animatorGroup) {
        _animatorGroup->stop(true);
        _animatorGroup->removeAll();
        _animatorGroup = nullptr;
    }
    if (_remoteButtonsGroup) {
        _remoteButtonsGroup->dispose();
    }
    units::unit3::KidoraScene::onDispose();
}

void ColorRemote::update(double seconds)
{
    _lesson->update(seconds);
}

// While the lesson can be skipped, back ends the lesson and stays in the scene; only the next back
// leaves.
void ColorRemote::onBack()
{
    if (_lesson->skippable()) {
        _lesson->skip();
        return;
    }
    units::unit3::KidoraScene::onBack();
}

// ------------------------------------------------------------------------------------------------ the remote

ColorRemote::Tone ColorRemote::tone() const
{
    // No toggle selected means the regular tone. chooseTone clears the other two toggles at each
    // press, so the order of these tests doesn't decide between tones.
    return _light->selected()  ? Tone::Light
           : _dark->selected() ? Tone::Dark
           : _neon->selected() ? Tone::Neon
                               : Tone::Regular;
}

bool ColorRemote::neonOn() const
{
    return _neon->selected();
}

bool ColorRemote::backgroundNeon() const
{
    // The background's visibility is itself the record of the last look sent by Mippo. It can
    // differ from neonOn(), which follows the toggle at once, before any zap.
    return _backgroundNeon->visible();
}

// The index must lie within COLORS, or at() throws. A neon shade of 0 stands for a colour without
// one, and refreshRemote hides that colour's button.
std::uint32_t ColorRemote::shadeOf(int index, Tone tone) const
{
    const Color& c = *COLORS.at(static_cast<std::size_t>(index));
    switch (tone) {
        case Tone::Light:
            return c.light();
        case Tone::Dark:
            return c.dark();
        case Tone::Neon:
            return c.neon();
        case Tone::Regular:
            break;
    }
    return c.regular();
}

Button* ColorRemote::colorButton(int index) const
{
    return _remoteButtonsGroup->getButtonAt(index);
}

NodeGroup* ColorRemote::colorHolder(int index) const
{
    return _holders.at(static_cast<std::size_t>(index)).get();
}

// Works out the chosen colour, the ball and the tints afresh from the buttons' selection, so it
// has to run after every change to a colour button or a tone toggle. `resetTone` clears the
// toggles but not the chosen colour.
void ColorRemote::refreshRemote(bool resetTone)
{
    _color = 0;
    _colorIndex = -1;
    _remoteBall->setVisible(false);
    if (resetTone) {
        for (auto* toggle : {_light.get(), _dark.get(), _neon.get()}) {
            toggle->setSelected(false);
        }
    }
    const Tone now = tone();
    for (int i = 0; i < static_cast<int>(COLORS.size()); ++i) {
        Button& button = *colorButton(i);
        NodeGroup& holder = *colorHolder(i);
        auto mask = found<Button>(holder, ColorRemoteData::TAG_REMOTE_BUTTON_MASK);
        // The ghost button holds the selection; the mask only copies it and carries the tint.
        mask->setSelected(button.selected());
        mask->setColor(shadeOf(i, now));
        const bool shown = !(now == Tone::Neon && COLORS.at(static_cast<std::size_t>(i))->neon() == 0);
        holder.setVisible(shown);
        // A chosen colour that has no neon shade is let go when neon comes on. The test below then
        // finds nothing selected, so `_color` stays 0, `_colorIndex` stays -1 and the ball stays
        // hidden.
        if (!shown && button.selected()) {
            _remoteButtonsGroup->setSelected(nullptr);
            mask->setSelected(false);
        }
        if (button.selected()) {
            _color = mask->color();
            _colorIndex = i;
            _remoteBall->setVisible(true);
            _remoteBallMask->setColor(_color);
            if (auto* glow = dynamic_cast<velbric::filters::GlowFilter*>(_remoteBallMask->filter().get())) {
                glow->setColor(_color);
            }
            _remoteBallNeon->setColor(getNeonGlowColor(_color));
            _remoteBallNeon->setVisible(now == Tone::Neon);
        }
    }
    _remoteBackgroundNeon->setVisible(now == Tone::Neon);
}

// The pressed toggle has already changed when this runs. If it is now on, its line is spoken,
// unless the lesson is showing the tones; if it went off, the tone is regular again and nothing is
// said. The remote is refreshed before the lesson hears of the press, so the lesson finds the new
// shades.
void ColorRemote::chooseTone(Button& toggle)
{
    const std::array<std::pair<Button*, base::Ref<velbric::assets::Audio>>, 3> toggles{
        std::pair{_light.get(), _data->audio_mvo_cr_lightcolors()},
        std::pair{_dark.get(), _data->audio_mvo_cr_darkcolors()},
        std::pair{_neon.get(), _data->audio_mvo_cr_neoncolors()}};
    for (const auto& [button, line] : toggles) {
        if (button == &toggle) {
            if (button->selected() && !_lesson->demonstratingTones()) {
                shared::stopMedia(shared::media::kVoices);
                line->play();
            }
        } else {
            button->setSelected(false);
        }
    }
    refreshRemote();
    _lesson->tonePressed();
}

void ColorRemote::chooseColor()
{
    // Read before refreshRemote, which overwrites it. Pressing the colour that is already chosen
    // gives the same index and so no second line, though the lesson still hears of the press.
    const int before = _colorIndex;
    refreshRemote();
    if (_colorIndex != before && _colorIndex >= 0) {
        const auto i = static_cast<std::size_t>(_colorIndex);
        // The line depends on colour and tone together: index 2 with the dark toggle on speaks
        // entry 2 of AUDIOS_COLOR_DARK, the line for red.
        const int line = tone() == Tone::Light  ? AUDIOS_COLOR_LIGHT.at(i)
                         : tone() == Tone::Dark ? AUDIOS_COLOR_DARK.at(i)
                         : tone() == Tone::Neon ? AUDIOS_COLOR_NEON.at(i)
                                                : AUDIOS_COLOR_REGULAR.at(i);
        shared::stopMedia(shared::media::kVoices);
        base::cast<velbric::assets::Audio>(_data->getAudio(line))->play();
    }
    _lesson->colorPressed();
}

void ColorRemote::bringRemoteOut()
{
    // Each time the remote comes out it starts with no colour and the regular tone. The selection
    // is cleared first, because refreshRemote would otherwise read the old colour back in.
    _remoteButtonsGroup->setSelected(nullptr);
    refreshRemote(true);
    _remote->setPosition(kRemoteOutFromX, kRemoteOutFromY);
    _remote->setScaleX(kRemoteSmall);
    _remote->setScaleY(kRemoteSmall);
    _remote->setVisible(true);
    auto& move = _remote->animator();
    // From (715, 370) to (850, 445) is about 154.4 units; divided by 0.5 seconds this gives a
    // speed of about 309 units a second, so the move lasts as long as the scaling.
    const double distance = std::hypot(kRemoteOutX - kRemoteOutFromX, kRemoteOutY - kRemoteOutFromY);
    move.moveTo(kRemoteOutX, kRemoteOutY, distance / kRemoteMove, velbric::animator::Keyframe::LINEAR)
        .scale(1, kRemoteMove, velbric::animator::Keyframe::LINEAR);
    // The state stays STATE_SHOW_REMOTE, with touches off, until this script runs at the end of
    // the move.
    _animatorGroup->addSyncScript(this, [this] { setState(STATE_IDLE_REMOTE); });
    _animatorGroup->play();
    playEffect(_data->audio_sfx_colorremote_remotein());
}

bool ColorRemote::remoteOut() const
{
    // A remote on its way off is still visible but no longer counts as out. The null test covers
    // calls made before the nodes are found.
    return _remote && _remote->visible() && _state != STATE_HIDE_REMOTE;
}

// ------------------------------------------------------------------------------------------------ Okki

std::uint32_t ColorRemote::okkiColor() const
{
    // The plain mask holds the true tint even while the neon look is shown, since lookNeon tints
    // both looks; the neon layer has the brightened one.
    return _okkiMask ? _okkiMask->color() : 0;
}

bool ColorRemote::okkiNeonLook() const
{
    return _okkiNeon && _okkiNeon->visible();
}

std::vector<velbric::assets::TextureAtlas*> ColorRemote::okkiAtlasesOf(const std::vector<int>& states) const
{
    return units::shared::atlasesOfStates({_okkiGhost.get(), _okkiMask.get(), _okkiNeon.get(), _okkiNeonGhost.get()},
                                          states);
}

// Lists the states that may follow a zap, for reading ahead and for keeping their atlases. Any
// other state gives an empty list. Mippo's case depends on `_color`, which hiding the remote
// leaves as it was.
std::vector<int> ColorRemote::reactionsAfter(int okkiState) const
{
    // What `drawReaction` can give: any of the table but the one remembered.
    const auto others = [](std::span<const int> table, int remembered) {
        std::vector<int> states;
        std::copy_if(table.begin(), table.end(), std::back_inserter(states), [&](int s) { return s != remembered; });
        return states;
    };
    if (okkiState == kOkkiMippoZapped) {
        return _color == Color::RED.regular() ? std::vector<int>{kOkkiHappy}
                                              : others(OKKI_MIPPOCHC_REACTION_STATES, _okkiMippoReactionState);
    }
    if (okkiState == kOkkiDrakkoZapped) {
        // Laughing or angry is only decided when the reaction starts, so both tables count here.
        std::vector<int> states = others(OKKI_DRAKKOCHC_REACTION_STATES_LAUGH, _okkiDrakkoReactionState);
        const std::vector<int> angry = others(OKKI_DRAKKOCHC_REACTION_STATES_ANGRY, _okkiDrakkoReactionState);
        states.insert(states.end(), angry.begin(), angry.end());
        return states;
    }
    return {};
}

// Called as a zap begins, so the time until the ray hits and the zap ends is used to read the
// zap's own atlases and those of each reaction it may lead to.
void ColorRemote::readReactionsAhead(int zap)
{
    std::vector<int> states = reactionsAfter(zap);
    states.push_back(zap);
    for (velbric::assets::TextureAtlas* atlas : okkiAtlasesOf(states)) {
        atlas->prefetch();
    }
}

// Gives the state to the layers of the visible look only. lookNeon must therefore run before this
// when the look changes, as stepState and Drakko's reaction do; the other way round, the new look
// would stay without a state.
void ColorRemote::setOkkiState(int state, int loops)
{
    // Okki's own atlases hold only what he shows and, while he is zapped, what he may react
    // with: the rest go, textures and readings ahead alike.
    // The look not shown plays nothing: a zap cut short as the look changed would play on there,
    // and draw pictures whose atlas goes now.
    const bool plain = _okkiGhost->visible();
    const auto shown = [&](const SequenceNode* layer) {
        return layer == _okkiGhost.get() || layer == _okkiMask.get() ? plain : _okkiNeon->visible();
    };
    const std::array layers{_okkiGhost.get(), _okkiMask.get(), _okkiNeon.get(), _okkiNeonGhost.get()};
    for (SequenceNode* layer : layers) {
        if (!shown(layer)) {
            layer->setState(-1);
        }
    }
    // During a zap the possible reactions are kept too, or the atlases just read ahead would be
    // dropped. Once one reaction is drawn, the list holds that state alone and the rest are
    // unloaded.
    std::vector<int> kept = reactionsAfter(state);
    kept.push_back(state);
    const std::vector<velbric::assets::TextureAtlas*> needed = okkiAtlasesOf(kept);
    for (auto& atlas : _okkiAtlases) {
        if (std::find(needed.begin(), needed.end(), atlas.get()) == needed.end()) {
            atlas->unloadResources();
        }
    }
    for (SequenceNode* layer : layers) {
        if (!shown(layer)) {
            continue;
        }
        // The new state's pictures load before it starts, since it draws its first frame at once; a
        // reaction's pages were read ahead since the zap began, and go to the GPU on the upload worker.
        units::shared::loadStatePictures(*layer, state);
        layer->setState(state, loops);
    }
    if (auto* g = velbric::core::Game::instance()) {
        g->skipNextFrame();  // The load took time that the animations must not jump over.
    }
}

// Swaps the visible pair of layers and tints both looks, hidden or not. It starts no pictures: a
// setOkkiState has to follow.
void ColorRemote::lookNeon(bool neon, std::uint32_t tint)
{
    _okkiGhost->setVisible(!neon);
    _okkiMask->setVisible(!neon);
    _okkiMask->setColor(tint);
    _okkiNeon->setColor(getNeonGlowColor(tint));
    _okkiNeon->setVisible(neon);
    _okkiNeonGhost->setVisible(neon);
}

// Draws a slot and moves on by one if it holds the remembered state, so with distinct entries the
// same reaction doesn't come twice running. With the last one at slot 3, a draw of 3 becomes (3 +
// 1) % 4 = 0, which makes that slot twice as likely as the other two.
int ColorRemote::drawReaction(const std::array<int, 4>& table, int remembered) const
{
    auto at = static_cast<std::size_t>(velbric::math::MathUtil::random(0, static_cast<int>(table.size()) - 1));
    if (remembered >= 0 && table.at(at) == remembered) {
        at = (at + 1) % table.size();
    }
    return table.at(at);
}

void ColorRemote::enableDrakko()
{
    _drakkoTappable = true;
    _drakko->setTouchListener(this);
}

// ------------------------------------------------------------------------------------------------ states

void ColorRemote::startRays(std::vector<base::Ref<AnimationNode>>& rays, std::uint32_t tint)
{
    const bool all = backgroundNeon();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        AnimationNode& ray = *rays[i];
        ray.setColor(tint);
        // The number of rays follows the background as it is now, not the tone about to be sent:
        // the first neon zap on a plain background still shows one ray.
        ray.setVisible(i == 0 || all);
        ray.setAnimationListener(this);
        ray.setAnimationListenerFrame(true);
        ray.seekAndPlay(0);
    }
}

void ColorRemote::stopRays(std::vector<base::Ref<AnimationNode>>& rays, bool hide)
{
    // Without `hide` the rays only stop reporting and play on to their end; with it they also stop
    // and vanish.
    for (auto& ray : rays) {
        ray->setAnimationListener(nullptr);
        ray->setAnimationListenerFrame(false);
        if (hide) {
            ray->stop();
            ray->setVisible(false);
        }
    }
}

// Enters a state. Pending moves, their scripts, effects and voices are cleared before the switch,
// so a case can start its own without losing them and nothing of the old state fires later. `next`
// matters only to STATE_HIDE_REMOTE: the state to enter once the remote is gone, or -1 to stay
// idle.
void ColorRemote::setState(int state, int next)
{
    _state = state;
    _animatorGroup->stop(true);
    _animatorGroup->reset();
    shared::stopMedia(shared::media::kEffects | shared::media::kVoices);
    switch (state) {
        case STATE_IDLE:
        case STATE_IDLE_REMOTE:
            // Both idles give touches back, after showing or hiding the remote took them away.
            setTouchable(true);
            setOkkiState(_okkiIdleState, -1);
            _mippo->setState(kMippoIdle, -1);
            _drakko->setState(kDrakkoIdle, -1);
            _remote->setVisible(state == STATE_IDLE_REMOTE);
            _lesson->backToIdle();
            break;
        case STATE_SHOW_REMOTE:
            setTouchable(false);
            _mippo->setState(kMippoShowRemote);
            break;
        case STATE_HIDE_REMOTE: {
            setTouchable(false);
            const double distance = std::hypot(kRemoteAwayX - _remote->x(), kRemoteAwayY - _remote->y());
            auto& move = _remote->animator();
            // With no distance left the speed would be 0, so only the shrinking runs. From the
            // place where it comes to rest, (850, 445), the way is about 96.2 units, at about 192
            // units a second.
            if (distance > 0) {
                move.moveTo(kRemoteAwayX, kRemoteAwayY, distance / kRemoteMove, velbric::animator::Keyframe::LINEAR);
            }
            move.scale(kRemoteSmall, kRemoteMove, velbric::animator::Keyframe::LINEAR);
            _animatorGroup->addSyncScript(this, [this, next] {
                // The plain idle comes first even when a zap follows: it hides the remote and
                // turns touches on again, which the zap states don't do themselves.
                setState(STATE_IDLE);
                if (next != -1) {
                    setState(next);
                }
            });
            _animatorGroup->play();
            playEffect(_data->audio_sfx_colorremote_remoteout());
            break;
        }
        // Okki keeps his idle for now. onAnimationEvent zaps him when the ray arrives, and the end
        // of that sequence brings stepState, which paints him and starts the reaction.
        case STATE_MIPPO_USE_REMOTE:
            readReactionsAhead(kOkkiMippoZapped);
            _mippo->setState(kMippoUseRemote);
            startRays(_mippoRays, _color);
            _drakko->setState(kDrakkoMippoZap);
            playEffect(_data->audio_sfx_colorremote_mippobutton());
            break;
        case STATE_OKKI_MIPPOCHC_REACTION: {
            _okkiMippoReactionState = drawReaction(OKKI_MIPPOCHC_REACTION_STATES, _okkiMippoReactionState);
            setOkkiState(_okkiMippoReactionState);
            _mippo->setState(kMippoReaction);
            _drakko->setState(kDrakkoMippoReaction);
            // States 5, 6 and 7 each have a sound; any other reaction drawn here, such as the
            // surprise, is silent.
            if (_okkiMippoReactionState == 5) {
                playEffect(_data->audio_sfx_colorremote_pulpoangryjumps());
            } else if (_okkiMippoReactionState == 6) {
                playEffect(_data->audio_sfx_colorremote_pulpoangryscreams());
            } else if (_okkiMippoReactionState == 7) {
                playEffect(_data->audio_sfx_colorremote_pulpohelicopter());
            }
            break;
        }
        // The fixed answer to plain red. The remembered reaction is left alone, so the next draw
        // still avoids the last one drawn.
        case STATE_OKKI_MIPPOCHC_REACTION_HAPPY:
            setOkkiState(kOkkiHappy);
            _mippo->setState(kMippoReaction);
            _drakko->setState(kDrakkoMippoReaction);
            playEffect(_data->audio_sfx_colorremote_pulpoangryjumps());
            break;
        case STATE_DRAKKO_USE_REMOTE:
            readReactionsAhead(kOkkiDrakkoZapped);
            _mippo->setState(kMippoDrakkoZap);
            _drakko->setState(kDrakkoUseRemote);
            startRays(_drakkoRays, backgroundNeon() ? kDrakkoRayNeon : kDrakkoRay);
            playEffect(_data->audio_sfx_colorremote_drakkobutton());
            break;
        case STATE_OKKI_DRAKKOCHC_REACTION: {
            // The look changes before setOkkiState reads which layers are visible. The background
            // is not touched, so after a neon zap Okki turns plain while the background stays
            // neon.
            lookNeon(false, Color::RED.regular());
            // One toss picks both the table and the sound, so that the two agree.
            const bool laugh = velbric::math::MathUtil::randomNumber(0, 1) < 0.5;
            _okkiDrakkoReactionState =
                drawReaction(laugh ? OKKI_DRAKKOCHC_REACTION_STATES_LAUGH : OKKI_DRAKKOCHC_REACTION_STATES_ANGRY,
                             _okkiDrakkoReactionState);
            setOkkiState(_okkiDrakkoReactionState);
            _mippo->setState(kMippoDrakkoReaction);
            _drakko->setState(kDrakkoReaction);
            playEffect(laugh ? _data->audio_sfx_colorremote_alllaugh()
                             : _data->audio_sfx_colorremote_mippodrakkolaugh());
            break;
        }
        default:
            break;
    }
}

// Ends the current state and enters the one after it, whether its sequence has played out or a tap
// cuts it short. The idles and the remote's moves have no case, so a call during them does
// nothing.
void ColorRemote::stepState()
{
    switch (_state) {
        case STATE_MIPPO_USE_REMOTE:
            // A zap cut short may not have reached Okki yet, so its rays can still be running and
            // have to be hidden here.
            stopRays(_mippoRays, true);
            lookNeon(neonOn(), _color);
            _backgroundNeon->setVisible(neonOn());
            // The shade is compared, not the button: red sent in another tone is happy only if
            // that shade equals the regular red.
            setState(_color == Color::RED.regular() ? STATE_OKKI_MIPPOCHC_REACTION_HAPPY
                                                    : STATE_OKKI_MIPPOCHC_REACTION);
            // Told last, when the new look and the reaction are already in place.
            _lesson->okkiChanged();
            break;
        case STATE_OKKI_MIPPOCHC_REACTION:
            _okkiIdleState = _okkiMippoReactionState == kOkkiSurprise ? 0 : 1;
            setState(STATE_IDLE);
            _lesson->mippoReactionEnded();
            break;
        case STATE_OKKI_MIPPOCHC_REACTION_HAPPY:
            _okkiIdleState = 0;
            setState(STATE_IDLE);
            _lesson->mippoReactionEnded();
            break;
        case STATE_DRAKKO_USE_REMOTE:
            stopRays(_drakkoRays, true);
            setState(STATE_OKKI_DRAKKOCHC_REACTION);
            break;
        case STATE_OKKI_DRAKKOCHC_REACTION:
            _okkiIdleState = 0;
            setState(STATE_IDLE);
            _lesson->drakkoReactionEnded();
            break;
        default:
            break;
    }
}

void ColorRemote::nextState(bool interrupt)
{
    // A tap during Mippo's zap takes two steps: this one paints Okki and enters the reaction, and
    // the first turn of the loop ends the reaction in STATE_IDLE. The cut zap thus still leaves
    // its colour.
    stepState();
    // A fast-forward runs to the next idle. The remote's moves have no step of their own: it
    // stops there and lets the move end, which brings the idle.
    while (interrupt && _state != STATE_IDLE && _state != STATE_IDLE_REMOTE && _state != STATE_SHOW_REMOTE &&
           _state != STATE_HIDE_REMOTE) {
        stepState();
    }
}

// ------------------------------------------------------------------------------------------------ events

void ColorRemote::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    if (event.type() != velbric::assets::AnimationEvent::FRAME) {
        return;
    }
    // All the rays report to this listener, so only the first one's animation is let through to
    // time the hit.
    auto isMain = [&](const std::vector<base::Ref<AnimationNode>>& rays) {
        return !rays.empty() && rays.front()->animation() == event.animation();
    };
    // At or past the hit frame, since a slow frame may jump over 7 itself. stopRays takes the
    // listener off, so Okki is zapped once for each zap, and the seek puts all rays back on the
    // same frame.
    if (isMain(_mippoRays) && event.frame() >= kMippoRayHit && _state == STATE_MIPPO_USE_REMOTE) {
        stopRays(_mippoRays, false);
        for (auto& ray : _mippoRays) {
            ray->seekAndPlay(kMippoRayHit);
        }
        setOkkiState(kOkkiMippoZapped);
    } else if (isMain(_drakkoRays) && event.frame() >= kDrakkoRayHit && _state == STATE_DRAKKO_USE_REMOTE) {
        stopRays(_drakkoRays, false);
        for (auto& ray : _drakkoRays) {
            ray->seekAndPlay(kDrakkoRayHit);
        }
        setOkkiState(kOkkiDrakkoZapped);
    }
}

void ColorRemote::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    // An end heard during an idle or a move of the remote is harmless, as stepState has no case
    // for it.
    if ((event.sequence() == _okkiMask->sequence() && _okkiMask->visible()) ||
        (event.sequence() == _okkiNeon->sequence() && _okkiNeon->visible())) {
        // Only the shown look reports: a zap cut short on the other look ends unheard.
        nextState(false);
    } else if (event.sequence() == _mippo->sequence() && _state == STATE_SHOW_REMOTE) {
        bringRemoteOut();
    }
}

void ColorRemote::onTouchEvent(velbric::core::TouchEvent& event)
{
    // The lesson hears of every touch event, including those that the checks below turn away.
    _lesson->touched();
    const velbric::core::Touch* began = event.getTouch(velbric::core::Touch::BEGAN);
    auto* game = velbric::core::Game::instance();
    const double now = game != nullptr ? game->time() : 0;
    // A negative `_touchTime` means no tap was accepted yet. Rejected taps don't move it: of taps
    // at 10.0, 10.3 and 10.6 seconds the second is dropped and the third counts, being 0.6 after
    // the first.
    if (began == nullptr || (_touchTime >= 0 && now - _touchTime < kTouchGap)) {
        return;
    }
    _touchTime = now;
    Node* node = event.node();
    // The lesson has first claim on a tap; only one it doesn't take, and only in free play, drives
    // the scene.
    if (_lesson->takesTap(node)) {
        return;
    }
    if (!_lesson->freePlay()) {
        return;
    }
    // Runs a zap or reaction to its idle first, so the choices below start from an idle and one
    // tap both cuts the show and begins the next.
    nextState(true);
    if (node == _okki.get() || node == _mippo.get() || node == _remoteBall.get()) {
        if (remoteOut()) {
            // With a colour chosen, the tap puts the remote away and then zaps; with none, it only
            // puts the remote away. The first such zap also opens Drakko to taps.
            if (_color != 0) {
                enableDrakko();
                setState(STATE_HIDE_REMOTE, STATE_MIPPO_USE_REMOTE);
            } else {
                setState(STATE_HIDE_REMOTE);
            }
        } else if (node == _mippo.get() && _state == STATE_IDLE) {
            setState(STATE_SHOW_REMOTE);
        }
    } else if (node == _drakko.get() && _drakkoTappable) {
        // Drakko needs no colour, as his zap always ends in red. A remote that is out goes away
        // first.
        if (remoteOut()) {
            setState(STATE_HIDE_REMOTE, STATE_DRAKKO_USE_REMOTE);
        } else if (_state == STATE_IDLE) {
            setState(STATE_DRAKKO_USE_REMOTE);
        }
    }
}

void ColorRemote::onActionEvent(const velbric::ui::ActionEvent& event)
{
    _lesson->touched();
    auto* button = dynamic_cast<Button*>(event.target());
    if (button == nullptr) {
        return;
    }
    const std::string& tag = button->tag();
    if (tag == commonData().tag_common_home()) {
        // Finishes a running zap or reaction before leaving, which hides its rays and stops its
        // sounds.
        nextState(true);
        leaveToMenu();
    } else if (tag == commonData().tag_common_help()) {
        _lesson->help();
    } else if (tag == commonData().tag_common_skip()) {
        _lesson->skip();
    } else if (button == _light.get() || button == _dark.get() || button == _neon.get()) {
        // Tone toggles are told apart by their nodes. The colour buttons share one tag, so
        // chooseColor finds out which was pressed from the group's selection.
        chooseTone(*button);
    } else if (tag == ColorRemoteData::TAG_REMOTE_BUTTON_GHOST) {
        chooseColor();
    }
}

}  // namespace units::unit3::colorremote
