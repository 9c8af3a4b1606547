#pragma once

#include <cstdint>

namespace velbric::assets {

class Sequence;
class SequenceState;

/// What a sequence tells its listener. Each sequence keeps one per listener and refills it for
/// every dispatch; a listener that keeps it beyond the call copies it.
class SequenceEvent {
public:
    static constexpr std::int32_t PLAY = 0;
    static constexpr std::int32_t STOP = 1;
    static constexpr std::int32_t FINISH = 2;

    SequenceEvent(Sequence* sequence, std::int32_t type, SequenceState* state) noexcept
        : _sequence(sequence), _type(type), _state(state)
    {
    }
    [[nodiscard]] Sequence* sequence() const noexcept { return _sequence; }
    [[nodiscard]] std::int32_t type() const noexcept { return _type; }
    /// The state that started, stopped or finished.
    [[nodiscard]] SequenceState* state() const noexcept { return _state; }

private:
    friend class Sequence;
    Sequence* _sequence;
    std::int32_t _type;
    SequenceState* _state;
};

/// Receives the events of the sequences it listens to. Held weakly by them.
class SequenceListener {
public:
    virtual void onSequenceEvent(const SequenceEvent& event) = 0;

protected:
    SequenceListener() = default;
    SequenceListener(const SequenceListener&) = default;
    SequenceListener& operator=(const SequenceListener&) = default;
    ~SequenceListener() = default;
};

}  // namespace velbric::assets
