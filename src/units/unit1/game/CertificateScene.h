#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardGame.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/boardgame/CertificateScene.h"
#include "units/shared/storymaker/Drawing.h"
#include "units/unit1/game/common/GameData.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/Button.h"

namespace units::unit1::game {

/// The winner's diploma at the end of a board game: the winning martian in its colour (the tied
/// winners side by side), the trophies won in the diploma's nine places (one in each, and from
/// the tenth on two in a place, so that all twelve a game can give are there), and a white space
/// where the winner draws a name with a finger. The pencil draws, the eraser rubs out, the
/// picture button keeps the diploma in the photo library, and the arrow ends the game: the board
/// scene opens its set-up again. It works on the board scene's bindings.
class CertificateScene : public shared::boardgame::CertificateScene {
    VELBRIC_NODE(CertificateScene, "units.unit1.game::CertificateScene")
public:
    static constexpr int kPlaces = 9;
    static constexpr float kDiplomaWidth = 820;
    static constexpr float kDiplomaHeight = 600;

    CertificateScene();
    /// `ranking` holds one to three players, most trophies first.
    CertificateScene(base::Ref<shared::boardgame::BoardGame> root, std::vector<shared::boardgame::Player> ranking);

    /// How many trophies each of the nine places holds for `trophies` won (0, 1 or 2 each).
    [[nodiscard]] static std::array<int, kPlaces> places(int trophies);

    /// The winners shown on the diploma, and the drawing on it.
    [[nodiscard]] int winners() const { return _winners; }
    [[nodiscard]] const shared::storymaker::Drawing* drawing() const { return _drawing.get(); }
    [[nodiscard]] bool erasing() const { return _erasing; }
    [[nodiscard]] int saved() const { return _saved; }
    /// The space that takes the finger, in the scene's units.
    [[nodiscard]] velbric::display::Rectangle drawArea() const;

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build(velbric::core::NodeGroup& layout) override;
    void pressed(velbric::ui::Button& button) override;
    void release() override;
    void onFadedIn() override;

private:
    void save();
    void setErasing(bool erasing);

    [[nodiscard]] common::GameData& gameData() const;

    int _winners = 1;
    base::Ref<velbric::core::NodeGroup> _diploma;
    base::Ref<velbric::core::Node> _area;
    base::Ref<shared::storymaker::Drawing> _drawing;
    base::Ref<velbric::ui::Button> _pencil;
    base::Ref<velbric::ui::Button> _erase;
    base::Ref<velbric::ui::Button> _save;
    std::optional<velbric::display::Point> _last;
    bool _erasing = false;
    int _saved = 0;
};

}  // namespace units::unit1::game
