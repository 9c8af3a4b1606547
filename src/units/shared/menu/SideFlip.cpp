/*
 * Turns the menu between its two sides with three animators: one for each side and the menu's own,
 * which holds touch off meanwhile. `setSides` must run before `out` or `back`, since both use the
 * two nodes unchecked. `_side` changes to a turning state at once and to a resting state only in a
 * finish script.
 */
#include "units/shared/menu/SideFlip.h"

#include "units/shared/UnitScene.h"
#include "units/shared/menu/Menu.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::menu {

using velbric::animator::Keyframe;
using velbric::assets::AudioType;

SideFlip::SideFlip(Menu& menu, std::function<void()> replayIntro) : _menu(menu), _replayIntro(std::move(replayIntro)) {}

void SideFlip::setSides(base::Ref<velbric::core::Node> main, base::Ref<velbric::core::NodeGroup> options)
{
    _main = std::move(main);
    _options = std::move(options);
}

void SideFlip::out()
{
    _side = Side::TurningOut;
    auto& main = _main->animator();
    main.reset();
    // The two sides stay half a turn apart: when this one is at -90, the options are at 90.
    main.rotation().addKeyframe(0, 0).addKeyframe(Menu::FLIP_TIME, -180);
    main.play();
    _menu.returnButton()->setVisible(false);
    auto& options = _options->animator();
    options.reset();
    options.rotation().addKeyframe(0, 180).addKeyframe(Menu::FLIP_TIME, 0);
    options.play();
    auto& scene = _menu.animator();
    scene.reset();
    // Constant keys make this a switch, not a blend: touch is off from 0 and comes on at
    // `FLIP_TIME`.
    scene.touchable().addKeyframe(0, false, Keyframe::CONSTANT).addKeyframe(Menu::FLIP_TIME, true, Keyframe::CONSTANT);
    scene.addFinishScript(&_menu, [this] { _side = Side::Grownups; });
    scene.play();
    if (_menu.row().flipSilences == FlipSilences::Always) {
        shared::stopMedia(shared::media::kVoices);
    }
    _menu.stopWordMachineFlash();
    const MenuContent& content = _menu.content();
    // The section belongs to the intro film, so it is started only if that film is the one now
    // showing.
    if (_menu.video() == content.intro.get()) {
        shared::stopMedia(shared::media::kVoices);
        _menu.playSection(Menu::LOOP_OPCIONES, *content.intro, -1);
    }
    if (content.grownupsLine) {
        content.grownupsLine->play();
    }
}

void SideFlip::back()
{
    _side = Side::TurningBack;
    auto& main = _main->animator();
    main.reset();
    // The main side waits 0.2 s at -180 before it turns, so with a 2 s turn it arrives at 2.2 s,
    // while the options and the touch key finish at 2 s. For that reason `Side::Main` is set by
    // this animator's finish script and not by the scene's.
    main.rotation()
        .addKeyframe(0, -180)
        .addKeyframe(0.2, -180, Keyframe::CONSTANT)
        .addKeyframe(0.2 + Menu::FLIP_TIME, 0, Keyframe::SMOOTH);
    main.addFinishScript(&_menu, [this] {
        _menu.returnButton()->setVisible(true);
        _side = Side::Main;
    });
    main.play();
    auto& options = _options->animator();
    options.reset();
    options.rotation().addKeyframe(0, 0).addKeyframe(Menu::FLIP_TIME, 180);
    options.play();
    auto& scene = _menu.animator();
    scene.reset();
    scene.touchable().addKeyframe(0, false, Keyframe::CONSTANT).addKeyframe(Menu::FLIP_TIME, true, Keyframe::CONSTANT);
    // With the intro due, the replay takes the place of the finish script below, so neither the
    // flash nor the pointing loop is started from here. The scene's animator plays in both cases,
    // as it also gives touch back.
    if (_menu.intro()) {
        _replayIntro();
    } else {
        scene.addFinishScript(&_menu, [this] {
            _menu.playWordMachineFlash();
            const MenuContent& content = _menu.content();
            if (auto* video = _menu.video(); video != nullptr && video == content.intro.get()) {
                auto section = video->section();
                // A running `ANIMACION` section is left to play on; any other section, or none,
                // gives way to the loop.
                if (!section || section->name() != Menu::ANIMACION) {
                    _menu.playSection(Menu::LOOP_INDICAR, *content.intro, -1);
                }
            }
            if (_menu.game() != nullptr) {
                _menu.game()->skipNextFrame();
            }
        });
    }
    scene.play();
}

}  // namespace units::shared::menu
