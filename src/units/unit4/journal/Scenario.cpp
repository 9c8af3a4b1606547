/*
 * Plays a scripted demonstration on the page editor's layout and then opens the editor itself. The
 * static `editor` picks the scene by a counter kept for the run, which the constructor sets.
 * `build` lays out the picture, the boxes and the hidden stickers when the scene joins the stage;
 * `onFadedIn` queues the steps on one script and plays it, and both its end and a skip lead to
 * `toEditor`. Queued steps read the members when they run, so these must stay filled until
 * `onDispose` stops the script.
 */
#include "units/unit4/journal/Scenario.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "render/Bitmap.h"
#include "render/Texture.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/Trigger.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit4::journal {

using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::ui::AnimationNode;
using Mode = common::CommonLayout;
namespace media = shared::media;

namespace {

constexpr std::uint32_t kCard = 0xFFFFF4D6;
constexpr int kBirdIdle = 0;
constexpr int kBirdFly = 1;
constexpr int kHeartPoints = 40;
/// The heart on the easel: its centre and size, easel units.
constexpr float kHeartX = 430;
constexpr float kHeartY = 95;
constexpr float kHeartSize = 4;
constexpr double kFadeIn = 0.5;
constexpr double kPause = 0.5;
// Upper limit only. Sticker i starts at dock place i and lands in box i, so this must not exceed
// either table.
constexpr std::size_t kShownStickers = 3;
constexpr float kPictureScale = 1.6F;

shared::game::RunRecord& shownRecord()
{
    return shared::game::RunRecord::of(4, "journal-scenario");
}

/// A point of the heart's outline, `t` from 0 to 1 once round.
Point heartPoint(double t)
{
    // The curve starts in the notch at the top and goes round by the right: t = 0 gives (430, 75),
    // t = 0.25 gives (494, 79) and t = 0.5 the tip at (430, 163). The curve's y grows upwards and
    // the easel's downwards, hence the minus below.
    const double a = 2 * std::numbers::pi * t;
    const double x = 16 * std::pow(std::sin(a), 3);
    const double y = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
    return {kHeartX + static_cast<float>(x) * kHeartSize, kHeartY - static_cast<float>(y) * kHeartSize};
}

}  // namespace

bool Scenario::show()
{
    return shownRecord().counter == 0;
}

base::Ref<kidora::KidoraScene> Scenario::editor(base::Ref<JournalExtendedData> data, Feeling& feeling, bool fromBooth)
{
    // Asked before the scene is made, because the constructor of `Scenario` changes the answer;
    // the next call in the run gets a `Trigger`.
    if (show()) {
        return base::make<Scenario>(std::move(data), feeling, fromBooth);
    }
    return base::make<Trigger>(std::move(data), feeling, fromBooth);
}

Scenario::Scenario() : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE) {}

Scenario::Scenario(base::Ref<JournalExtendedData> data, Feeling& feeling, bool fromBooth)
    : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE),
      _data(std::move(data)),
      _feeling(&feeling),
      _fromBooth(fromBooth)
{
    shownRecord().counter = 1;  // Once a run, however the child leaves it.
    // Made as the screen before leaves: read while the white fade hides the change.
    std::vector<std::string> atlases{"trigger", "pb_scenario", JournalExtendedData::poseAtlas(feeling)};
    // A feeling may have no sticker atlas; then only the other three are held.
    if (auto stickers = _data->stickerAtlas(feeling)) {
        atlases.push_back(std::move(*stickers));
    }
    // Reads `_data`, since the parameter `data` was moved from in the initialiser list.
    _pictures = ScreenPictures(*_data, atlases);
}

void Scenario::onAddedToStage()
{
    build();
    units::unit4::KidoraScene::onAddedToStage();
}

void Scenario::build()
{
    commonKit().loadResources();
    _pictures.load();
    _layout = _data->layout_trigger();
    _layout->setTouchable(false);
    addNode(_layout);
    // Mippo's picture of the feeling on a card in the page's frame, faded in when it is shown.
    auto photo = _layout->byId<NodeGroup>("photo");
    auto card = base::make<velbric::ui::ImageNode>(render::Texture::fromBitmap(
        render::Bitmap(static_cast<int>(TriggerEasel::kWidth), static_cast<int>(TriggerEasel::kHeight), kCard)));
    photo->addNode(card);
    _picture = base::make<AnimationNode>(
        base::cast<velbric::assets::Animation>(_data->getAnimationById("mg1_mq_" + _feeling->tag(), true, true)));
    // Offset from the frame's centre and bottom edge: 40 left of the middle and 30 above the
    // bottom.
    _picture->setPosition(TriggerEasel::kWidth / 2 - 40, TriggerEasel::kHeight - 30);  // his feet
    _picture->setScale(kPictureScale);
    _picture->setAlpha(0);
    photo->addNode(_picture);
    _easel = _layout->byId<TriggerEasel>("easel");
    auto boxes = _layout->byId<NodeGroup>("boxes");
    for (std::size_t i = 0; i < Trigger::kBoxes; ++i) {
        auto box = _data->reference_trigger_box_sticker();
        box->setIndex(static_cast<int>(i));
        box->setPosition(Trigger::kBoxPlaces.at(i).x, Trigger::kBoxPlaces.at(i).y);
        box->setScale(Trigger::kBoxScale);
        boxes->addNode(box);
        box->setAnimation(nullptr);  // On the stage, where the box has its parts.
        box->setEditing(true);
        _boxes.push_back(box);
    }
    // Names count from 1, as in "_01", while the dock table counts from 0. The first missing
    // animation ends the loop, so `_stickers` and `_stickerNames` stay parallel and may hold fewer
    // than three, or none.
    for (std::size_t i = 1; i <= kShownStickers; ++i) {
        const std::string name = "sticker_" + _feeling->tag() + "_0" + std::to_string(i);
        auto animation = base::cast<velbric::assets::Animation>(_data->getAnimationById(name, true, true));
        if (!animation) {
            break;  // A feeling told by its drawing alone.
        }
        auto node = base::make<AnimationNode>(animation);
        node->setPosition(Trigger::kDockX.at(i - 1), Trigger::kDockY);
        node->setScale(Trigger::kDockScale);
        // Stays hidden in the dock until the script reaches its flight.
        node->setVisible(false);
        addNode(node);
        _stickers.push_back(node);
        _stickerNames.push_back(name);
    }
    _bird = _layout->byId<velbric::ui::SequenceNode>("babybird");
    _bird->setState(kBirdIdle, -1);
    // With no stickers there is nothing to bring, so the bird is hidden and `onFadedIn` leaves out
    // the whole sticker part.
    _bird->setVisible(!_stickers.empty());
    for (const char* id : {"camera", "eraser", "checkmark"}) {
        _layout->byId<velbric::ui::Button>(id)->setVisible(false);
    }

    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(Mode::MODE_NONE);
    addNode(_commonLayout);
    _commonLayout->setButtonsListener(this);
    _script = base::make<common::Script>(this, _commonLayout);
    setButtonsListener(this);
}

