#include "kidora/menu/CardFlip.h"

#include <cmath>
#include <numbers>

#include "platform/Device.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/Sprite3D.h"
#include "tween/Juggler.h"
#include "tween/Number.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Sprite.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace kidora::menu {

namespace {

constexpr double kTurn = 1.5;  // Seconds of a turn, after kTurnDelay.
constexpr double kTurnDelay = 0.1;
constexpr double kOvershoot = 1.70158;  // The turn swings past its end and settles.
constexpr double kSwitchToUnit = 100;   // Degrees at which the incoming side takes over.
constexpr double kSwitchBack = -80;
constexpr double kReleaseAfter = 1.0;  // The outgoing picture is released this long after the start.

float radians(double degrees)
{
    return static_cast<float>(degrees * std::numbers::pi / 180);
}

}  // namespace

CardFlip::CardFlip(velbric::core::NodeGroup& holder, float scale) : _holder(base::ref(&holder)), _scale(scale) {}

base::Ref<render::Texture> CardFlip::picture(velbric::core::Node& node) const
{
    velbric::display::Sprite* gpu = node.getGpu();
    if (gpu == nullptr) {
        return nullptr;
    }
    // The picture is of the node itself, as the card shows it, whatever its own visibility.
    const bool visible = node.visible();
    const float alpha = node.alpha();
    node.setVisible(true);
    node.setAlpha(1);
    const velbric::display::Rectangle b = node.getBounds(&node);
    // Sized in design units; the texture holds `_scale` pixels a unit, as the screen shows them.
    const int width = std::max(1, static_cast<int>(std::ceil(b.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(b.height)));
    auto texture = base::make<render::RenderTexture>(width, height, _scale);
    const render::Matrix m = render::Matrix::translation(-b.x, -b.y);
    texture->clear();
    texture->draw(*gpu, &m);
    node.setVisible(visible);
    node.setAlpha(alpha);
    return texture;
}

void CardFlip::flip(velbric::core::Node& front, velbric::core::Node& to, bool toUnit)
{
    base::Ref<velbric::core::NodeGroup> holder = _holder.lock();
    if (!holder) {
        return;
    }
    if (_angle) {
        tween::killTweensOf(_angle.get());
    }
    base::Ref<render::Texture> outgoing = _current;
    if (!outgoing) {
        outgoing = picture(front);
        front.setVisible(false);  // From now on the front is seen only as pictures.
    }
    base::Ref<render::Texture> incoming = picture(to);
    if (!outgoing || !incoming) {
        return;
    }
    const float half = incoming->width() / 2;

    _outgoing = base::make<render::Sprite3D>();
    auto outImage = base::make<render::Image>(outgoing);
    outImage->setX(-outgoing->width() / 2);
    _outgoing->addChild(outImage);

    _incoming = base::make<render::Sprite3D>();
    auto inImage = base::make<render::Image>(incoming);
    inImage->setScaleX(-1);  // Seen from behind once turned, so mirrored.
    inImage->setX(half);
    _incoming->addChild(inImage);
    _incoming->setVisible(false);
    _incomingImage = inImage;

    // The picture turned from is let go a second after the start; the sprite holds it till then.
    platform::device().timers().after(kReleaseAfter, base::Task(this, [outgoing] {}));

    holder->removeNodes(true);
    _outgoingNode = base::make<velbric::ui::GpuDisplayObjectNode>(_outgoing);
    _incomingNode = base::make<velbric::ui::GpuDisplayObjectNode>(_incoming);
    for (const base::Ref<velbric::core::Node>& node : {_outgoingNode, _incomingNode}) {
        node->setPosition(half, 0);
        node->setTouchable(false);
        holder->addNode(node);
    }
    _current = incoming;
    _toUnit = toUnit;
    _switched = false;
    _angle = base::make<tween::Number>(0);
    tween::to(_angle, kTurn, {.value = toUnit ? 180.0 : -180.0})
        .delay(kTurnDelay)
        .ease(tween::ease::backOut(kOvershoot))
        .onUpdate(this, [this] { turned(); });
}

void CardFlip::turned()
{
    const double angle = _angle->value();
    const float r = radians(angle);
    if (_outgoing) {
        _outgoing->setRotationY(r);
    }
    if (_incoming) {
        _incoming->setRotationY(r);
    }
    const bool reached = _toUnit ? angle >= kSwitchToUnit : angle <= kSwitchBack;
    if (reached && !_switched) {
        _switched = true;
        _incoming->setVisible(true);
        if (_outgoingNode) {
            _outgoingNode->removeFromParent(true);
            _outgoingNode = nullptr;
            _outgoing = nullptr;
        }
    }
}

void CardFlip::redraw(velbric::core::Node& side)
{
    if (!_incomingImage || !_incomingNode || !_current) {
        return;
    }
    base::Ref<render::Texture> again = picture(side);
    if (!again) {
        return;
    }
    // The card turns about its middle: a picture of another width keeps it there.
    const float half = again->width() / 2;
    _incomingImage->setTexture(again);
    _incomingImage->setX(half);
    _incomingNode->setX(half);
    _current = again;
}

bool CardFlip::turning() const
{
    return _angle && tween::isTweening(_angle.get());
}

void CardFlip::releaseSoon()
{
    platform::device().timers().after(kReleaseAfter, base::Task(this, [this] {
                                          if (_incomingNode) {
                                              _incomingNode->removeFromParent(true);
                                              _incomingNode = nullptr;
                                              _incoming = nullptr;
                                              _incomingImage = nullptr;
                                          }
                                          _current = nullptr;
                                      }));
}

void CardFlip::onDispose()
{
    if (_angle) {
        tween::killTweensOf(_angle.get());
    }
    _outgoing = nullptr;
    _incoming = nullptr;
    _incomingImage = nullptr;
    _outgoingNode = nullptr;
    _incomingNode = nullptr;
    _current = nullptr;
    _angle = nullptr;
}

}  // namespace kidora::menu
