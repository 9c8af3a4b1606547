/*
 * Runs the screen where Mippo's film acts out a feeling and the child's own picture of it is
 * taken. Most of the flow goes through `setState`, which clears the running voices and scripts and
 * then builds a script whose handlers enter the next state. The first visit of a run follows the
 * guided First chain; later visits follow the Later chain, which settles in `State::Free` with
 * timed hints. Touches, buttons, film sections and the ends of Bommi's sequences arrive from
 * outside the scripts and may change the state too. A kept snapshot goes into the feeling's page
 * before the editor opens.
 */
#include "units/unit4/journal/Photobooth.h"

#include <algorithm>
#include <string>
#include <utility>

#include "render/Bitmap.h"
#include "render/Texture.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/Journal.h"
#include "units/unit4/journal/JournalUtil.h"
#include "units/unit4/journal/Scenario.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"
#include "velbric/ui/WebcamNode.h"

namespace units::unit4::journal {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::Button;
using Mode = common::CommonLayout;
namespace media = shared::media;

namespace {

// Centres the scaled picture on `kPreviewX`: a width of 400 at scale 0.5 would put the left edge
// 100 before it.
constexpr float kPreviewLeft = Photobooth::kPreviewX - Photobooth::kShotWidth * Photobooth::kPreviewScale / 2;
constexpr double kNameGap = 0.5;
// Both the flash's last keyframe and the time the scripts wait before they reset it, so the two
// stay in step.
constexpr double kFlashLength = 0.5;
constexpr double kCountdown = 3;
constexpr double kMinNameSpan = 2;  // seconds a name shows at least when Mippo is tapped
constexpr double kFirstKeepWait = 7;
constexpr double kSecondKeepWait = 12;
constexpr double kBommiIntro = 1.8;
constexpr double kShowAgain = 1;  // seconds Mippo's film hides while it settles after the background

shared::game::RunRecord& visitRecord()
{
    return shared::game::RunRecord::of(4, "photobooth");
}

/// A plain white picture of `width` x `height`, for the flashes.
base::Ref<velbric::ui::ImageNode> whiteFlash(int width, int height)
{
    auto node =
        base::make<velbric::ui::ImageNode>(render::Texture::fromBitmap(render::Bitmap(width, height, 0xFFFFFFFF)));
    // Starts transparent, so the flash can sit above its picture from the start without covering
    // it.
    node->setAlpha(0);
    return node;
}

/// White from nothing at 0.2 s and gone again at 0.5 s.
void playFlash(Node& flash, const base::Object* owner)
{
    velbric::core::NodeAnimator& a = flash.animator();
    a.reset();
    a.alpha().addKeyframe(0, 0).addKeyframe(0.2, 1).addKeyframe(kFlashLength, 0);
    a.addFinishScript(owner, [] {});
    a.play();
}

void resetFlash(Node& flash)
{
    // The animation is reset before the alpha is set, so that it cannot go on to overwrite the 0.
    // This makes the call fit for a flash cut off half way by a skip.
    if (flash.hasAnimator()) {
        flash.animator().reset();
    }
    flash.setAlpha(0);
}

/// Whether the stage point `at` lies on Mippo's film, shown or not yet.
bool onFilm(velbric::display::Point at)
{
    // The left and top edges count as inside, the right and bottom ones do not.
    return at.x >= Photobooth::kFilmX && at.y >= Photobooth::kFilmY &&
           at.x < Photobooth::kFilmX + Photobooth::kFilmWidth && at.y < Photobooth::kFilmY + Photobooth::kFilmHeight;
}

}  // namespace

unsigned Photobooth::visits()
{
    // The count goes up in `State::Opening`, after the fade, so until then it leaves out the visit
    // that is just starting.
    return visitRecord().counter;
}

Photobooth::Photobooth() : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE) {}

