/*
 * Builds an agent's animations from a state table and runs its states and one-shot callbacks.
 * `create` turns the table into four nodes, one per facing, which must exist before a state is
 * chosen. `setState` then starts the named state in each facing that has a sequence, and `setView`
 * picks the node `playing` asks about. `update` moves the agent first and tests the callbacks
 * afterwards, using each slot's serial to notice a callback that was replaced during the step.
 */
#include "units/unit0/exploration/ai/AIObject.h"

#include <cctype>
#include <string>
#include <typeinfo>

#include "base/Error.h"
#include "units/unit0/exploration/ai/AIObjectSequenceState.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Sequence.h"

namespace units::unit0::exploration::ai {

using base::make;
using base::Ref;
using velbric::assets::Animation;
using velbric::assets::Sequence;
using velbric::assets::SequenceState;
using velbric::ui::SequenceNode;

namespace {

// The position of a letter is its view number: n is 0, s is 1, e is 2, w is 3. `_sequences` and
// the offsets use the same order.
constexpr const char* kFacingLetters = "nsew";
constexpr int kPivotX = 512;
constexpr int kPivotY = 362;

std::string lower(std::string_view text)
{
    std::string out(text);
    for (auto& c : out) {
        // The cast to unsigned char is needed because `std::tolower` is undefined for negative
        // values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

/// A readable class name for messages ("units::unit0::...::Bus").
std::string nameOf(const AIObject& object)
{
    // `typeid` on a polymorphic reference gives the class of the actual object, so messages name
    // the derived agent.
    return typeid(object).name();
}

}  // namespace

// A derived agent must override this; the base has no state table to build from.
void AIObject::config(ExplorationMap* /*map*/, std::string_view /*prefix*/)
{
    throw base::Error(nameOf(*this) + ".config(): not implemented");
}

void AIObject::create(std::string_view prefix, std::initializer_list<StateRow> states,
                      std::array<std::array<float, 2>, 4> offsets, int width, int height)
{
    std::array<std::vector<Ref<SequenceState>>, 4> perFacing;
    const std::string stem = lower(prefix);
    for (const StateRow& row : states) {
        const std::string name = lower(row.name);
        const std::string facings = lower(row.facings);
        _stateNames.push_back(name);
        _stateLoops.push_back(row.loops);
        int view = row.view;
        if (view == -2) {
            // A single letter forces its own facing, so "e" gives 2; "nsew" gives -1, which keeps
            // the current view.
            view = facings.size() == 1 ? static_cast<int>(std::string_view(kFacingLetters).find(facings[0])) : -1;
        }
        _stateViews.push_back(view);
        for (char letter : facings) {
            const auto facing = std::string_view(kFacingLetters).find(letter);
            if (facing == std::string_view::npos) {
                throw base::ArgumentError("AIObject.create()", "unknown facing", std::string(1, letter));
            }
            // For example "av_saltador", "lesiona" and "s" give "av_saltador_lesiona_s".
            const std::string id = stem + "_" + name + "_" + letter;
            Ref<Animation> animation;
            float scale = 1;
            if (letter == 'e' || letter == 'w') {
                animation = base::cast<Animation>(_data->getAnimationById(id, true, true));
                if (!animation) {
                    animation = base::cast<Animation>(
                        _data->getAnimationById(stem + "_" + name + (letter == 'e' ? "_s" : "_n"), true));
                    scale = -1;
                }
            } else {
                animation = base::cast<Animation>(_data->getAnimationById(id, true));
            }
            animation->setPivotX(kPivotX);
            animation->setPivotY(kPivotY);
            // Facings may hold different states, so a state's place here can differ from its
            // number: with rows "nsew", "e", "s", the third row (state 2) is second in the south
            // sequence. That is why `setState` selects by name.
            perFacing[facing].push_back(make<AIObjectSequenceState>(name, animation, scale));
        }
    }
    std::array<iso::IsoView, 4> views;
    for (std::size_t f = 0; f < 4; ++f) {
        Ref<Sequence> sequence;
        // A facing without states still gets a node, with a null sequence, which `setState` skips.
        if (!perFacing[f].empty()) {
            sequence = make<Sequence>(std::string(1, kFacingLetters[f]), "", std::move(perFacing[f]), 1);
        }
        _sequences[f] = make<SequenceNode>(sequence);
        views[f] = iso::IsoView(width, height, _sequences[f], false, offsets[f][0], offsets[f][1]);
    }
    init(0, views[0], views[1], views[2], views[3]);
}

// A number outside the table gives an empty name, which `setState` takes as "show nothing". The
// view points into `_stateNames`.
std::string_view AIObject::stateName(int s) const
{
    return s >= 0 && s < static_cast<int>(_stateNames.size())
               ? std::string_view(_stateNames[static_cast<std::size_t>(s)])
               : std::string_view();
}

void AIObject::setState(int s)
{
    _onFinishMoving.set(nullptr);
    // An unknown number, such as `STATE_NONE`, has no row, so loops and view both become -1.
    const bool known = s >= 0 && s < static_cast<int>(_stateNames.size());
    setState(s, known ? _stateLoops[static_cast<std::size_t>(s)] : -1,
             known ? _stateViews[static_cast<std::size_t>(s)] : -1);
}

void AIObject::setState(int s, int loops, int view, Callback onFinishMoving, Callback onFinishPlaying,
                        Callback onStateTime, double onStateTimeTime)
{
    // Stored before `setView` runs, since that reads `_state` to decide whether anything is shown.
    _state = s;
    _stateTime = 0;
    const std::string_view name = stateName(s);
    for (auto& node : _sequences) {
        if (!node || node->sequence() == nullptr) {
            continue;
        }
        if (name.empty()) {
            node->setState(-1);
        } else {
            node->setStateById(name, loops);
        }
    }
    // The setter runs in either case, so that the shown node and its mirroring follow the state.
    setView(view != -1 ? view : this->view());
    // Set after `setView`, so a state missing from the facing throws before these callbacks are
    // installed.
    _onFinishMoving.set(std::move(onFinishMoving));
    _onFinishPlaying.set(std::move(onFinishPlaying));
    _onStateTime.set(std::move(onStateTime));
    _onStateTimeTime = onStateTimeTime;
}

void AIObject::setView(int view)
{
    IsoDynamicObject::setView(view);
    // With no state there is no current node, and `playing` answers false.
    if (_state < 0) {
        _sequence = nullptr;
        return;
    }
    auto& node = _sequences[static_cast<std::size_t>(this->view())];
    _sequence = node.get();
    auto* state = node->state();
    if (state == nullptr) {
        stateNotFound(_state, this->view());
    }
    // The cast holds because `create` fills the sequences with this type alone. The scale is set
    // per state, as one facing may mix its own drawings with mirrored ones.
    node->setScaleX(static_cast<AIObjectSequenceState&>(*state).scaleX());
}

bool AIObject::playing() const
{
    return _sequence != nullptr && _sequence->sequence() != nullptr && _sequence->sequence()->playing();
}

void AIObject::stateNotFound(int s, int view) const
{
    throw base::Error(nameOf(*this) + ": state not found - " + std::to_string(s) + ", view - " + std::to_string(view));
}

void AIObject::settle(Slot& slot, Callback& putAside, unsigned serial, bool due)
{
    if (!putAside) {
        return;
    }
    if (due) {
        if (slot.serial != serial) {
            slot.set(nullptr);  // What an earlier callback of this step put there goes too.
        }
        Callback run = std::move(putAside);
        run();
    } else if (slot.serial == serial) {
        // Written to `fn` directly: going through `set` would raise the serial and count as a
        // change.
        slot.fn = std::move(putAside);
    }
}

void AIObject::update(double elapsed)
{
    // The callbacks as they stand are put aside (moved, so that a steady frame allocates nothing);
    // one set during this step is first tested in the next.
    Callback moved = std::move(_onFinishMoving.fn);
    Callback played = std::move(_onFinishPlaying.fn);
    Callback timed = std::move(_onStateTime.fn);
    const unsigned movedSerial = _onFinishMoving.serial;
    const unsigned playedSerial = _onFinishPlaying.serial;
    const unsigned timedSerial = _onStateTime.serial;
    // Copied because a `setState` during the step overwrites the member.
    const double threshold = _onStateTimeTime;
    try {
        IsoDynamicObject::update(elapsed);
    } catch (...) {
        // A failed step gives the callbacks back, so they are tested again next time.
        settle(_onFinishMoving, moved, movedSerial, false);
        settle(_onFinishPlaying, played, playedSerial, false);
        settle(_onStateTime, timed, timedSerial, false);
        throw;
    }
    // Added before the test: with a threshold of 1 and steps of 0.4, the callback runs on the
    // third step, at 1.2.
    _stateTime += elapsed;
    settle(_onFinishMoving, moved, movedSerial, moved && !moving());
    settle(_onFinishPlaying, played, playedSerial, played && !playing());
    // Each condition is read after the earlier callbacks have run. If one of them enters a new
    // state, the time is 0 again, so a callback waiting for 2 seconds is not due and, its serial
    // being outdated, is dropped.
    settle(_onStateTime, timed, timedSerial, timed && _stateTime >= threshold);
}

}  // namespace units::unit0::exploration::ai
