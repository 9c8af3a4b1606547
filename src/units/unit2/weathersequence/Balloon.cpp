/*
 * Simulates a rope and balloon in a private Box2D world and copies the result onto the nodes of a
 * picture group. The constructor builds the chain, then each `update` steps the world, redraws the
 * rope if needed and moves the nodes. `cut` destroys the pin at the anchor and schedules `remove`,
 * which takes the nodes away and drops the group, so that later cuts do nothing and later updates
 * draw no rope. Bodies and joints belong to the world and are held here as plain pointers.
 */
#include "units/unit2/weathersequence/Balloon.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "render/Canvas.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace units::unit2::weathersequence {

namespace {

constexpr int kVelocityIterations = 10;
constexpr int kPositionIterations = 10;
constexpr float kPin = Balloon::CHAIN_LENGTH / Balloon::WORLD_SCALE;  // 1/3 of a world unit

// Every body starts at the origin, so the pins do not meet at first; the solver pulls the chain
// into shape over the first steps. The shape may be local because Box2D clones it in
// `CreateFixture`.
b2Body* makeBox(b2World& world, b2BodyType type, float halfWidth, float halfHeight, float density)
{
    b2BodyDef def;
    def.type = type;
    def.position.Set(0, 0);
    def.fixedRotation = false;
    def.linearDamping = 0;
    def.angularDamping = 0;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = density;
    fixture.friction = 1;
    fixture.restitution = 1;
    body->CreateFixture(&fixture);
    return body;
}

b2Joint* pin(b2World& world, b2Body* a, b2Vec2 anchorA, b2Body* b, b2Vec2 anchorB)
{
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = anchorA;
    def.localAnchorB = anchorB;
    // Two bodies sharing a pin do not collide, but only while that joint exists.
    def.collideConnected = false;
    def.enableLimit = false;
    def.enableMotor = false;
    return world.CreateJoint(&def);
}

}  // namespace

Balloon::Balloon(velbric::core::NodeGroup& pictureGroup)
    : _world(std::make_unique<b2World>(b2Vec2(0, 0))),
      _group(&pictureGroup),
      _balloonNode(&pictureGroup.getNodeAt(0)),
      _picture(&pictureGroup.getNodeAt(1))
{
    _world->SetAllowSleeping(true);
    // Read, like the two node references, before the rope goes in at index 0 and shifts the others
    // up.
    _offsetX = pictureGroup.getNodeAt(0).x();

    _anchor = makeBox(*_world, b2_staticBody, 3, 2, 1);
    std::array<b2Body*, LINKS + 1> links{};
    for (auto& link : links) {
        link = makeBox(*_world, b2_dynamicBody, 0.2F, 0.4F, 1);
    }
    // The balloon's box weighs nothing; the rope is made for a balloon that moves as a body of
    // mass 1 without turning, which this engine does not give a massless body by itself (it
    // would stand as still as a wall).
    _ball = makeBox(*_world, b2_dynamicBody, 3, 2, 0);
    b2MassData mass;
    mass.mass = 1;
    mass.center.SetZero();
    // Zero inertia means that no pin or push can turn the balloon; only its centre moves. The mass
    // is set after the fixture, since adding one with density would compute it afresh.
    mass.I = 0;
    _ball->SetMassData(&mass);

    _firstJoint = pin(*_world, _anchor, {0, 0}, links[0], {0, -kPin});
    // Pins each link's lower end to the next one's upper end. With the pins at both ends that
    // makes 7 joints for 8 bodies, and a straight rope of 6 x 20 = 120 design units.
    for (int i = 0; i < LINKS; ++i) {
        pin(*_world, links[static_cast<std::size_t>(i)], {0, kPin}, links[static_cast<std::size_t>(i) + 1], {0, -kPin});
    }
    pin(*_world, links[LINKS], {0, kPin}, _ball, {0, 0});

    // A hidden balloon gets no rope drawing, but its world still runs.
    if (pictureGroup.getNodeAt(0).visible()) {
        _rope = base::make<render::Canvas>();
        _ropeNode = base::make<velbric::ui::GpuDisplayObjectNode>(_rope);
        _ropeNode->setX(_offsetX);
        _ropeNode->setTouchable(false);
        pictureGroup.addNodeAt(_ropeNode, 0);
    }
}

Balloon::~Balloon()
{
    // The removal after a cut runs on the group's animator and names this rope.
    if (auto* group = _group.peek(); group != nullptr && _cut && group->hasAnimator()) {
        group->animator().stop(true);
    }
}