Photobooth::Photobooth(base::Ref<JournalExtendedData> data, Feeling& feeling, bool fromIndex)
    : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE),
      _data(std::move(data)),
      _feeling(&feeling),
      _fromIndex(fromIndex)
{
    // Only a visit from the index clears the page's decoration; coming back to retake the photo
    // leaves it alone.
    if (fromIndex) {
        feeling.page().clearDecoration();
    }
    // Made as the index leaves: the booth's pictures are read and its opening lines decoded on
    // the workers while the white fade hides the change.
    _pictures = ScreenPictures(*_data, {"photobooth", "pb_scenario", "index"});
    // The first entry makes the same choice as `State::Opening`, so the line decoded ahead is the
    // one that will be played. Change both together.
    for (const auto& line :
         {fromIndex ? _data->audio_vo_fp_firstletstakeapicture() : _data->audio_vo_bommi_retake_photo(),
          _data->audio_vo_fp_howdoyouthinkmippo(), _data->audio_vo_fp_mippoisfeeling(),
          _data->audio_sfx_camerashutter()}) {
        line->decodeAside();
    }
}

void Photobooth::onAddedToStage()
{
    build();
    units::unit4::KidoraScene::onAddedToStage();
}

void Photobooth::build()
{
    commonKit().loadResources();
    _pictures.load();
    _main = base::make<NodeGroup>();
    addNode(_main);
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(Mode::MODE_NONE);
    addNode(_commonLayout);
    _index = _data->indexButton();
    addNode(_index);

    // The live picture, the snapshot over it and the camera's flash, all of one size and place.
    _camera.showPreview(
        *_main, 0,
        {.x = kPreviewLeft, .y = kPreviewY, .width = kShotWidth, .height = kShotHeight, .scale = kPreviewScale});
    _photo = base::make<velbric::ui::TextureNode>();
    _photo->setPosition(kPreviewLeft, kPreviewY);
    _photo->setScale(kPreviewScale);
    _main->addNode(_photo);
    _flash = whiteFlash(kShotWidth, kShotHeight);
    _flash->setPosition(kPreviewLeft, kPreviewY);
    _flash->setScale(kPreviewScale);
    _main->addNode(_flash);

    // Mippo's film of the feeling, with his own flash.
    _video = base::cast<velbric::assets::VideoTexture>(_data->getVideoById(_feeling->tag()));
    _mippoContainer = base::make<NodeGroup>();
    _mippo = base::make<velbric::ui::TextureNode>();
    _mippo->setPosition(kFilmX, kFilmY);
    _mippoContainer->addNode(_mippo);
    _main->addNode(_mippoContainer);
    _video->setListener(this);
    _video->playSection("mq_idle", -1);
    _video->setContainer(_mippo.get());  // Shown once the film has a picture.
    _mippoFlash = whiteFlash(kFilmWidth, kFilmHeight);
    _mippoFlash->setPosition(kFilmX, kFilmY);
    _main->addNode(_mippoFlash);

    _layout = _data->layout_photobooth();
    _main->addNode(_layout);
    _caption = _layout->byId<velbric::ui::Label>("text");
    _caption->setText(_feeling->text1());
    _bommi = _layout->byId<velbric::ui::SequenceNode>("bommi");
    _bommi->setSequenceListener(this);
    _photoframe = _layout->byId<Node>("photoframe");
    // The backdrop and the frame go under the film and the camera's picture, which show through.
    auto backdrop = _layout->byId<Node>("background");
    // Both nodes leave the layout before they join `_main`. Putting the backdrop at 0 and then the
    // frame at 1 pushes the camera's picture, added earlier, above them.
    for (const auto& node : {backdrop, _photoframe}) {
        node->removeFromParent();
    }
    _main->addNodeAt(backdrop, 0);
    _main->addNodeAt(_photoframe, 1);
    _checkmark = _layout->byId<Button>("checkmark");
    _reverse = _layout->byId<Button>("reverse");
    _countdown = _layout->byId<velbric::ui::AnimationNode>("countdown");

    // Three separate scripts, because they can overlap: `_tutorial` carries the current state,
    // `_timeout` measures idle time in `State::Free`, and `_changeText` swaps the caption while a
    // tapped name is spoken.
    _tutorial = base::make<common::Script>(this, _commonLayout);
    _timeout = base::make<common::Script>(this, _commonLayout);
    _changeText = base::make<common::Script>(this);

    // Touch stays off through the fade; the script of `State::Opening` turns it on.
    setSceneTouchable(false);
    setTouchInternalListener(true);
    JournalUtil::nodesVisibility({}, {_index.get(), _photoframe.get(), _camera.preview(), _flash.get(), _photo.get(),
                                      _reverse.get(), _checkmark.get(), _countdown.get()});
    _commonLayout->setButtonsListener(this);
    setButtonsListener(this);
}

