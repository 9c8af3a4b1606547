/*
 * Passes each note to one process-wide recorder, kept in a function's static, and drops it while
 * none is set.
 */
#include "platform/Journal.h"

#include <utility>

namespace platform::journal {
namespace {

Recorder& recorder()
{
    static Recorder r;
    return r;
}

}  // namespace

void note(std::string_view kind, std::string_view id)
{
    if (recorder()) {
        recorder()(kind, id);
    }
}

void setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

}  // namespace platform::journal
