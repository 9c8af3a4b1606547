#pragma once

#include "base/Ref.h"
#include "units/shared/notebook/NotebookIntro.h"
#include "units/unit6/journal/JournalDataLayouts.h"
#include "velbric/assets/AudioType.h"

namespace units::unit6::journal {

/// The notebook's introduction on the first visit of a run (the layout `intro` of its scene
/// file): three pictures cross-fade while Mippo and the notebook talk, then the book is asked for.
/// In its second step come the notebook's answer at 1.2 s and the line about the senses at 2.2 s; a skip cuts the
/// voices. The notebook adds it to its scene, starts it and skips it; the scene owns it.
class Intro : public journaldata_layouts::layout_S_intro {
    VELBRIC_NODE(Intro, "units.unit6.journal::Intro")
public:
    static constexpr shared::notebook::NotebookIntro::Timing kTiming{.aboutDelay = 2.2,
                                                                     .skipStops = velbric::assets::AudioType::VOICE};

    Intro() = default;

    /// Runs the first step.
    void iniciaAnimacion();
    /// The notebook's skip button.
    void paraAnimacion();
    /// The next step to run, 0 to 3; 4 once the last one has run.
    [[nodiscard]] unsigned pasosIntro() const;
    /// The notebook it plays on, once on stage.
    [[nodiscard]] shared::notebook::IntroHost* journal() const;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    shared::notebook::NotebookIntro& player();

    base::Ref<shared::notebook::NotebookIntro> _player;
    shared::notebook::IntroHost* _journal = nullptr;
};

}  // namespace units::unit6::journal