void Balloon::update()
{
    // The step is fixed, so the rope's speed depends on how often this is called: 30 calls make
    // one world second.
    _world->Step(static_cast<float>(STEP), kVelocityIterations, kPositionIterations);
    _world->ClearForces();
    if (_ropeNode) {
        drawRope();
    }
    if (auto* node = _balloonNode.peek()) {
        const b2Vec2 at = _ball->GetPosition();
        // A node with another tag keeps its own x and follows the body only up and down.
        if (node->tag() == "balloon") {
            node->setX(at.x * WORLD_SCALE + _offsetX);
        }
        node->setY(at.y * WORLD_SCALE);
    }
    if (auto* picture = _picture.peek()) {
        // The anchor is static at the origin, so this puts the picture back at y 0 on every step.
        picture->setY(_anchor->GetPosition().y * WORLD_SCALE);
    }
}

void Balloon::drawRope()
{
    // The balloon is the last body to settle: while it and the cut stand still, so does the rope.
    const b2Vec2 at = _ball->GetPosition();
    const std::array<float, 4> now{at.x, at.y, _ball->GetAngle(), _cut ? 1.0F : 0.0F};
    // Both tests are needed: `_drawn` starts as zeros, just like a balloon at the origin, and only
    // its being awake then gets the first rope drawn.
    if (now == _drawn && !_ball->IsAwake()) {
        return;
    }
    _drawn = now;
    _rope->clear();
    _rope->lineStyle(ROPE_WIDTH, ROPE_COLOR);
    // Draws each body's centre to its pin, joint by joint. A cut joint is no longer in the list,
    // so its stretch vanishes by itself.
    for (b2Joint* joint = _world->GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        const b2Vec2 a = joint->GetBodyA()->GetPosition();
        const b2Vec2 pa = joint->GetAnchorA();
        const b2Vec2 pb = joint->GetAnchorB();
        const b2Vec2 b = joint->GetBodyB()->GetPosition();
        _rope->moveTo(a.x * WORLD_SCALE, a.y * WORLD_SCALE);
        _rope->lineTo(pa.x * WORLD_SCALE, pa.y * WORLD_SCALE);
        _rope->lineTo(pb.x * WORLD_SCALE, pb.y * WORLD_SCALE);
        _rope->moveTo(b.x * WORLD_SCALE, b.y * WORLD_SCALE);
        _rope->lineTo(pb.x * WORLD_SCALE, pb.y * WORLD_SCALE);
    }
}

void Balloon::applyImpulse(float x, float y)
{
    // The balloon's mass is 1, so an impulse of (1, 0) adds 30 design units per world second
    // before the rope pulls back.
    _ball->ApplyLinearImpulse(b2Vec2(x, y), _ball->GetWorldCenter(), true);
}

void Balloon::cut()
{
    auto* group = _group.peek();
    if (group == nullptr) {
        return;
    }
    // A second call during the wait finds no joint to destroy and only starts the 2 s again.
    if (_firstJoint != nullptr) {
        _world->DestroyJoint(_firstJoint);
        _firstJoint = nullptr;
        _cut = true;
    }
    auto& animator = group->animator();
    animator.stop(true);
    animator.addScript(CUT_TO_REMOVAL, group, [this] { remove(); }).play();
}

void Balloon::remove()
{
    // Takes index 0 twice: first the rope, then the balloon that has moved down into its place.
    // With no rope drawn, index 1 would be the picture, hence the test for more than two nodes.
    if (auto* group = _group.peek(); group != nullptr && group->nodeCount() > 2) {
        group->removeNodeAt(0);
        group->removeNodeAt(0);
    }
    _joined = false;
    _group = nullptr;
    _ropeNode = nullptr;
    _rope = nullptr;
}

float Balloon::balloonX() const
{
    // Leaves out `_offsetX`, which the node's own x includes.
    return _ball->GetPosition().x * WORLD_SCALE;
}
float Balloon::balloonY() const
{
    return _ball->GetPosition().y * WORLD_SCALE;
}
float Balloon::balloonAngle() const
{
    return _ball->GetAngle() * 180 / std::numbers::pi_v<float>;
}
float Balloon::balloonSpeed() const
{
    return _ball->GetLinearVelocity().Length() * WORLD_SCALE;
}
int Balloon::bodyCount() const
{
    return _world->GetBodyCount();
}
int Balloon::jointCount() const
{
    return _world->GetJointCount();
}

}  // namespace units::unit2::weathersequence
