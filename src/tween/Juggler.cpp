/*
 * Runs tweens from pooled records. A new record joins the active list, each advance steps the live
 * ones, the first step past the delay reads the start values and takes attributes over from
 * running tweens, and rendering writes values and calls back. Ending a tween only marks its record
 * dead. Walks that may run callbacks raise a shared depth counter, and dead records are recycled
 * once it is back at zero, so callbacks may make or kill tweens in mid-walk.
 */
#include "tween/Juggler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "base/Log.h"

namespace tween {
namespace {

double mixColor(double from, double to, double share)
{
    auto a = static_cast<std::uint32_t>(from);
    auto b = static_cast<std::uint32_t>(to);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = (a >> shift) & 0xFF;
        double cb = (b >> shift) & 0xFF;
        double c = std::clamp(ca + (cb - ca) * share, 0.0, 255.0);
        result |= static_cast<std::uint32_t>(c) << shift;
    }
    return result;
}

void run(const base::Task& task, const char* where)
{
    base::log::guarded(where, [&] { task(); });
}

}  // namespace

Juggler& juggler()
{
    static Juggler instance;
    return instance;
}

Juggler::Juggler()
{
    _active.reserve(64);
}

Juggler::~Juggler() = default;

Tween Juggler::make(base::Object* target, const Attributes* attributes, double seconds, const Props& props)
{
    // Written as a negated comparison so that NaN is refused along with negative durations; zero
    // is allowed.
    if (!(seconds >= 0)) {
        throw base::ArgumentError("Tween.to()", "duration must be >=0", std::to_string(seconds));
    }
    detail::Record* record = nullptr;
    if (_free.empty()) {
        _records.push_back(std::make_unique<detail::Record>());
        record = _records.back().get();
    } else {
        record = _free.back();
        _free.pop_back();
    }
    detail::Record& r = *record;
    // A reused record still holds its last tween's values, so a field must be reset here or in
    // tidy. The generation is left alone, as tidy has already raised it.
    r.dead = false;
    r.started = false;
    r.paused = false;
    // Kept apart from the weak target, to tell a target that has gone from a delayed call that
    // never had one.
    r.targeted = target != nullptr;
    r.lasting = false;
    r.target = target;
    r.attributes = attributes;
    r.duration = seconds;
    r.delay = 0;
    r.repeatDelay = 0;
    r.repeat = 0;
    r.yoyo = false;
    r.ease = kDefaultEase;
    r.elapsed = 0;
    r.trackCount = 0;
    r.hasPath = false;
    r.pathOn = false;
    _active.push_back(record);
    try {
        auto add = [&](const std::optional<double>& value, const char* name) {
            if (value) {
                addTrack(r, "Tween.to()", name, *value);
            }
        };
        add(props.x, "x");
        add(props.y, "y");
        add(props.scaleX, "scaleX");
        add(props.scaleY, "scaleY");
        // Comes after the single axes and replaces their end values: {.scaleX = 2, .scale = 1}
        // ends both axes at 1.
        add(props.scale, "scaleX");
        add(props.scale, "scaleY");
        add(props.rotation, "rotation");
        add(props.alpha, "alpha");
        if (props.color) {
            addTrack(r, "Tween.to()", "color", *props.color);
        }
        add(props.value, "value");
    } catch (...) {
        // The record is already in the active list, so it must be marked dead; during a walk, the
        // outermost walk recycles it.
        r.dead = true;
        if (_busy == 0) {
            tidy();
        }
        throw;
    }
    return Tween(this, record, r.generation);
}

// Stores the end value only; the start value stays 0 until the tween starts. Naming an attribute
// twice keeps one track with the later value, and every check throws before the record changes.
void Juggler::addTrack(detail::Record& r, std::string_view op, std::string_view name, double value)
{
    if (r.attributes == nullptr) {
        throw base::ArgumentError(op, "no target to tween", name);
    }
    const Attribute* attribute = r.attributes->find(name);
    if (attribute == nullptr || attribute->set == nullptr || attribute->get == nullptr) {
        throw base::ArgumentError(op, "unknown attribute",
                                  std::string(name) + " of " + std::string(r.attributes->className()));
    }
    for (std::size_t i = 0; i < r.trackCount; ++i) {
        if (r.tracks[i].attribute == attribute) {
            r.tracks[i].to = value;
            return;
        }
    }
    if (r.trackCount == detail::Record::kMaxTracks) {
        throw base::ArgumentError(op, "too many attributes", name);
    }
    r.tracks[r.trackCount++] = detail::Track{attribute, 0, value, true};
}