void Photobooth::onFadedIn()
{
    // The opening state starts only here, after the fade, with the film looping its idle section
    // again if something stopped it.
    if (!_video->playing()) {
        // The screen before stops every film as it goes, which may be after this one started.
        _video->playSection("mq_idle", -1);
        _video->setContainer(_mippo.get());
    }
    setState(State::Opening);
}

void Photobooth::onDispose()
{
    // The delays go first: the one set in `onActivated` uses `_video`, which is cleared below.
    _delays.cancelAll();
    for (const auto& script : {_tutorial, _timeout, _changeText}) {
        // The scripts are made in `build()`, so they are still null if the scene goes before it
        // reached the stage.
        if (script) {
            script->stop(true, false);
        }
    }
    _camera.cancel();
    if (_video) {
        // The film comes from the journal's data and is not made here, so it must let go of this
        // scene as its listener and of the node it draws into before both go away.
        _video->setListener(nullptr);
        _video->setContainer<velbric::ui::TextureNode>(nullptr);
        _video = nullptr;
    }
    _pictures.release();
    units::unit4::KidoraScene::onDispose();
    shared::stopMedia(media::kAnimations | media::kAnimators | media::kEffects | media::kVoices | media::kVideos);
}

void Photobooth::update(double seconds)
{
    _delays.advance(seconds);
}

// The states.

double Photobooth::actingLength() const
{
    // Adds up the two acting sections of this feeling: 2 s of `_tocycle` and 3 s of `_ciclo` give
    // 5. A film with neither gives 0, which the callers' `std::max` guards allow for.
    double length = 0;
    const std::string prefix = "mq_" + _feeling->tag();
    for (const auto& section : _video->sections()) {
        if (section->name() == prefix + "_tocycle" || section->name() == prefix + "_ciclo") {
            length += section->duration();
        }
    }
    return length;
}

