// Voice recordings: whatever the bytes, the reader gives at most the samples asked for, says why
// it stopped short of the end, and a whole reading writes back into a recording that reads the
// same samples, bit for bit.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "velbric/media/MicRecorder.h"

using velbric::media::MicRecorder;

namespace {

// Small enough that the fuzzer reaches the limit, large enough for a few frames.
constexpr std::size_t kMaxSamples = 1 << 16;

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> file(data, data + size);
    const MicRecorder::Reading reading = MicRecorder::read(file, kMaxSamples);
    if (reading.samples.size() > kMaxSamples) {
        std::abort();
    }
    if (reading.damage.empty() && !reading.samples.empty()) {
        const MicRecorder::Reading again = MicRecorder::read(MicRecorder::encodeFrame(reading.samples), kMaxSamples);
        if (!again.damage.empty() || !sameBits(again.samples, reading.samples)) {
            std::abort();
        }
    }
    return 0;
}
