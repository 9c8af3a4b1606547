#pragma once

#include <array>
#include <concepts>
#include <string_view>

#include "base/Ref.h"
#include "units/unit9/journal/JournalDataLayouts.h"
#include "units/unit9/journal/PageHost.h"
#include "velbric/assets/AudioListener.h"

namespace velbric::assets {
class Audio;
}

namespace units::unit9::journal {

class JournalData;
class JournalExtendedData;

/// What a shape's left page says about the shape (the node `info` of `page2`): its two views and
/// its name, one group per shape, of which the open page's shows. A tap on it says what the shape
/// is like: its faces, and whether it rolls or stacks. Made by the notebook's scene file; the book
/// owns it.
class InfoSense : public journaldata_layouts::layout_S_book_S_page2_S_info, public velbric::assets::AudioListener {
    VELBRIC_NODE(InfoSense, "units.unit9.journal::InfoSense")
public:
    /// A shape's group and the line that tells what it is like.
    struct Fact {
        std::string_view tag;
        base::Ref<velbric::assets::Audio> (JournalData::*line)() const;
    };
    /// The six solids, in the order of the index pages.
    static const std::array<Fact, 6> kFacts;

    InfoSense() = default;

    void setData(JournalExtendedData& data);
    /// The notebook, held weakly.
    template <class J>
    requires std::derived_from<J, base::Object> && std::derived_from<J, PageHost>
    void setJournal(J* journal)
    {
        _journalOwner = base::Weak<const base::Object>(static_cast<const base::Object*>(journal));
        _journal = journal;
    }

    /// The page of the shape `tag` opens: its group shows, the others hide.
    void showElements(std::string_view tag);
    /// The page has closed: no shape shows, and a line about one is cut.
    void hideElements();
    /// The shown shape, empty for none.
    [[nodiscard]] std::string_view shown() const noexcept { return _shown; }
    /// A line about the shape is playing.
    [[nodiscard]] bool getReproduceHelp() const noexcept { return _speaking != nullptr; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    [[nodiscard]] PageHost* journal() const;
    [[nodiscard]] const Fact* fact() const;
    void quiet();

    base::Weak<const base::Object> _journalOwner;
    PageHost* _journal = nullptr;
    base::Weak<const base::Object> _dataOwner;
    JournalExtendedData* _data = nullptr;
    std::string_view _shown;
    velbric::assets::Audio* _speaking = nullptr;
};

}  // namespace units::unit9::journal