base::Object* Juggler::targetOf(const detail::Record& r) const noexcept
{
    base::Object* object = r.target.peek();
    return object != nullptr && !object->disposed() ? object : nullptr;
}

void Juggler::advance(double seconds)
{
    if (_paused) {
        return;
    }
    ++_busy;
    // Tweens made during the walk sit past `count` and wait for the next advance.
    std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the pooled record and not to the vector's slot, so it stays valid when a
        // callback makes a tween and _active reallocates.
        detail::Record& r = *_active[i];
        if (!r.dead && !r.paused) {
            step(r, seconds);
        }
    }
    --_busy;
    // Only the outermost walk may compact the list, because removing entries shifts the indexes an
    // outer walk still uses.
    if (_busy == 0) {
        tidy();
    }
}

void Juggler::step(detail::Record& r, double seconds)
{
    if (r.targeted && targetOf(r) == nullptr) {
        r.dead = true;  // The target went: its tweens end quietly.
        return;
    }
    if (!r.targeted && !r.onComplete.live() && !r.onUpdate.live() && !r.onStart.live()) {
        r.dead = true;  // A delayed call whose owner went.
        return;
    }
    // Time counts during the delay too, so none is lost: with a delay of 0.5 and elapsed at 0.6,
    // the tween starts and renders 0.1 seconds in.
    r.elapsed += seconds;
    if (!r.started) {
        if (r.elapsed < r.delay) {
            return;
        }
        start(r);
        if (r.dead) {
            return;
        }
    }
    render(r, false);
}

void Juggler::start(detail::Record& r)
{
    r.started = true;
    base::Object* object = targetOf(r);
    if (object != nullptr) {
        bool ok = base::log::guarded("Tween.start()", [&] {
            for (std::size_t i = 0; i < r.trackCount; ++i) {
                detail::Track& track = r.tracks[i];
                track.from = track.attribute->get(*object);
            }
            if (r.hasPath) {
                r.curve.build({r.pathX->get(*object), r.pathY->get(*object)}, r.path);
                r.pathOn = true;
            }
        });
        if (!ok) {
            r.dead = true;
            return;
        }
        takeOver(r);
    }
    run(r.onStart, "Tween.onStart()");
}

// The latest tween to start wins each attribute; waiting tweens are skipped and take over in their
// own turn. An older tween on x and alpha goes on with alpha alone when a newer one drives x.
void Juggler::takeOver(const detail::Record& newer)
{
    for (detail::Record* other : _active) {
        detail::Record& o = *other;
        if (&o == &newer || o.dead || !o.started || o.target.peek() != newer.target.peek()) {
            continue;
        }
        bool any = false;
        for (std::size_t i = 0; i < o.trackCount; ++i) {
            detail::Track& track = o.tracks[i];
            for (std::size_t j = 0; j < newer.trackCount && track.on; ++j) {
                if (newer.tracks[j].attribute == track.attribute) {
                    track.on = false;
                }
            }
            if (newer.hasPath && (track.attribute == newer.pathX || track.attribute == newer.pathY)) {
                track.on = false;
            }
            any = any || track.on;
        }
        if (o.hasPath && o.pathOn) {
            // A path writes x and y as a pair, so losing either axis switches the whole path off.
            for (std::size_t j = 0; j < newer.trackCount; ++j) {
                if (newer.tracks[j].attribute == o.pathX || newer.tracks[j].attribute == o.pathY) {
                    o.pathOn = false;
                }
            }
            if (newer.hasPath) {
                o.pathOn = false;
            }
        }
        any = any || o.pathOn;
        bool drove = o.trackCount > 0 || o.hasPath;
        if (drove && !any) {
            o.dead = true;  // Nothing left to drive: it ends without its completion.
        }
    }
}

