#include "units/unit10/game/Container.h"

#include <array>

#include "units/shared/RequiredChild.h"
#include "units/shared/common/Blink.h"

namespace units::unit10::game {

using shared::requiredChild;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;

namespace {

constexpr shared::common::Blink kOutlineBlink{.count = 6, .shown = 0.35, .hidden = 0.25};
constexpr std::array<const char*, 3> kCaptains{"drakko", "okki", "bommi"};

}  // namespace

Container::Container(const base::Ref<NodeGroup>& node)
    : _node(node),
      _box(requiredChild<AnimationNode>(*node, "box", "Container")),
      _line(requiredChild<AnimationNode>(*node, "line", "Container")),
      _push(requiredChild<Button>(*node, "push", "Container"))
{
}

void Container::propertiesBox(Kind kind, bool inRow)
{
    _inRow = inRow;
    _kind = kind;
    _brought = false;
    _node->setVisible(inRow);
    hideBoxLine();
    _box->setVisible(kind != Kind::None);
    if (kind != Kind::None) {
        _box->seekAndStop(static_cast<int>(kind));
    }
}

void Container::showBox(Kind kind)
{
    _kind = kind;
    _brought = true;
    hideBoxLine();
    _box->seekAndStop(static_cast<int>(kind));
    _box->setVisible(true);
}

void Container::resetBox()
{
    if (!_brought) {
        return;
    }
    _brought = false;
    _kind = Kind::None;
    _box->setVisible(false);
}

void Container::showBoxLine(Kind kind, bool blink)
{
    _line->seekAndStop(static_cast<int>(kind));
    _line->setVisible(true);
    if (blink) {
        kOutlineBlink.playOwn(*_line);
    }
}

void Container::hideBoxLine()
{
    _line->animator().stop(true);
    _line->setLit(true);
    _line->setVisible(false);
}

Plataform::Plataform(const base::Ref<NodeGroup>& node, Kind kind)
    : _node(node),
      _box(requiredChild<AnimationNode>(*node, "box", "Plataform")),
      _glow(requiredChild<AnimationNode>(*node, "glow", "Plataform")),
      _tap(requiredChild<Button>(*node, "tap", "Plataform")),
      _kind(kind)
{
    _box->seekAndStop(static_cast<int>(kind));
}

void Plataform::hideBox()
{
    _box->setVisible(false);
}

void Plataform::resetBox()
{
    _box->setVisible(true);
}

void Plataform::selecBox()
{
    _glow->setVisible(true);
}

void Plataform::resetAllBox()
{
    _glow->setVisible(false);
}

void Plataform::setTouchable(bool touchable)
{
    _tap->setTouchable(touchable);
}

double Plataform::boxX() const
{
    return _node->x() + _box->x();
}

double Plataform::boxY() const
{
    return _node->y() + _box->y();
}

CabinBoat::CabinBoat(const base::Ref<NodeGroup>& cabin, GameData& data)
    : _cabin(cabin),
      _data(data),
      _characters(requiredChild<NodeGroup>(*cabin, "characters", "CabinBoat")),
      _check(requiredChild<Button>(*cabin, "check", "CabinBoat"))
{
}

base::Ref<velbric::assets::Animation> CabinBoat::waving(std::size_t captain) const
{
    switch (captain) {
        case 0:
            return _data.animation_drakko_waves();
        case 1:
            return _data.animation_okki_waves();
        default:
            return _data.animation_bommi_waves();
    }
}

base::Ref<velbric::assets::Animation> CabinBoat::cheering(std::size_t captain) const
{
    switch (captain) {
        case 0:
            return _data.animation_drakko_celebrating();
        case 1:
            return _data.animation_okki_celebrating();
        default:
            return _data.animation_bommi_celebrating();
    }
}

void CabinBoat::showCharacter(int captain)
{
    _captain = captain;
    for (std::size_t c = 0; c < kCaptains.size(); ++c) {
        auto friendNode = requiredChild<AnimationNode>(*_characters, kCaptains[c], "CabinBoat");
        friendNode->setVisible(static_cast<int>(c) == captain);
        if (static_cast<int>(c) == captain) {
            friendNode->setAnimation(waving(c));
            friendNode->play(-1);
        } else {
            friendNode->stop();
        }
    }
    hideButtons();
}

void CabinBoat::showButtons()
{
    _check->setVisible(true);
    _check->setTouchable(true);
}

void CabinBoat::hideButtons()
{
    _check->setVisible(false);
}

void CabinBoat::celebrationCharacteres()
{
    hideButtons();
    auto captain =
        requiredChild<AnimationNode>(*_characters, kCaptains.at(static_cast<std::size_t>(_captain)), "CabinBoat");
    captain->setAnimation(cheering(static_cast<std::size_t>(_captain)));
    captain->play(-1);
}

}  // namespace units::unit10::game
