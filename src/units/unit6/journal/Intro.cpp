/*
 * Hands this layout, the JournalData type and kTiming to the shared introduction player.
 */
#include "units/unit6/journal/Intro.h"

#include "units/unit6/journal/JournalData.h"

namespace units::unit6::journal {

base::Ref<shared::notebook::NotebookIntro> Intro::play()
{
    return shared::notebook::NotebookIntro::on<JournalData>(*this, kTiming);
}

}  // namespace units::unit6::journal
