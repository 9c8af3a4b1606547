#pragma once

#include "base/Ref.h"
#include "units/unit3/song/SongFilm.h"

namespace velbric::media {
class MicRecorder;
}

namespace units::unit3::song {

/// The child sings over the tune alone while the film plays, and the microphone records it from
/// the film's start until the scene leaves (at the film's end, or by back). The recording is
/// made in memory and saved whole through the work saver in place of the last one; leaving
/// before the film has started keeps the last one.
class RecordYourself : public SongFilm {
    VELBRIC_NODE(RecordYourself, "units.unit3.song::RecordYourself")
public:
    RecordYourself();
    void update(double elapsed) override;

protected:
    void onAddedToStage() override;
    void filmEvent(int type) override;
    void endMedia() override;
    void onDispose() override;

private:
    base::Ref<velbric::media::MicRecorder> _recorder;
    bool _recording = false;
};

}  // namespace units::unit3::song