void Photobooth::setState(State state)
{
    // What the last state left running is cleared before the new script is built: voices,
    // tutorial, idle timer and the repeated name. Passing the current state therefore restarts it,
    // which `turnCamera` and a tap on Bommi in `State::LaterShoot` rely on.
    _state = state;
    shared::stopMedia(media::kVoices);
    _tutorial->reset();
    _timeout->stop();
    cancelNameAgain();
    _caption->setText(_feeling->text1());
    auto& s = *_tutorial;
    const std::string key = _feeling->tag();
    const auto youAre = base::cast<velbric::assets::Audio>(_data->getAudioById("vo_you_are_" + key));
    const auto shutter = _data->audio_sfx_camerashutter();
    switch (state) {
        case State::Skipping:
            break;
        case State::Opening: {
            // The test sees the count before it is raised: the first opening of the run finds 0
            // and takes the First chain, the next finds 1 and takes the Later one.
            const bool first = visitRecord().counter++ == 0;
            s.audio(_fromIndex ? _data->audio_vo_fp_firstletstakeapicture() : _data->audio_vo_bommi_retake_photo())
                .call([this] { setSceneTouchable(true); })
                .onFinish([this, first] { setState(first ? State::FirstActs : State::LaterActs); });
            break;
        }
        case State::FirstActs: {
            const double acting = actingLength();
            const auto line = _data->audio_vo_fp_howdoyouthinkmippo();
            // The help button cannot be touched during the guided part; `skipTutorial` turns it on
            // when it points the button out.
            s.layout(Mode::MODE_SKIP_HELP).call([this] { _commonLayout->help()->setTouchable(false); });
            s.call([this, key] { _video->playSection("mq_" + key + "_tocycle"); }).audio(line).wait(0);
            // Places the flash at the end of the acting and then lets a longer line finish. With
            // acting of 4 s and a line of 6 s the waits are 3.5, 2 and 0.5, 6 in all; with a line
            // of 3 s they are 3.5, 0 and 0.5, so the acting sets the length.
            s.wait(std::max(0.0, acting - kFlashLength))
                .call([this, shutter] {
                    playFlash(*_mippoFlash, this);
                    shutter->play();
                })
                .wait(std::max(0.0, line->duration() - acting))
                .wait(kFlashLength)
                .call([this] { resetFlash(*_mippoFlash); })
                .onFinish([this] { setState(State::FirstNames); })
                .onSkip([this, shutter] {
                    resetFlash(*_mippoFlash);
                    shutter->stop();
                });
            break;
        }
        case State::FirstNames:
            s.call([this] { setBommi(kIntro); })
                .audio(_feeling->cvo1())
                .wait(kNameGap)
                .call([this] { _caption->setText(_feeling->text2()); })
                .audio(_feeling->cvo2())
                .onFinish([this] { setState(State::FirstTurn); })
                .onSkip([this] {
                    // A skip can come before Bommi's intro has ended or while the second name is
                    // up, so both are put back to their resting look.
                    setBommi(kFrontIdle, -1);
                    _caption->setText(_feeling->text1());
                });
            break;
        case State::FirstTurn:
            s.call([this] { setBommi(kFrontIdle, -1); })
                .audio(_data->audio_vo_fp_nowitsyourturn())
                .call([this] {
                    JournalUtil::nodesVisibility({_photoframe.get(), _camera.preview(), _flash.get(), _photo.get()});
                })
                .onFinish([this] { setState(State::FirstYouAre); });
            break;
        case State::FirstYouAre:
            s.call([this] { setBommi(kFrontReady); })
                .audio(youAre)
                .onFinish([this] { setState(State::FirstWait); })
                .onSkip([this] { setBommi(kFrontIdle, -1); });
            break;
        case State::FirstWait:
        case State::LaterWait:
            if (state == State::LaterWait) {
                // `State::LaterYouAre` can be skipped before its script has shown these nodes, so
                // they are shown here as well.
                JournalUtil::nodesVisibility({_photoframe.get(), _camera.preview(), _flash.get(), _photo.get()});
            }
            // A tap on Bommi in `State::FirstKeep` leads back here, so the snapshot being replaced
            // and its checkmark have to go.
            if (state == State::FirstWait) {
                _photo->setVisible(false);
                _checkmark->setVisible(false);
                _checkmark->setAlpha(0);
            }
            // Once a snapshot has been taken in this visit, the wait goes on without the button
            // that turns the camera.
            _reverse->setVisible(!_shotThisVisit);
            // The child need not tap: after the call for attention, the wait, the hand and the
            // reminder, the script's finish starts the shot by itself.
            s.call([this] { setBommi(kAttention, -1); })
                .audio(_data->audio_vo_fp_taponbommi())
                .call([this] { bommiReady(); })
                .wait(kWaitForTap)
                .handTarget(_bommi)
                .handVisible()
                .audio(_data->audio_vo_fp_bommiisoverhere())
                .onFinish(
                    [this, state] { setState(state == State::FirstWait ? State::FirstShoot : State::LaterShoot); });
            if (state == State::FirstWait) {
                s.onSkip([this] { bommiIdle(); });
            }
            break;
        case State::FirstShoot:
        case State::LaterShoot:
            prepareShot();
            if (state == State::LaterShoot) {
                JournalUtil::nodesVisibility({}, {_photo.get(), _checkmark.get()});
                _checkmark->setAlpha(0);
            }
            s.audio(_data->audio_sfx_bommi()).call([this] { _countdown->setVisible(true); });
            // The script's own wait of `kCountdown` decides when the flash comes, so it has to
            // match the length of the countdown that `_camera` runs.
            s.async()
                .call([this] { _camera.start(*_countdown, nullptr); })
                .audio(_data->audio_vo_sm_321_countdown())
                .wait(kCountdown);
            // Touch is locked for the length of the flash, so that no tap can change the state
            // between the flash and the snapshot, which the next state takes on entry.
            s.call([this] {
                 setSceneTouchable(false);
                 setBommi(_bommiFront ? kFrontShot : kBackShot);
                 _flash->setVisible(true);
             })
                .async()
                .call([this] { playFlash(*_flash, this); })
                .audio(shutter)
                .wait(kFlashLength);
            s.call([this] {
                 resetFlash(*_flash);
                 setSceneTouchable(true);
             }).onFinish([this, state] {
                setState(state == State::FirstShoot ? State::FirstKeep : State::LaterShown);
            });
            if (state == State::FirstShoot) {
                // The countdown runs in `_camera`, outside the script, so a skip has to cancel it
                // separately.
                s.onSkip([this] {
                    bommiIdle();
                    _camera.cancel();
                });
            }
            break;
        case State::FirstKeep:
            // The picture is taken on entry, before the script plays, so it is there by the time
            // the checkmark can be pressed.
            takeSnapshot();
            s.call([this] {
                JournalUtil::nodesVisibility({_reverse.get(), _checkmark.get()});
                _checkmark->setAlpha(1);
            });
            s.async().audio(_data->audio_vo_fp_ifyoulikethepicture()).blinkAlpha(_checkmark, 3).wait();
            s.wait(kFirstKeepWait);
            s.async().audio(_data->audio_vo_fp_savethepicture()).blinkAlpha(_checkmark, 3).wait();
            // After two prompts, with waits of 7 s and then 12 s, touch is locked and `keep()` is
            // called as if the checkmark had been pressed. The guided visit thus moves on even if
            // the child does nothing.
            s.wait(kSecondKeepWait)
                .call([this] { setSceneTouchable(false); })
                .handInverted(true)
                .handTarget(_checkmark)
                .handVisible()
                .audio(_data->audio_vo_fp_letsusethispicture())
                .call([this] { keep(); });
            break;
        case State::HelpShoot:
            // A touch skips the help, and skip and finish both lead to `State::LaterWait`, so the
            // child ends up at the same place either way.
            s.audio(_data->audio_vo_fp_firstmakeaface())
                .wait(kNameGap)
                .audio(_feeling->cvo1())
                .wait(kNameGap)
                .audio(_feeling->cvo2())
                .onFinish([this] { setState(State::LaterWait); })
                .onSkip([this] { setState(State::LaterWait); })
                .onTouch([this] { _tutorial->skip(); });
            break;
        case State::HelpKeep:
            s.async().audio(_data->audio_vo_fp_ifyoulikethepicture()).blinkAlpha(_checkmark, 3).wait();
            s.onFinish([this] { setState(State::Free); })
                .onSkip([this] {
                    // A skip may land in the middle of a blink, so the checkmark is set fully
                    // visible again before the state changes.
                    JournalUtil::nodesVisibility({_reverse.get(), _checkmark.get()});
                    _checkmark->setAlpha(1);
                    setState(State::Free);
                })
                .onTouch([this] { _tutorial->skip(); });
            break;
        case State::LaterActs: {
            _commonLayout->setMode(Mode::MODE_HELP);
            _index->setVisible(true);
            const double acting = actingLength();
            const auto line = _data->audio_vo_fp_mippoisfeeling();
            // The total of the spoken parts, used below to hold the state until the acting is
            // over: with 8 s spoken and 10 s of acting the script waits 2 s more, and with 12 s
            // spoken it adds nothing.
            const double spoken = line->duration() + shutter->duration() + _feeling->cvo1()->duration() + kNameGap +
                                  _feeling->cvo2()->duration();
            s.call([this, key] { _video->playSection("mq_" + key + "_tocycle"); }).audio(line);
            s.call([this] { playFlash(*_mippoFlash, this); })
                .audio(shutter)
                .audio(_feeling->cvo1())
                .wait(kNameGap)
                .call([this] { _caption->setText(_feeling->text2()); })
                .audio(_feeling->cvo2())
                .wait(std::max(0.0, acting - spoken))
                .wait(kFlashLength)
                .call([this] { resetFlash(*_mippoFlash); })
                .onFinish([this] { setState(State::LaterIntro); })
                .onSkip([this, shutter] {
                    // The flash and its sound were started by the script but go on without it, so
                    // a skip has to end both.
                    resetFlash(*_mippoFlash);
                    shutter->stop();
                    setState(State::LaterIntro);
                })
                .onTouch([this] { _tutorial->skip(); });
            break;
        }
        case State::LaterIntro:
            s.call([this] { setBommi(kIntro); })
                .wait(kBommiIntro)
                .onFinish([this] { setState(State::LaterYouAre); })
                .onSkip([this] {
                    setBommi(kFrontIdle, -1);
                    _caption->setText(_feeling->text1());
                    setState(State::LaterYouAre);
                })
                .onTouch([this] { _tutorial->skip(); });
            break;
        case State::LaterYouAre:
            s.call([this] {
                 JournalUtil::nodesVisibility(
                     {_photoframe.get(), _camera.preview(), _flash.get(), _photo.get(), _reverse.get()});
                 bommiReady();
             })
                .audio(youAre)
                .onFinish([this] { setState(State::LaterWait); })
                .onSkip([this] { setState(State::LaterWait); })
                .onTouch([this] { _tutorial->skip(); });
            break;
        case State::LaterShown:
            takeSnapshot();
            s.call([this] {
                JournalUtil::nodesVisibility({_reverse.get(), _checkmark.get()});
                _checkmark->setAlpha(1);
            });
            s.async().audio(_data->audio_vo_fp_ifyoulikethepicture()).blinkAlpha(_checkmark, 3).wait();
            // Unlike `State::FirstKeep`, nothing is kept without a press: after one prompt the
            // snapshot and the checkmark simply stay up in `State::Free`.
            s.onFinish([this] { setState(State::Free); });
            break;
        case State::Free:
            JournalUtil::nodesVisibility(
                {_photoframe.get(), _camera.preview(), _flash.get(), _photo.get(), _reverse.get()});
            bommiIdle();
            // The idle timer takes the place of the tutorial here. The early return leaves
            // `_tutorial` empty, as the reset above made it, instead of playing it.
            _timeout->reset().wait(_idleWait).onFinish([this] { onTimeout(); });
            _timeout->play(false, false);
            return;
        case State::HintShoot:
        case State::HintKeep:
            if (state == State::HintShoot) {
                s.call([this] { setBommi(kAttention, -1); }).audio(_data->audio_vo_fp_taponbommi()).call([this] {
                    bommiIdle();
                });
            } else {
                s.async().audio(_data->audio_vo_fp_ifyoulikethepicture()).blinkAlpha(_checkmark, 3).wait();
            }
            s.wait(kWaitForTap);
            s.async().audio(_data->audio_vo_fp_taponthisbuttontogoback()).blink(_index, 3).wait();
            s.onFinish([this] {
                 // Only a hint heard to its end changes the idle wait; a hint that is skipped
                 // leaves it as it was.
                 _idleWait = kLaterIdle;
                 setState(State::Free);
             })
                .onSkip([this, state] {
                    _index->setVisible(true);
                    if (state == State::HintKeep) {
                        JournalUtil::nodesVisibility({_reverse.get(), _checkmark.get()});
                        _checkmark->setAlpha(1);
                    }
                    setState(State::Free);
                })
                .onTouch([this] { _tutorial->skip(); });
            break;
    }
    s.play();
}