void Juggler::render(detail::Record& r, bool final)
{
    double local = r.elapsed - r.delay;
    int leg = 0;
    double progress = 1;
    bool finished = final;
    if (final) {
        // An endless tween has no last leg, so completing it counts as leg 0 and lands on the end
        // values.
        leg = r.repeat < 0 ? 0 : r.repeat;
    } else {
        // With duration 1, two repeats and a repeat delay of 0.5 the total is 3 * 1 + 2 * 0.5 = 4;
        // no pause follows the last leg.
        double total = r.repeat < 0 ? 0 : (r.repeat + 1) * r.duration + r.repeat * r.repeatDelay;
        if (r.repeat >= 0 && local >= total) {
            finished = true;
            leg = r.repeat;
        } else {
            double period = r.duration + r.repeatDelay;
            // With the same numbers, 1.7 seconds in is leg 1 at progress 0.2, while 1.2 seconds in
            // is still leg 0, capped at the duration so that it rests at its end during the pause.
            leg = period > 0 ? static_cast<int>(std::floor(local / period)) : 0;
            double within = std::min(local - leg * period, r.duration);
            progress = r.duration > 0 ? within / r.duration : 1;
        }
    }
    // Odd legs run backwards, so a yoyo with one repeat finishes at progress 0, on its start
    // values.
    if (r.yoyo && leg % 2 == 1) {
        progress = 1 - progress;
    }
    // The ease is not asked at the two ends, so a leg lands on exactly 0 or 1 whatever the curve
    // returns there.
    double share = progress >= 1 ? 1 : progress <= 0 ? 0 : r.ease(progress);
    if (base::Object* object = targetOf(r)) {
        bool ok = base::log::guarded("Tween.update()", [&] {
            for (std::size_t i = 0; i < r.trackCount; ++i) {
                const detail::Track& track = r.tracks[i];
                if (!track.on) {
                    continue;
                }
                double value = 0;
                switch (track.attribute->kind) {
                    case Kind::Number:
                        value = track.from + (track.to - track.from) * share;
                        break;
                    case Kind::Color:
                        value = mixColor(track.from, track.to, share);
                        break;
                    case Kind::Boolean:
                        // Goes by progress and not by share, so an ease that overshoots cannot
                        // flip the value early.
                        value = progress >= 1 ? track.to : track.from;
                        break;
                }
                track.attribute->set(*object, value);
            }
            // Written after the tracks, so a path wins over x and y tracks of the same tween.
            if (r.hasPath && r.pathOn) {
                Point p = r.curve.at(share);
                r.pathX->set(*object, p.x);
                r.pathY->set(*object, p.y);
            }
        });
        if (!ok) {
            r.dead = true;
            return;
        }
    }
    if (final) {
        // Ended before its callbacks run, so that they may kill or complete anything, itself too.
        r.dead = true;
        run(r.onUpdate, "Tween.onUpdate()");
        run(r.onComplete, "Tween.onComplete()");
        return;
    }
    run(r.onUpdate, "Tween.onUpdate()");
    // The update callback may have killed or completed this very tween; without the second check
    // its completion could still run, or run twice.
    if (finished && !r.dead) {
        r.dead = true;
        run(r.onComplete, "Tween.onComplete()");
    }
}

// Jumps to the end. An unstarted tween still reads its start values, because a yoyo with an odd
// repeat count ends on them; its onStart does not run.
void Juggler::finish(detail::Record& r)
{
    if (!r.started) {
        r.started = true;
        if (base::Object* object = targetOf(r)) {
            base::log::guarded("Tween.start()", [&] {
                for (std::size_t i = 0; i < r.trackCount; ++i) {
                    r.tracks[i].from = r.tracks[i].attribute->get(*object);
                }
                if (r.hasPath) {
                    r.curve.build({r.pathX->get(*object), r.pathY->get(*object)}, r.path);
                    r.pathOn = true;
                }
            });
        }
    }
    render(r, true);
}

void Juggler::end(detail::Record& r, bool complete)
{
    if (r.dead) {
        return;
    }
    if (complete) {
        finish(r);
    } else {
        r.dead = true;
    }
}

void Juggler::killTweensOf(const base::Object* target, bool complete)
{
    if (target == nullptr) {
        return;
    }
    ++_busy;
    // Tweens that the completions start lie past this count and survive, even on the same target.
    std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::Record& r = *_active[i];
        if (r.targeted && r.target.peek() == target) {
            end(r, complete);
        }
    }
    --_busy;
    if (_busy == 0) {
        tidy();
    }
}

void Juggler::killAll(bool complete)
{
    ++_busy;
    std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_active[i]->lasting) {
            end(*_active[i], complete);
        }
    }
    --_busy;
    if (_busy == 0) {
        tidy();
    }
}

bool Juggler::isTweening(const base::Object* target) const noexcept
{
    if (target == nullptr) {
        return false;
    }
    return std::any_of(_active.begin(), _active.end(), [&](const detail::Record* r) {
        // A tween counts from the moment its delay is over, also before its first step.
        return !r->dead && !r->paused && (r->started || r->delay <= r->elapsed) && r->targeted &&
               r->target.peek() == target;
    });
}

void Juggler::pauseTweensOf(const base::Object* target, bool pause) noexcept
{
    for (detail::Record* r : _active) {
        // Reaches tweens still waiting for their delay too; their clock stands still, because
        // advance skips paused records.
        if (!r->dead && r->targeted && r->target.peek() == target) {
            r->paused = pause;
        }
    }
}