void Scenario::onFadedIn()
{
    setTouchable(true);
    // The calls below only queue steps; nothing runs before `play` at the end. The `if` and the
    // loop are therefore decided now, while the lambdas run at their turn.
    auto& s = _script->reset();
    s.layout(Mode::MODE_SKIP)
        .audio(_data->audio_vo_fs_mippowantstoshow())
        .fadeIn(_picture, kFadeIn)
        .audio(_data->audio_vo_fs_thisiswhatmippolookslike())
        .wait(kPause);
    if (!_stickers.empty()) {
        s.audio(_data->audio_vo_fs_hechosesomestickers()).call([this] {
            _bird->setState(kBirdFly);
            _data->audio_sfx_babybird_flyesup()->play();
        });
        for (std::size_t i = 0; i < _stickers.size(); ++i) {
            // The flying node and the box show the same animation: on landing the node is hidden
            // and the box takes over, so the sticker appears once. Its own audio follows the
            // landing.
            const auto& node = _stickers.at(i);
            const Point to = Trigger::kBoxPlaces.at(i);
            s.setVisible(node)
                .move(node, static_cast<int>(to.x), static_cast<int>(to.y), kStickerFlight)
                .call([this, i] {
                    _stickers.at(i)->setVisible(false);
                    _boxes.at(i)->setAnimation(base::cast<velbric::assets::Animation>(
                        _data->getAnimationById(_stickerNames.at(i), true, true)));
                })
                .audio(_data->getStickerAudio(_stickerNames.at(i)));
        }
    }
    s.audio(_data->audio_vo_fs_mippoalsomadeadrawing());
    drawHeart(s);
    s.wait(kPause).audio(_data->audio_vo_fs_nowitsyourturn());
    // Finishing and skipping share one way out, so the child reaches the editor either way.
    s.onFinish([this] { toEditor(); }).onSkip([this] { toEditor(); }).play();
}

void Scenario::drawHeart(common::Script& s)
{
    auto pencil = _layout->byId<velbric::ui::Button>("pencil");
    s.call([this, pencil] {
        _easel->setTool(TriggerEasel::Tool::Pencil);
        pencil->setScale(1.15F);
    });
    // Runs to `kHeartPoints` inclusive: 41 points, of which the last falls on the first and closes
    // the outline. Each is followed by 1.6 / 40 = 0.04 seconds, which makes the line grow visibly.
    for (int k = 0; k <= kHeartPoints; ++k) {
        const Point p = heartPoint(static_cast<double>(k) / kHeartPoints);
        // The point is captured by value because the loop has long ended when the step runs.
        s.call([this, p] { _easel->drawTo(p); }).wait(kDrawing / kHeartPoints);
    }
    // Ends the stroke before the tool is put away, and undoes the pencil's enlargement.
    s.call([this, pencil] {
        _easel->endStroke();
        _easel->setTool(TriggerEasel::Tool::None);
        pencil->setScale(1);
    });
}

bool Scenario::playing() const
{
    // False as well before `build` has made the script.
    return _script && _script->playing();
}

void Scenario::toEditor()
{
    // Makes the `Trigger` directly instead of through `editor`; the lambda hands on the same data,
    // feeling and origin this scene was given.
    openOrMenu("editor", [this] { return base::make<Trigger>(_data, *_feeling, _fromBooth); });
}

void Scenario::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::ui::Button* button = event.button();
    // Taps are ignored once the scene is leaving, so a late skip cannot ask for the editor again.
    if (button != nullptr && !leaving() && button->tag() == commonData().tag_common_skip()) {
        _script->skip();
    }
}

void Scenario::onDispose()
{
    // The script goes first, so that no queued step draws or plays with pictures already released.
    // It is null if the scene was never built.
    if (_script) {
        _script->stop(true, false);
    }
    _pictures.release();
    units::unit4::KidoraScene::onDispose();
    shared::stopMedia(media::kAnimations | media::kAnimators | media::kEffects | media::kVoices);
}

}  // namespace units::unit4::journal