void Photobooth::onTimeout()
{
    // `State::Free` shows the turn button but leaves the checkmark as it finds it, so a visible
    // checkmark means that a snapshot is waiting and decides which hint fits.
    if (_state != State::Free || !_photoframe->visible()) {
        return;
    }
    if (_checkmark->visible()) {
        setState(State::HintKeep);
    } else if (_reverse->visible()) {
        setState(State::HintShoot);
    }
}

void Photobooth::prepareShot()
{
    // Bommi is left alone if already in the ready pose for this side, so the pose is not set a
    // second time.
    if (!bommiIn(_bommiFront ? kFrontReady : kBackReady)) {
        bommiReady();
    }
    // Ends a countdown still under way from an earlier shot before the script starts a new one.
    _camera.cancel();
    _reverse->setVisible(false);
}

void Photobooth::takeSnapshot()
{
    // `keep()` hands over this same picture, so each new shot replaces the one before it.
    _snapshot = _camera.still();
    _shotThisVisit = true;
    _photo->setTexture(JournalUtil::photoTexture(*_snapshot));  // The node releases the picture it showed before.
    _photo->setVisible(true);
}

void Photobooth::keep()
{
    // Reached from the checkmark and from the script of `State::FirstKeep`; the check stops a
    // second call from opening the editor again while the scene is already leaving.
    if (leaving() || !_snapshot) {
        return;
    }
    _tutorial->reset();
    shared::stopMedia(media::kVoices);
    cancelNameAgain();
    _feeling->page().setPhoto(_snapshot);
    open("editor", [this] { return Scenario::editor(_data, *_feeling, true); });
}