std::size_t Juggler::count() const noexcept
{
    return static_cast<std::size_t>(
        std::count_if(_active.begin(), _active.end(), [](const detail::Record* r) { return !r->dead; }));
}

// Compacts in place and keeps the order: of A, B and C with B dead, A and C stay and B joins the
// free list. Call it only while _busy is zero.
void Juggler::tidy()
{
    auto keep = _active.begin();
    for (auto it = _active.begin(); it != _active.end(); ++it) {
        detail::Record* r = *it;
        if (!r->dead) {
            *keep++ = r;
            continue;
        }
        // Cuts off old handles before the record is reused: one made at generation 4 finds 5 and
        // does nothing.
        ++r->generation;
        r->target.reset();
        r->onStart.reset();
        r->onUpdate.reset();
        r->onComplete.reset();
        _free.push_back(r);
    }
    _active.erase(keep, _active.end());
}

// The handle.

detail::Record* Tween::live() const noexcept
{
    if (_record == nullptr || _record->generation != _generation || _record->dead) {
        return nullptr;
    }
    return _record;
}

// An ended tween gives null, so chained setters do nothing; a running one throws, since its start
// values and timing are in use.
detail::Record* Tween::configurable(std::string_view op) const
{
    detail::Record* r = live();
    if (r != nullptr && r->started) {
        throw base::Error(op, "Tween has started");
    }
    return r;
}

// Allowed while running: the next step applies the new curve at the progress reached, so the value
// may jump.
Tween& Tween::ease(Ease curve)
{
    if (detail::Record* r = live()) {
        r->ease = curve;
    }
    return *this;
}

Tween& Tween::delay(double seconds)
{
    if (detail::Record* r = configurable("Tween.delay()")) {
        // A negative wait becomes 0, and so does NaN, because std::max keeps its first argument
        // when the comparison is false.
        r->delay = std::max(0.0, seconds);
    }
    return *this;
}

Tween& Tween::repeat(int count)
{
    if (detail::Record* r = configurable("Tween.repeat()")) {
        r->repeat = count;
    }
    return *this;
}

Tween& Tween::lasting()
{
    if (detail::Record* r = configurable("Tween.lasting()")) {
        r->lasting = true;
    }
    return *this;
}

Tween& Tween::yoyo(bool on)
{
    if (detail::Record* r = configurable("Tween.yoyo()")) {
        r->yoyo = on;
    }
    return *this;
}

Tween& Tween::repeatDelay(double seconds)
{
    if (detail::Record* r = configurable("Tween.repeatDelay()")) {
        r->repeatDelay = std::max(0.0, seconds);
    }
    return *this;
}

Tween& Tween::set(std::string_view name, double value)
{
    if (detail::Record* r = configurable("Tween.set()")) {
        _juggler->addTrack(*r, "Tween.set()", name, value);
    }
    return *this;
}

Tween& Tween::path(Path path)
{
    if (detail::Record* r = configurable("Tween.path()")) {
        if (r->attributes == nullptr) {
            throw base::ArgumentError("Tween.path()", "no target to move");
        }
        r->pathX = r->attributes->find("x");
        r->pathY = r->attributes->find("y");
        if (r->pathX == nullptr || r->pathY == nullptr) {
            throw base::ArgumentError("Tween.path()", "target has no x and y", r->attributes->className());
        }
        // The curve is not laid out yet, because its first point is the target's position when the
        // tween starts.
        r->path = std::move(path);
        r->hasPath = true;
    }
    return *this;
}

// Works on a running tween too; setting a slot again replaces its earlier task.
Tween& Tween::setCallback(Slot slot, base::Task task)
{
    if (detail::Record* r = live()) {
        switch (slot) {
            case Slot::Start:
                r->onStart = std::move(task);
                break;
            case Slot::Update:
                r->onUpdate = std::move(task);
                break;
            case Slot::Complete:
                r->onComplete = std::move(task);
                break;
        }
    }
    return *this;
}

bool Tween::active() const noexcept
{
    return live() != nullptr;
}

void Tween::kill(bool complete)
{
    if (detail::Record* r = live()) {
        // Counts as a walk, so the record is not recycled while its own completion runs; inside a
        // callback, the outer walk does the tidying.
        ++_juggler->_busy;
        _juggler->end(*r, complete);
        if (--_juggler->_busy == 0) {
            _juggler->tidy();
        }
    }
}

}  // namespace tween
