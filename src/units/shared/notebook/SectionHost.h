#pragma once

#include <cstdint>

namespace units::shared::notebook {

/// The sections of a topic page: the photo, the recording and the drawing.
enum class Section : std::uint8_t { Photo, Recording, Drawing };

/// What a topic page's section asks of its notebook. Each notebook answers in its own way (which
/// buttons it locks, which of its prompts it stops); the section only says what it is doing.
class SectionHost {
public:
    /// The child pressed one of the section's buttons: the notebook's page tutorial and prompts
    /// give way.
    virtual void sectionPressed(Section section) = 0;
    /// The section works (a countdown, a shot, a recording, a playback) or has finished: while it
    /// works the other sections and the way back are locked and the notebook stays quiet.
    virtual void sectionBusy(Section section, bool busy) = 0;
    /// The notebook's help display is on: a press says what the button does instead.
    [[nodiscard]] virtual bool helpShown() const = 0;
    /// A section's help line has ended.
    virtual void sectionHelpEnded(Section section) = 0;

protected:
    SectionHost() = default;
    SectionHost(const SectionHost&) = default;
    SectionHost& operator=(const SectionHost&) = default;
    ~SectionHost() = default;
};

}  // namespace units::shared::notebook
