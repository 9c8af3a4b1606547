/*
 * Scans first, so a scene without repeating states comes back unchanged; otherwise it works on a
 * copy, where each such state's animation list is replaced by its picture, repeated.
 */
#include "LastingStates.h"

#include <algorithm>
#include <cmath>

namespace content {

Scene LastingStates::filled(const Scene& scene, const std::map<std::string, Lengths>& lengths,
                            const std::vector<MediaResult>& casts)
{
    bool any = false;
    for (auto& s : scene.sequences) {
        for (auto& st : s.states) {
            any = any || !st.repeat.empty();
        }
    }
    if (!any) {
        return scene;
    }
    Scene out = scene;
    for (auto& s : out.sequences) {
        for (auto& st : s.states) {
            if (st.repeat.empty()) {
                continue;
            }
            double longest = 0;
            for (auto& [locale, sounds] : lengths) {
                longest = std::max(longest, sounds.at(st.lasts));
            }
            auto a = static_cast<size_t>(indexOf(scene.animations, st.repeat));
            auto& anim = scene.animations[a];
            auto frames = anim.castRequest.is_null() ? anim.frames.size() : casts[a].frames.size();
            double once = static_cast<double>(std::max<size_t>(1, frames)) / 12.0 /
                          std::max(1e-6, static_cast<double>(anim.speed) * static_cast<double>(s.speed));
            // Rounded up, so the picture does not end before the sound: 6 frames at speed 1 last
            // 0.5 s, so 1.2 s takes 3 plays. The 1e-9 keeps an exact fit from gaining one more.
            auto times = std::max(1, static_cast<int>(std::ceil(longest / once - 1e-9)));
            st.animations.assign(static_cast<size_t>(times), st.repeat);
        }
    }
    return out;
}

}  // namespace content
