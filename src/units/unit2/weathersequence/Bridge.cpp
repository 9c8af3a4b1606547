/*
 * Keeps what lies in a bridge's slots and judges it once it is full. Pre-placed pictures are set
 * at construction, `drop` adds blocks and marks the right ones, and `press` frees a loose block's
 * slots. `judge` then accepts the bridge or clears its loose slots and lists their blocks for
 * `fallen`. Slots count from 1 for callers and from 0 in `_slots`.
 */
#include "units/unit2/weathersequence/Bridge.h"

#include <string>

#include "base/Error.h"

namespace units::unit2::weathersequence {

bool BlockId::inOrder() const
{
    if (mixed || pictures.empty()) {
        return false;
    }
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        // Equal steps fail as well as falling ones, but a gap passes: 1-3 is in order.
        if (pictures[i] <= pictures[i - 1]) {
            return false;
        }
    }
    return true;
}

std::string BlockId::text() const
{
    if (mixed) {
        return "mixed";
    }
    std::string out = std::to_string(group) + "." + std::to_string(story);
    for (int k : pictures) {
        out += "-" + std::to_string(k);
    }
    return out;
}

Bridge::Bridge(const SubRound& sub, int target)
    : Bridge(sub.slots, target, std::vector<int>(sub.lockedSlots().begin(), sub.lockedSlots().end()))
{
}

Bridge::Bridge(int slots, int target, std::vector<int> preplaced)
    : _slots(static_cast<std::size_t>(slots)), _target(target)
{
    // A pre-placed slot keeps block number -1 and counts as right, so neither `press` nor `judge`
    // clears it.
    for (int n : preplaced) {
        auto& s = slot(n);
        s.id = BlockId{.group = slots, .story = target, .pictures = {n}};
        s.right = true;
        s.preplaced = true;
    }
}

bool Bridge::free(int n) const
{
    return !slot(n).id.has_value();
}

bool Bridge::right(int n) const
{
    return slot(n).right;
}

const BlockId* Bridge::at(int n) const
{
    const auto& s = slot(n);
    return s.id ? &*s.id : nullptr;
}

// Stops at the first gap: with only slot 2 of 3 pre-placed it gives 0, and 2 once slot 1 is
// filled.
int Bridge::filledFromStart() const
{
    int k = 0;
    while (k < slots() && _slots[static_cast<std::size_t>(k)].id) {
        ++k;
    }
    return k;
}

bool Bridge::full() const
{
    return filledFromStart() == slots();
}

bool Bridge::rightFor(const BlockId& id, int n) const
{
    return !id.row() && id.group == slots() && id.story == _target && id.pictures.front() == n;
}

Bridge::Drop Bridge::drop(int block, const BlockId& id, int n)
{
    if (id.row()) {
        if (n != 1) {
            return Drop::Taken;
        }
        // A row needs the whole bridge, so a single filled or pre-placed slot refuses it before
        // anything is written.
        for (const auto& s : _slots) {
            if (s.id) {
                return Drop::Taken;
            }
        }
        for (auto& s : _slots) {
            s.id = id;
            s.block = block;
        }
        // Wrong drops are remembered too, and `press` and `judge` leave `_last` as it is.
        _last = id;
        return Drop::Wrong;  // a row is judged as a whole, never fixed by its first picture
    }
    auto& s = slot(n);
    if (s.id) {
        return Drop::Taken;
    }
    s.id = id;
    s.block = block;
    s.right = rightFor(id, n);
    _last = id;
    return s.right ? Drop::Right : Drop::Wrong;
}

void Bridge::press(int block)
{
    for (auto& s : _slots) {
        if (s.block == block && !s.right && !s.preplaced) {
            s = Slot{};
        }
    }
}

Bridge::Verdict Bridge::judge()
{
    if (!full()) {
        return Verdict::NotFull;
    }
    bool ok = true;
    // A row enters only an empty bridge and fills it, so the first slot tells whether the whole
    // bridge is one row.
    const BlockId& first = *_slots.front().id;
    if (first.row()) {
        // The target story is not compared: a complete row of another story of this length passes.
        // The size check refuses 1-3 on three slots.
        ok = first.inOrder() && first.group == slots() && static_cast<int>(first.pictures.size()) == slots();
    } else {
        for (int n = 1; n <= slots(); ++n) {
            ok = ok && rightFor(*slot(n).id, n);
        }
    }
    _fallen.clear();
    if (!ok) {
        for (auto& s : _slots) {
            if (!s.right && !s.preplaced) {
                // A row has the same block number in each slot, so comparing with the last entry
                // lists it once.
                if (_fallen.empty() || _fallen.back() != s.block) {
                    _fallen.push_back(s.block);
                }
                s = Slot{};
            }
        }
    }
    return ok ? Verdict::Right : Verdict::Wrong;
}

Bridge::Slot& Bridge::slot(int n)
{
    // Numbers below 1 become the largest index, which lies past the end of the vector.
    return base::at(_slots, n < 1 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(n - 1), "Bridge.slot");
}

const Bridge::Slot& Bridge::slot(int n) const
{
    return base::at(_slots, n < 1 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(n - 1), "Bridge.slot");
}

}  // namespace units::unit2::weathersequence