// Mippo and his name.

void Photobooth::touchMippo()
{
    // A tap on Mippo also breaks off a shot in progress, so the countdown is stopped and hidden
    // before the state changes.
    _camera.cancel();
    _countdown->setVisible(false);
    // Must come before `sayNameAgain()`, because `setState` stops the voices and cancels the
    // script that speaks the name.
    setState(State::Free);
    if (!_feeling->cvo1()->playing() && !_feeling->cvo2()->playing()) {
        sayNameAgain();
    }
    // `onActivated` leaves the film paused; starting this section sets it going again, and
    // `onVideoEvent` follows it with the acting.
    if (_video->paused()) {
        _video->playSection("mq_" + _feeling->tag() + "_toidle");
    }
}

void Photobooth::sayNameAgain()
{
    // Each caption stays up for its recording and a short gap, but for at least 2 s: a recording
    // of 1.2 s would give 1.7 and is raised to 2, while one of 2.4 s gives 2.9.
    const double first = std::max(kMinNameSpan, _feeling->cvo1()->duration() + kNameGap);
    const double second = std::max(kMinNameSpan, _feeling->cvo2()->duration() + kNameGap);
    _changeText->reset()
        .call([this] { _feeling->cvo1()->play(); })
        .wait(first)
        .call([this] {
            _feeling->cvo2()->play();
            _caption->setText(_feeling->text2());
        })
        .wait(second)
        .call([this] { _caption->setText(_feeling->text1()); })
        .play(true, false);
}

