/*
 * Gives the story maker's scenes their timed and spoken behaviour on top of `UnitScene`. Three
 * references carry its state: the lines being spoken, the help countdown and the pending
 * departure. Each is stopped and replaced by a new object when started again, and a null timer
 * reference means that nothing is counting. The timer callbacks capture `this`, so `onDispose`
 * stops whatever is still running before the base class disposes.
 */
#include "units/shared/storymaker/StoryScene.h"

#include <utility>

#include "kidora/KidoraScene.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/core/Scene.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker {

StoryScene::StoryScene(const StoryMakerRow& row, Catalogue data)
    : UnitScene(row.unit, row.common, nullptr, false, velbric::core::Scene::ONREMOVE_DISPOSE),
      _row(row),
      _data(std::move(data))
{
}

StoryScene::~StoryScene() = default;

// Reads through `_data` unchecked: a scene built with a null catalogue must fill it before asking
// for a line.
base::Ref<velbric::assets::Audio> StoryScene::audio(std::string_view id) const
{
    return base::cast<velbric::assets::Audio>(_data->getAudioById(id));
}

void StoryScene::addCornerButtons(Corner corner)
{
    velbric::core::SceneData& kit = commonKit();
    // Used by edition B only: `Corner::Back` adds "back" and then "help" there, but the single
    // layout "back_and_help" in edition A.
    const std::string_view first = corner == Corner::Home ? "home" : "back";
    if (_row.edition == Edition::A) {
        addNode(kit.getLayoutById(corner == Corner::Home ? "home_and_help" : "back_and_help"));
    } else {
        addNode(kit.getReferenceById(first));
        addNode(kit.getReferenceById("help"));
    }
}

void StoryScene::playSequence(std::initializer_list<std::string_view> ids)
{
    playSequence(std::span<const std::string_view>(ids.begin(), ids.size()));
}

void StoryScene::playSequence(std::span<const std::string_view> ids)
{
    // Must come before the assignment below, after which this scene could no longer reach the old
    // sequence to stop it.
    stopSequence();
    std::vector<base::Ref<velbric::assets::Audio>> lines;
    for (std::string_view id : ids) {
        lines.push_back(audio(id));
    }
    _sequence = base::make<velbric::assets::AudioSequence>(std::move(lines), kSilence);
    _sequence->play(this);
}

// Keeps the reference, so `sequence()` still returns the stopped sequence until another replaces
// it or the scene is disposed.
void StoryScene::stopSequence()
{
    if (_sequence) {
        _sequence->stop();
    }
}

void StoryScene::glow(velbric::core::Node& node, double blur)
{
    node.setFilter(velbric::filters::FilterFactory::createGlowFilter(kGlowColor, 1, blur, blur, 1));
}

void StoryScene::prepareGlow(velbric::core::Node& node, double blur)
{
    // Takes the same arguments as `glow`; change both together, or the glow made ahead is not the
    // one shown.
    velbric::filters::FilterFactory::createGlowFilter(kGlowColor, 1, blur, blur, 1)->prepare(node);
}

void StoryScene::unglow(velbric::core::Node& node)
{
    node.setFilter(nullptr);
}

void StoryScene::startHelpTimer()
{
    stopHelpTimer();
    _timeout = base::make<velbric::animator::Animator>();
    _timeout->addScript(kHelpDelay, this, [this] {
        // Cleared before the call, so a `restartHelpTimer` reached from the help click finds no
        // timer and help is not offered again.
        _timeout = nullptr;
        onHelpTimeout();
    });
    _timeout->play();
}

void StoryScene::onHelpTimeout()
{
    if (auto help = byTag<velbric::ui::Button>("common_help")) {
        help->doClick();
    }
}

void StoryScene::restartHelpTimer()
{
    if (_timeout) {
        startHelpTimer();  // a new timer: a reset one would have lost its script
    }
}

void StoryScene::stopHelpTimer()
{
    if (_timeout) {
        _timeout->stop();
        _timeout = nullptr;
    }
}

void StoryScene::leaveSoon(std::function<base::Ref<kidora::KidoraScene>()> next)
{
    _departing = true;
    setTouchable(false);
    // The last call wins: a second one 0.2 s after the first drops the first `next` and leaves 0.5
    // s after the first call.
    if (_leave) {
        _leave->stop();
    }
    _leave = base::make<velbric::animator::Animator>();
    _leave->addScript(kLeaveDelay, this, [this, next = std::move(next)] {
        _leave = nullptr;
        // Any other result keeps the scene departing and untouchable.
        if (open("the next screen", next) == Opened::CannotBeRead) {
            _departing = false;  // Its files cannot be read: the child goes on here.
            setTouchable(true);
        }
    });
    _leave->play();
}

void StoryScene::beforeLeaving()
{
    stopHelpTimer();
}

void StoryScene::onDispose()
{
    stopHelpTimer();
    if (_leave) {
        _leave->stop();
        _leave = nullptr;
    }
    if (_sequence) {
        _sequence->stop();
        _sequence = nullptr;
    }
    UnitScene::onDispose();
}

}  // namespace units::shared::storymaker
