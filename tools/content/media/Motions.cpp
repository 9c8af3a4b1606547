// The motions of the cast, written once for every figure: each maps a time to a pose of the shared joints.

#include <algorithm>
#include <cmath>

#include "Cast.h"

namespace content::media {

namespace {

constexpr double kTau = 6.283185307179586;

double wave(double u, double cycles = 1)
{
    return std::sin(kTau * cycles * u);
}
double bump(double u, double cycles = 1)
{
    return std::abs(std::sin(kTau / 2 * cycles * u * 2));
}
double ease(double x)
{
    return x <= 0 ? 0 : x >= 1 ? 1 : x * x * (3 - 2 * x);
}

// Alive when still: a slow breath and, once a loop, a blink.
void breathe(Pose& p, double t, double blinkAt)
{
    p.squash *= 1 + 0.016 * std::sin(kTau * t / 2.4);
    double d = t - blinkAt;
    if (d >= 0 && d < 0.16) {
        p.eyesClosed = std::sin(d / 0.16 * kTau / 2);
    }
}

Pose idle(double t, double)
{
    Pose p;
    p.headTilt = 2.5 * std::sin(kTau * t / 4.8);
    p.armL = p.armR = 12 + 2 * std::sin(kTau * t / 2.4);
    breathe(p, t, 2.1);
    return p;
}

Pose talk(double t, double u)
{
    Pose p;
    // Syllable-like opening: two beats of different size per loop.
    p.mouth = std::clamp(0.55 * bump(u, 2) + 0.35 * bump(u, 5) - 0.1, 0.0, 1.0);
    p.headTilt = 3 * wave(u);
    p.headY = 1.5 * bump(u, 2);
    p.armR = 28 + 16 * wave(u);
    p.armL = 14 + 4 * wave(u, 2);
    breathe(p, t, 99);  // no blink in a loop this short
    return p;
}

Pose waveHand(double t, double u)
{
    Pose p;
    p.armR = 150 + 22 * wave(u, 2);
    p.headTilt = 5;
    breathe(p, t, 99);
    return p;
}

Pose point(double t, double)
{
    Pose p;
    double in = ease(t / 0.3);
    p.armR = 12 + 80 * in;
    p.headTilt = 6 * in;
    p.tilt = 3 * in;
    breathe(p, t, 1.1);
    return p;
}

Pose nod(double t, double u)
{
    Pose p;
    p.headY = 5 * bump(u, 2);
    p.headTilt = 2 * bump(u, 2);
    breathe(p, t, 9);
    return p;
}

Pose shake(double t, double u)
{
    Pose p;
    p.headTilt = 11 * wave(u, 2);
    p.rootX = 1.5 * wave(u, 2);
    breathe(p, t, 9);
    return p;
}

Pose cheer(double, double u)
{
    Pose p;
    p.armL = p.armR = 128 + 10 * wave(u, 2);  // a V over the head, never across the face
    p.rootY = -9 * bump(u, 2);
    p.squash = 1 - 0.04 * (1 - bump(u, 2));
    p.mouth = 0.5;
    return p;
}

Pose clap(double t, double u)
{
    Pose p;
    double c = 0.5 + 0.5 * std::cos(kTau * 2 * u);  // 1 = hands together
    p.armL = p.armR = -22 - 42 * c;
    p.headTilt = 3 * wave(u);
    p.rootY = -2 * c;
    breathe(p, t, 9);
    return p;
}

Pose jump(double, double u)
{
    Pose p;
    if (u < 0.2) {
        p.squash = 1 - 0.14 * std::sin(u / 0.2 * kTau / 2);
        p.armL = p.armR = 12 - 20 * std::sin(u / 0.2 * kTau / 4);
    } else if (u < 0.72) {
        double a = (u - 0.2) / 0.52;
        p.rootY = -46 * std::sin(a * kTau / 2);
        p.armL = p.armR = 135 - 30 * a;
        p.liftL = p.liftR = 5 * std::sin(a * kTau / 2);
        p.squash = 1.05;
    } else {
        double a = (u - 0.72) / 0.28;
        p.squash = 1 - 0.1 * std::sin(a * kTau / 2);
        p.armL = p.armR = 110 * (1 - a) + 12 * a;
    }
    p.mouth = 0.35;
    return p;
}

Pose walk(double, double u)
{
    Pose p;
    double s = wave(u);
    p.liftL = 9 * std::max(0.0, s);
    p.liftR = 9 * std::max(0.0, -s);
    p.rootY = -2.5 * bump(u, 2);
    p.armL = 22 + 14 * s;
    p.armR = 22 - 14 * s;
    p.tilt = 3 * s;
    p.headTilt = -2 * s;
    return p;
}

Pose run(double, double u)
{
    Pose p;
    double s = wave(u);
    p.liftL = 16 * std::max(0.0, s);
    p.liftR = 16 * std::max(0.0, -s);
    p.rootY = -6 * bump(u, 2);
    p.armL = 40 + 32 * s;
    p.armR = 40 - 32 * s;
    p.tilt = 5 * s;
    p.mouth = 0.3;
    return p;
}

Pose dance(double, double u)
{
    Pose p;
    double s = wave(u);
    p.tilt = 10 * s;
    p.headTilt = -9 * s;
    p.armL = 95 + 60 * s;
    p.armR = 95 - 60 * s;
    p.rootY = -7 * bump(u, 2);
    p.rootX = 4 * s;
    p.liftL = 6 * std::max(0.0, s);
    p.liftR = 6 * std::max(0.0, -s);
    p.mouth = 0.4;
    return p;
}

Pose sit(double t, double)
{
    Pose p;
    p.legL = p.legR = 78;
    p.rootY = 14;
    p.armL = p.armR = 28;
    breathe(p, t, 3.0);
    return p;
}

Pose sleep(double t, double)
{
    Pose p = sit(t, 0);
    p.eyesClosed = 1;
    p.headTilt = 12;
    p.headY = 3;
    p.squash = 1 + 0.03 * std::sin(kTau * t / 2.4);
    p.sleeping = true;
    return p;
}

Pose march(double, double u)
{
    Pose p;
    double s = wave(u);
    p.liftL = 18 * std::max(0.0, s);
    p.liftR = 18 * std::max(0.0, -s);
    p.armL = 20 + 50 * std::max(0.0, -s);
    p.armR = 20 + 50 * std::max(0.0, s);
    p.rootY = -2 * bump(u, 2);
    return p;
}

Pose hop(double, double u)
{
    Pose p;
    p.rootY = -24 * std::sin(u * kTau / 2);
    p.squash = u < 0.1 || u > 0.9 ? 0.92 : 1.03;
    p.armL = p.armR = 40 + 40 * std::sin(u * kTau / 2);
    return p;
}

Pose kick(double, double u)
{
    Pose p;
    double k = u < 0.6 ? std::sin(u / 0.6 * kTau / 2) : 0;
    p.legR = 60 * k;
    p.liftR = 6 * k;
    p.armL = 40 + 30 * k;
    p.armR = 20;
    p.tilt = -6 * k;
    return p;
}

Pose toss(double, double u)
{
    Pose p;
    p.armR = u < 0.4 ? 12 - 40 * ease(u / 0.4) : -28 + 200 * ease((u - 0.4) / 0.25);
    p.armR = std::min(p.armR, 172.0);
    p.tilt = u < 0.4 ? -3 * ease(u / 0.4) : 4;
    p.headTilt = u > 0.5 ? -6 : 0;
    return p;
}

// Reaching up for a ball on tiptoe, then hugging it to the chest and standing again.
Pose catchBall(double, double u)
{
    Pose p;
    if (u < 0.4) {
        const double up = ease(u / 0.4);
        p.armL = p.armR = 12 + 128 * up;
        p.rootY = -8 * up;
        p.headTilt = -5 * up;
    } else if (u < 0.55) {
        p.armL = p.armR = 140;
        p.rootY = -8;
        p.headTilt = -5;
    } else if (u < 0.8) {
        const double down = ease((u - 0.55) / 0.25);
        p.armL = p.armR = 140 - 88 * down;
        p.rootY = -8 * (1 - down);
        p.squash = 1 - 0.05 * down;
        p.mouth = 0.4 * down;
    } else {
        const double rest = ease((u - 0.8) / 0.2);
        p.armL = p.armR = 52 - 40 * rest;
        p.squash = 0.95 + 0.05 * rest;
        p.mouth = 0.4 * (1 - rest);
    }
    return p;
}

Pose crawl(double, double u)
{
    Pose p;
    double s = wave(u);
    p.rootY = 18;
    p.tilt = 4 * s;
    p.armL = -8 + 22 * std::max(0.0, s);
    p.armR = -8 + 22 * std::max(0.0, -s);
    p.legL = p.legR = 70;
    p.liftL = 5 * std::max(0.0, -s);
    p.liftR = 5 * std::max(0.0, s);
    return p;
}

// On hands and knees, seen from the side with the face turned to the child, going forward: the
// body level over the floor, the head up, the hand and the knee of opposite sides stepping on
// together and the body rocking with each step.
Pose crawlOnAllFours(double t, double u)
{
    Pose p;
    const double s = wave(u);
    p.pitch = 72;
    p.side = 0.8;
    // The head reaches forward, upright over the front hand.
    p.headTilt = -72 + 4 * s;
    p.headY = -14;
    p.rootX = -38 + 4 * s;
    p.rootY = -22 - 2.5 * bump(u, 2);
    // The arms hang to the floor from the body turned head first and step to and fro; the knees
    // rest on the floor with the feet behind, and step with the hand of the other side.
    p.armL = -72 + 22 * s;
    p.armR = 72 + 22 * s;
    p.legL = -22 - 14 * s;
    p.legR = 22 - 14 * s;
    p.liftL = 4 * std::max(0.0, s);
    p.liftR = 4 * std::max(0.0, -s);
    breathe(p, t, 99);
    return p;
}

Pose climb(double, double u)
{
    Pose p;
    double s = wave(u);
    p.armL = 160 + 15 * s;
    p.armR = 160 - 15 * s;
    p.liftL = 14 * std::max(0.0, s);
    p.liftR = 14 * std::max(0.0, -s);
    p.rootY = -4 * bump(u, 2);
    return p;
}

Pose swim(double, double u)
{
    Pose p;
    p.armL = 90 + 75 * wave(u);
    p.armR = 90 + 75 * std::sin(kTau * u + kTau / 2);
    p.legL = 12 + 10 * wave(u, 2);
    p.legR = 12 - 10 * wave(u, 2);
    p.rootY = -3 * wave(u, 2);
    p.tilt = 4 * wave(u);
    return p;
}

// Side by side with a friend to its right on screen (a friend mirrored there does the same back):
// the arm on that side over the friend's shoulders, the other one across the front to them,
// leaning in and rocking a little.
Pose hug(double t, double u)
{
    Pose p;
    double s = wave(u);
    p.armR = 112 + 4 * s;
    p.armL = -62 + 4 * s;
    p.tilt = -7 - 2 * s;
    p.headTilt = -9 - 2 * s;
    p.squash = 1 + 0.01 * s;
    breathe(p, t, 99);
    return p;
}

// A hand on the shoulder of a friend to its right on screen, patting it, the head tipped kindly
// to them.
Pose pat(double t, double u)
{
    Pose p;
    p.armR = 100 + 9 * bump(u, 2);
    p.armL = 14;
    p.tilt = -4;
    p.headTilt = -8 + 2 * wave(u);
    breathe(p, t, 0.4);
    return p;
}

// Bends down to the floor and comes up again with what it picked up in its hand.
Pose pickUp(double t, double u)
{
    Pose p;
    double down = 0.5 - 0.5 * std::cos(kTau * u);  // 0 up, 1 down at the middle
    p.squash = 1 - 0.16 * down;
    p.rootY = 6 * down;
    p.tilt = -8 * down;
    p.headTilt = -10 * down;
    p.legL = p.legR = 8 * down;
    p.armR = 70 - 70 * down;
    p.armL = 20 - 10 * down;
    breathe(p, t, 99);
    return p;
}

// Low on the ground, going along as a caterpillar does: the body bunches up and stretches out
// again, the little arms paddling at the ground.
Pose inch(double t, double u)
{
    Pose p;
    double s = wave(u);
    p.squash = 0.72 + 0.12 * s;
    p.rootY = 6 - 4 * s;
    p.tilt = 5 * s;
    p.headTilt = -4 * s;
    p.headY = 4 + 3 * s;
    p.armL = -6 + 16 * std::max(0.0, s);
    p.armR = -6 + 16 * std::max(0.0, -s);
    breathe(p, t, 99);
    return p;
}

// Standing to attention, the right hand raised smartly to the brow and held there.
Pose salute(double t, double u)
{
    Pose p;
    double in = ease(u / 0.25);
    p.armR = 12 + 140 * in;
    p.armL = 6;
    p.squash = 1 + 0.03 * in;
    p.headTilt = -3 * in;
    p.rootY = -3 * in;
    breathe(p, t, 99);
    return p;
}

// A hero's stance: feet apart, one fist thrust up high, the other arm out low, a proud lean.
Pose strikePose(double t, double u)
{
    Pose p;
    double in = ease(u / 0.3);
    p.armR = 12 + 158 * in;
    p.armL = 12 + 38 * in;
    p.legL = p.legR = 9 * in;
    p.tilt = -5 * in;
    p.headTilt = -6 * in;
    p.rootY = -4 * bump(u, 1) * in;
    p.mouth = 0.3 * in;
    breathe(p, t, 99);
    return p;
}

// Riding a pretend horse: bouncing along, one hand twirling a lasso overhead, the other on the reins.
Pose gallop(double, double u)
{
    Pose p;
    double s = wave(u, 2);
    p.rootY = -14 * bump(u, 2);
    p.liftL = 10 * std::max(0.0, s);
    p.liftR = 10 * std::max(0.0, -s);
    p.armR = 150 + 25 * wave(u, 3);
    p.armL = 55 + 8 * s;
    p.tilt = 5 * s;
    p.mouth = 0.45;
    return p;
}

// Flying: wings beating wide and fast while the figure rises and comes down again.
Pose flap(double, double u)
{
    Pose p;
    p.armL = p.armR = 95 + 45 * wave(u, 3);
    p.rootY = -30 * std::sin(kTau / 2 * u);
    p.liftL = p.liftR = 6 * std::sin(kTau / 2 * u);
    p.mouth = 0.4;
    return p;
}

struct Motion {
    const char* name;
    double length;  // seconds of one pass
    Pose (*pose)(double t, double u);
    int revision = 0;  // raised when the motion is drawn otherwise: see motionRevision()
};

constexpr Motion kMotions[] = {
    {"idle", 4.8, idle},     {"talk", 1.2, talk},       {"wave", 1.2, waveHand},
    {"point", 1.5, point},   {"nod", 1.0, nod},         {"shake", 1.0, shake},
    {"cheer", 1.2, cheer},   {"clap", 0.8, clap},       {"jump", 1.0, jump},
    {"walk", 0.8, walk},     {"run", 0.5, run},         {"dance", 1.6, dance},
    {"sit", 4.8, sit},       {"sleep", 4.8, sleep},     {"march", 1.0, march},
    {"hop", 0.6, hop},       {"kick", 1.0, kick},       {"toss", 1.0, toss},
    {"crawl", 1.2, crawl},   {"climb", 1.2, climb},     {"swim", 1.2, swim},
    {"hug", 1.6, hug},       {"pat", 1.0, pat},         {"pick_up", 1.6, pickUp},
    {"inch", 1.0, inch},     {"catch", 1.2, catchBall}, {"crawl_on_all_fours", 1.2, crawlOnAllFours, 1},
    {"salute", 1.0, salute}, {"pose", 1.0, strikePose}, {"gallop", 1.0, gallop},
    {"flap", 1.0, flap},
};

const Motion& findMotion(const std::string& name)
{
    for (const Motion& m : kMotions) {
        if (name == m.name) {
            return m;
        }
    }
    throw MediaError("Unknown motion - " + name);
}

}  // namespace

std::vector<std::string> motions()
{
    std::vector<std::string> names;
    for (const Motion& m : kMotions) {
        names.emplace_back(m.name);
    }
    return names;
}

int motionRevision(const std::string& motion)
{
    for (const Motion& m : kMotions) {
        if (motion == m.name) {
            return m.revision;
        }
    }
    return 0;
}

double motionLength(const std::string& motion)
{
    return findMotion(motion).length;
}

Pose motionPose(const std::string& motion, double time)
{
    const Motion& m = findMotion(motion);
    double t = std::fmod(std::max(0.0, time), m.length);
    // A point holds its end instead of starting again.
    if (std::string_view(m.name) == "point") {
        t = std::min(time, m.length * 4);
    }
    return m.pose(t, t / m.length);
}

}  // namespace content::media
