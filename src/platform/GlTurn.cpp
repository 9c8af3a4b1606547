#include "platform/GlTurn.h"

#include <GLES2/gl2.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "platform/GlProfiles.h"

namespace platform {
namespace {

// Tickets served in order: a thread that asks takes the next, and has the turn when it is served.
struct Turns {
    std::mutex lock;
    std::condition_variable changed;
    bool on = false;
    int members = 0;            // The contexts of the share group that take turns.
    std::uint64_t out = 0;      // Tasks sent to workers and not finished.
    std::uint64_t round = 0;    // Counted at each start of the turns: a turn held in an earlier round is no turn.
    std::uint64_t next = 0;     // The ticket of the next thread to ask.
    std::uint64_t serving = 0;  // The ticket whose turn it is.
};

Turns& turns()
{
    static Turns t;
    return t;
}

thread_local std::uint64_t tHeldIn = 0;  // The round in which the thread holds the turn, or none.

}  // namespace

void GlTurn::begin()
{
    Turns& t = turns();
    const std::lock_guard lock(t.lock);
    if (t.members++ > 0) {
        return;
    }
    t.on = true;
    ++t.round;
    t.serving = t.next++;  // The caller's ticket.
    tHeldIn = t.round;
}

void GlTurn::end() noexcept
{
    Turns& t = turns();
    {
        const std::lock_guard lock(t.lock);
        if (t.members == 0 || --t.members > 0) {
            return;
        }
        t.on = false;
        tHeldIn = 0;
    }
    t.changed.notify_all();
}

bool GlTurn::on() noexcept
{
    Turns& t = turns();
    const std::lock_guard lock(t.lock);
    return t.on;
}

bool GlTurn::held() noexcept
{
    return tHeldIn != 0;
}

bool GlTurn::take()
{
    if (tHeldIn != 0) {
        return false;
    }
    Turns& t = turns();
    std::unique_lock lock(t.lock);
    if (!t.on) {
        return false;
    }
    const std::uint64_t round = t.round;
    const std::uint64_t ticket = t.next++;
    t.changed.wait(lock, [&] { return !t.on || t.round != round || t.serving == ticket; });
    if (!t.on || t.round != round) {
        return false;
    }
    tHeldIn = round;
    return true;
}

void GlTurn::give() noexcept
{
    if (tHeldIn == 0) {
        return;
    }
    Turns& t = turns();
    {
        const std::lock_guard lock(t.lock);
        if (t.on && t.round == tHeldIn) {
            ++t.serving;
        }
        tHeldIn = 0;
    }
    t.changed.notify_all();
}

void GlTurn::sent() noexcept
{
    Turns& t = turns();
    const std::lock_guard lock(t.lock);
    ++t.out;
}

void GlTurn::finished() noexcept
{
    Turns& t = turns();
    {
        const std::lock_guard lock(t.lock);
        if (t.out > 0) {
            --t.out;
        }
    }
    t.changed.notify_all();
}

void GlTurn::settle()
{
    Turns& t = turns();
    const bool gave = tHeldIn != 0;
    give();
    {
        std::unique_lock lock(t.lock);
        t.changed.wait(lock, [&t] { return t.out == 0; });
    }
    if (gave) {
        take();
    }
}

GlTurn::Hold::Hold() : _took(take()) {}

GlTurn::Hold::~Hold()
{
    if (_took) {
        give();
    }
}

GlTurn::Away::Away() noexcept : _gave(held())
{
    if (_gave) {
        give();
    }
}

GlTurn::Away::~Away()
{
    if (_gave) {
        take();
    }
}

GlTurn::Member::Member() : _takesTurns(false)
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _takesTurns = renderer != nullptr && isSoftwareRenderer(renderer);
    if (_takesTurns) {
        begin();
    }
}

GlTurn::Member::~Member()
{
    if (_takesTurns) {
        end();
    }
}

}  // namespace platform