void Photobooth::cancelNameAgain()
{
    _changeText->stop(true, false);
}

// Bommi.

void Photobooth::setBommi(std::int32_t state, std::int32_t loops)
{
    _bommi->setState(state, loops);
}

void Photobooth::bommiIdle()
{
    setBommi(_bommiFront ? kFrontIdle : kBackIdle, -1);
}

void Photobooth::bommiReady()
{
    setBommi(_bommiFront ? kFrontReady : kBackReady);
}

bool Photobooth::bommiIn(std::int32_t state) const
{
    return _bommi->stateIndex() == state;
}

void Photobooth::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    // Decides what follows each finished sequence. The ready poses are not listed, so they are
    // left as they are until a state changes them.
    switch (_bommi->stateIndex()) {
        case kIntro:
            setBommi(kFrontIdle, -1);
            break;
        case kFrontShot:
        case kBackShot:
        case kAttention:
            bommiIdle();
            break;
        case kTurnBack:
        case kTurnFront:
            // The side flips only when the turn has finished, and before `bommiIdle()`, which
            // picks its pose by it: after `kTurnBack` the flag goes from true to false and the
            // back pose is shown. The camera is swapped at the same point, so that it matches the
            // side Bommi shows.
            _bommiFront = !_bommiFront;
            bommiIdle();
            _camera.swap();
            shared::skipNextFrame();
            break;
        default:
            break;
    }
}

void Photobooth::turnCamera()
{
    _tutorial->reset();
    shared::stopMedia(media::kVoices);
    cancelNameAgain();
    // Turning the camera drops the snapshot on offer, so its checkmark goes with it.
    if (_state == State::FirstKeep || _state == State::LaterShown) {
        _checkmark->setVisible(false);
        _checkmark->setAlpha(0);
    }
    setSceneTouchable(false);
    _photo->setVisible(false);
    // The flag still holds the old side here, since it flips when the turn ends; facing front
    // therefore means a turn to the back.
    const auto line = _bommiFront ? _data->audio_vo_fp_pictureofsomeoneelse() : _data->audio_vo_fp_pictureofyou();
    line->play();
    setBommi(_bommiFront ? kTurnBack : kTurnFront);
    // An earlier delay must not turn touch on again while this line is still being spoken.
    _delays.cancel(_turnDone);
    _turnDone = _delays.after(line->duration(), [this] {
        setSceneTouchable(true);
        // The reset above emptied the waiting script, so entering the same state again rebuilds it
        // along with its reminders and its automatic shot.
        if (_state == State::FirstWait || _state == State::LaterWait) {
            setState(_state);
        }
    });
}

// The film.

void Photobooth::onVideoEvent(const velbric::assets::VideoEvent& event)
{
    if (event.type() != velbric::assets::VideoEvent::SECTION_END || !event.section()) {
        return;
    }
    // Chains the way back to idle into the acting, so a caller has to start only the `_toidle`
    // section to get both.
    if (event.section()->name() == "mq_" + _feeling->tag() + "_toidle") {
        _video->playSection("mq_" + _feeling->tag() + "_tocycle");
    }
    shared::skipNextFrame();
}

void Photobooth::onActivated()
{
    if (!_video) {
        return;
    }
    // The film is hidden while it settles, then shown and paused after `kShowAgain`. A delay left
    // from an earlier return is cancelled first, so it cannot show the film too soon.
    _mippoContainer->setVisible(false);
    _video->playSection("mq_" + _feeling->tag() + "_toidle");
    _delays.cancel(_backInFront);
    _backInFront = _delays.after(kShowAgain, [this] {
        _mippoContainer->setVisible(true);
        _video->pause(true);
    });
}

