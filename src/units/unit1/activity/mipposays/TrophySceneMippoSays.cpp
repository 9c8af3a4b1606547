#include "units/unit1/activity/mipposays/TrophySceneMippoSays.h"

#include <algorithm>
#include <array>

#include "units/shared/boardgame/BoardData.h"
#include "units/unit1/activity/Activity.h"
#include "units/unit1/game/BoardRow.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AbstractImageNode.h"

namespace units::unit1::activity::mipposays {

namespace {

constexpr double kFirstTrophy = 0.9;
constexpr double kNextTrophy = 0.8;
constexpr double kPopGrow = 0.25;
constexpr double kLineAt = 0.5;
constexpr double kRest = 1.5;
constexpr double kMusicVolume = 0.5;

base::Ref<velbric::core::Node> child(velbric::core::NodeGroup& group, std::string_view id)
{
    auto node = group.getNodeById(id);
    if (!node) {
        throw base::NullReference("TrophySceneMippoSays()", "Trophy screen without node", id);
    }
    return node;
}

}  // namespace

// The board game's bindings hold the trophy screen that its challenges show; this screen shows
// it from them, and leaves them with it.
TrophySceneMippoSays::TrophySceneMippoSays(int trophies)
    : units::unit1::KidoraScene(game::kBoardRow.makeData()), _trophies(std::clamp(trophies, 0, 2))
{
    _board = base::Ref<velbric::core::SceneData>(sceneData());
    setLeavingStops(shared::media::kAll);
}

void TrophySceneMippoSays::onAddedToStage()
{
    _board->loadResources(false, false, false, true);
    const shared::boardgame::BoardData d(*_board);
    d.atlas("screen_trophy")->loadResources();
    auto screen = d.layout("trophy");
    if (auto alien = base::cast<velbric::core::NodeGroup>(child(*screen, "alien"))) {
        if (auto mask = base::cast<velbric::ui::AbstractImageNode>(alien->getNodeById("mask"))) {
            mask->setColor(kColor);
        }
    }
    child(*screen, "cheer")->setVisible(_trophies > 0);
    child(*screen, "comfort")->setVisible(_trophies == 0);
    const std::array<base::Ref<velbric::core::Node>, 2> cups{child(*screen, "trophy1"), child(*screen, "trophy2")};
    for (const auto& cup : cups) {
        cup->setVisible(false);
    }
    addNode(screen);

    const auto& row = game::kBoardRow;
    if (auto tune = d.audio(row.trophyMusic.at(static_cast<std::size_t>(_trophies)))) {
        tune->setVolume(kMusicVolume);
        tune->play();
    }
    auto& a = screen->animator();
    a.reset();
    double end = kLineAt;
    std::vector<base::Ref<velbric::assets::Audio>> lines;
    for (const auto line : row.trophyLines.at(static_cast<std::size_t>(_trophies))) {
        if (!line.empty()) {
            lines.push_back(d.audio(line));
        }
    }
    if (!lines.empty()) {
        auto line =
            lines.at(static_cast<std::size_t>(velbric::math::MathUtil::random(0, static_cast<int>(lines.size()) - 1)));
        a.addScript(kLineAt, this, [line] { line->play(); });
        end += line->duration();
    }
    auto bell = d.audio(row.bell);
    for (int i = 0; i < _trophies; ++i) {
        const double at = kFirstTrophy + kNextTrophy * i;
        auto cup = cups.at(static_cast<std::size_t>(i));
        a.addScript(at, this, [cup, bell] {
            cup->setScale(0);
            cup->setVisible(true);
            auto& pop = cup->animator();
            pop.reset();
            pop.scale(1.3, kPopGrow).scale(1, kPopGrow);
            pop.play();
            if (bell) {
                bell->play();
            }
        });
        end = std::max(end, at + 2 * kPopGrow);
    }
    a.addScript(end + kRest, this, [this] {
        if (!leaving()) {
            leaveFor(base::make<Activity>());
        }
    });
    a.play();
    KidoraScene::onAddedToStage();
}

void TrophySceneMippoSays::onDispose()
{
    _board = nullptr;
    KidoraScene::onDispose();
}

}  // namespace units::unit1::activity::mipposays
