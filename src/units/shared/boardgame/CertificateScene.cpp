/*
 * Runs the closing screen of a board game on bindings borrowed from the board scene. Going on
 * stage loads the atlases, lets the derived class fill the layout and starts the music; the arrow
 * then ends it all and leads back to the board scene. Because those bindings belong to a scene
 * that lives on, the music and the atlases are let go explicitly.
 */
#include "units/shared/boardgame/CertificateScene.h"

#include "base/Error.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/boardgame/BoardGame.h"
#include "units/shared/boardgame/BoardRow.h"
#include "velbric/ui/ActionEvent.h"

namespace units::shared::boardgame {

// The base is initialised before the members, so `root` can still be read for its row here and is
// moved from only afterwards.
CertificateScene::CertificateScene(base::Ref<BoardGame> root, std::vector<Player> ranking)
    : UnitScene(root->row().unit, root->row().common, nullptr, false, ONREMOVE_STOP_DISPOSE),
      _root(std::move(root)),
      _ranking(std::move(ranking))
{
    if (_ranking.empty()) {
        throw base::RangeError("CertificateScene()", "No players");
    }
}

CertificateScene::CertificateScene(const BoardRow& row)
    : UnitScene(row.unit, row.common, nullptr, false, ONREMOVE_STOP_DISPOSE)
{
}

BoardData CertificateScene::assets() const
{
    return _root->assets();
}

void CertificateScene::onAddedToStage()
{
    if (!_built) {
        _built = true;
        const auto d = assets();
        for (const auto atlas : _root->row().certificateAtlases) {
            // The table has a fixed size, so a unit with fewer atlases leaves empty names, which
            // are skipped here and again when unloading.
            if (!atlas.empty()) {
                d.atlas(atlas)->loadResources();
            }
        }
        _layout = d.layout("certificate");
        _arrow = requiredChild<velbric::ui::Button>(*_layout, "arrow", "CertificateScene()");
        _arrow->setActionListener(this);
        // Runs after the arrow is found and wired, so `build` may already use `arrow()`, and
        // before the layout is on the scene.
        build(*_layout);
        addNode(_layout);
        auto music = d.audio(_root->row().certificateMusic);
        music->setVolume(BoardGame::kMusicVolume);
        music->play(-1, false);
    }
    UnitScene::onAddedToStage();
}

common::Script& CertificateScene::newScript()
{
    // `_script` holds the new script, so the returned reference should not be kept past the next
    // call or the disposal.
    _script = base::make<common::Script>(this);
    return *_script;
}

common::Script& CertificateScene::blinkSaying(common::Script& script, const base::Ref<velbric::core::Node>& node,
                                              const base::Ref<velbric::assets::Audio>& line)
{
    return script.async().blinkAlpha(node, kBlinks).audio(line).wait();
}

base::Ref<velbric::assets::Audio> CertificateScene::congratulations() const
{
    return assets().audio(onePlayer() ? "vo_gm67_congratulations" : "vo_gm68_congratulations");
}

common::Script& CertificateScene::askForTheArrow(common::Script& script) const
{
    return blinkSaying(
        script.wait(kPause), _arrow,
        assets().audio(onePlayer() ? "vo_gm67_tapthisbuttonalldone" : "vo_gm68_tapthisbuttoneveryonealldone"));
}

void CertificateScene::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (_done) {
        return;
    }
    velbric::ui::Button* button = event.button();
    if (button != _arrow.get()) {
        if (button != nullptr) {
            pressed(*button);
        }
        return;
    }
    // Set before anything else, so that a second tap cannot leave twice and the unit's other
    // buttons go quiet as well.
    _done = true;
    if (_script) {
        _script->stop(true);
    }
    assets().audio(_root->row().certificateMusic)->stop();
    leaveFor(_root);
}

void CertificateScene::onRemovedFromStage()
{
    UnitScene::onRemovedFromStage();
    if (_layout) {
        _layout->removeNodes(true);
        _layout = nullptr;
    }
    // A certificate made from a row alone has no board scene, and so no atlases to unload.
    if (_root) {
        const auto d = assets();
        for (const auto atlas : _root->row().certificateAtlases) {
            if (!atlas.empty()) {
                d.atlas(atlas)->unloadResources();
            }
        }
    }
}

void CertificateScene::onDispose()
{
    if (_script) {
        _script->reset();
        _script = nullptr;
    }
    // Comes after the script is reset and before `_root` is cleared, so the unit's clean-up can
    // still reach the board scene.
    release();
    _arrow = nullptr;
    _layout = nullptr;
    _root = nullptr;
    UnitScene::onDispose();
}

}  // namespace units::shared::boardgame
