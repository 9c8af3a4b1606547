#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/BoardData.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/common/Script.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace units::shared::boardgame {

class BoardGame;
struct BoardRow;

/// What the certificates at the end of the board games share: the scene over the board scene's
/// bindings (its certificate atlases loaded while it shows, and its certificate music), the
/// layout `certificate` with its arrow, which ends the game and takes the child back to the board
/// scene's set-up, and the closing lines: congratulations, then the arrow blinks while Mippo asks
/// for a tap on it. A unit's certificate fills the layout, says its own lines first and handles its
/// own buttons and touches. Made by the unit's row after the podium.
class CertificateScene : public UnitScene, public velbric::ui::ActionListener {
public:
    static constexpr double kPause = 0.5;
    static constexpr int kBlinks = 3;

    /// `ranking` holds one to three players, most trophies first.
    CertificateScene(base::Ref<BoardGame> root, std::vector<Player> ranking);

    [[nodiscard]] velbric::ui::Button& arrow() const { return *_arrow; }

    void onActionEvent(const velbric::ui::ActionEvent& event) final;

protected:
    /// An empty certificate of the unit of `row`, with no board scene behind it: the form that a
    /// copy of the node starts from.
    explicit CertificateScene(const BoardRow& row);

    /// Fills the certificate layout, the first time the scene goes on stage, before the layout
    /// goes on the scene.
    virtual void build(velbric::core::NodeGroup& layout) = 0;
    /// A button of the layout other than the arrow, pressed while the game has not ended.
    virtual void pressed(velbric::ui::Button& /*button*/) {}
    /// Lets go of the unit's own nodes as the scene is disposed.
    virtual void release() {}

    [[nodiscard]] BoardGame& root() const { return *_root; }
    [[nodiscard]] BoardData assets() const;
    [[nodiscard]] const std::vector<Player>& ranking() const { return _ranking; }
    [[nodiscard]] bool onePlayer() const { return _ranking.size() == 1; }
    /// Whether the arrow has been pressed.
    [[nodiscard]] bool done() const { return _done; }

    /// A fresh script that replaces the scene's last one, and that one, if any.
    common::Script& newScript();
    [[nodiscard]] common::Script* script() const { return _script.get(); }
    /// Blinks `node` while `line` plays, and waits for the line.
    static common::Script& blinkSaying(common::Script& script, const base::Ref<velbric::core::Node>& node,
                                       const base::Ref<velbric::assets::Audio>& line);
    /// Congratulations to one player or to all.
    [[nodiscard]] base::Ref<velbric::assets::Audio> congratulations() const;
    /// The arrow blinks while Mippo asks for a tap on it, after a pause.
    common::Script& askForTheArrow(common::Script& script) const;

    void onAddedToStage() override;
    void onRemovedFromStage() override;
    void onDispose() override;

private:
    base::Ref<BoardGame> _root;
    std::vector<Player> _ranking;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::ui::Button> _arrow;
    base::Ref<common::Script> _script;
    bool _built = false;
    bool _done = false;
};

}  // namespace units::shared::boardgame