// The child.

void Photobooth::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan()) {
        return;
    }
    // The script gets the touch first. Its touch handler may skip and so change the state, which
    // is why `_state` is read into `s` only afterwards.
    _tutorial->touch(event);
    if (_state == State::Free) {
        _timeout->restart(false, false);
    }
    const State s = _state;
    const velbric::display::Point at{touch.globalX(), touch.globalY()};
    // Mippo is tried before Bommi, so a point on both counts as his. In the guided states the tap
    // falls through to Bommi instead.
    if (onFilm(at)) {
        switch (s) {
            case State::LaterIntro:
            case State::LaterYouAre:
            case State::LaterWait:
            case State::LaterShoot:
            case State::LaterShown:
            case State::Free:
            case State::HintShoot:
            case State::HintKeep:
                touchMippo();
                return;
            default:
                break;
        }
    }
    if (_bommi->getBounds(this).contains(at)) {
        // In the guided chain a tap moves one step at a time, and from `State::FirstKeep` it goes
        // back to the wait and not straight to a new shot. The later states go to the shot at
        // once.
        switch (s) {
            case State::FirstWait:
                setState(State::FirstShoot);
                break;
            case State::FirstKeep:
                setState(State::FirstWait);
                break;
            case State::LaterYouAre:
            case State::LaterWait:
            case State::LaterShown:
            case State::Free:
            case State::HintShoot:
            case State::HintKeep:
                setState(State::LaterShoot);
                break;
            case State::LaterShoot:
                // Taps during the countdown are ignored; otherwise each one would start it over.
                if (!_camera.running()) {
                    setState(State::LaterShoot);
                }
                break;
            default:
                break;
        }
    }
}

void Photobooth::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    if (button == nullptr || leaving()) {
        return;
    }
    if (button == _index.get()) {
        open("index", [this] { return base::make<Journal>(_data); });
    } else if (button == _reverse.get()) {
        turnCamera();
    } else if (button == _checkmark.get()) {
        keep();
    } else if (button->tag() == commonData().tag_common_help()) {
        // The buttons on view choose the help: a checkmark means a snapshot to keep, the turn
        // button alone means a shot to take. During a shot both are hidden and the press does
        // nothing.
        if (_photoframe->visible() && _state != State::HelpShoot && _state != State::HelpKeep) {
            if (_checkmark->visible()) {
                setState(State::HelpKeep);
            } else if (_reverse->visible()) {
                setState(State::HelpShoot);
            }
        }
    } else if (button->tag() == commonData().tag_common_skip()) {
        skipTutorial();
    }
}

void Photobooth::skipTutorial()
{
    // Remembered because `_state` is overwritten next, and the choice at the end depends on where
    // the skip happened.
    const State was = _state;
    // While this state holds, taps on Mippo and Bommi match no case in `onTouchEvent`. Skipping
    // the script lets its own handler tidy up, such as ending a flash or cancelling the camera,
    // and the reset then empties it for the lines about the help button.
    _state = State::Skipping;
    _tutorial->skip();
    _tutorial->reset();
    _tutorial
        ->call([this] {
            _commonLayout->help()->setTouchable(true);
            setSceneTouchable(false);
        })
        .handInverted(true)
        .handHelp()
        .handVisible()
        .audio(_data->audio_vo_if_you_need_help())
        .handInvisible()
        .handInverted(false)
        .call([this] { setSceneTouchable(true); })
        .onFinish([this, was] {
            _commonLayout->setMode(Mode::MODE_HELP);
            _index->setVisible(true);
            // With the checkmark hidden, the idle hint in `State::Free` will be the one about
            // taking a picture.
            _checkmark->setVisible(false);
            _checkmark->setAlpha(0);
            // Resumes just after the skipped part: leaving the acting still brings Bommi's intro,
            // leaving the names goes on to the line after it, and a skip from any other state ends
            // in free play.
            setState(was == State::FirstActs    ? State::LaterIntro
                     : was == State::FirstNames ? State::LaterYouAre
                                                : State::Free);
        })
        .play();
}

void Photobooth::setSceneTouchable(bool touchable)
{
    setTouchable(touchable);
}

}  // namespace units::unit4::journal
