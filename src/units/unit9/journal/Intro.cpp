#include "units/unit9/journal/Intro.h"

#include "units/unit9/journal/JournalData.h"

namespace units::unit9::journal {

base::Ref<shared::notebook::NotebookIntro> Intro::play()
{
    return shared::notebook::NotebookIntro::on<JournalData>(*this, kTiming, &JournalData::audio_sfx_mippogiggleshort);
}

}  // namespace units::unit9::journal
