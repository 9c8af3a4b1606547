#pragma once

// Movies written as their sections. A movie is a picture of one cast member whose frames come in
// named runs (`sections: {idle: 5, sad_cycle: 46, ...}`, end to end from frame 1); how each run
// moves is its look, written once for every movie of the scene under the pictures' table option
// `.sections` (usually in an include that the movies share):
//
//     animations:
//       .sections:
//         idle: {motion: idle, face: happy, poses: 2, loop: true}
//         "{sad,lonely}_cycle": {motion: sit, face: $1, poses: 4, loop: true}
//         sad_to_cycle: {motion: sit, face: sad, poses: 2, from: idle}
//       mippo:
//         size: [400, 460]
//         movie: {cast: mippo, height: 270, at: [150, 177], box: [240, 280]}
//         sections: {idle: 5, sad_cycle: 46, sad_to_cycle: 9}
//
// A look draws `poses` evenly spaced moments of one pass of its motion. A loop shows each pose for
// two frames, over and over; any other run moves through its poses once, spread over its frames.
// `from` draws the first pose standing at the start of that motion instead, so that a run can set
// out from rest; `holds` puts a thing in the figure's hand. Equal frames share one atlas region,
// so a long run costs no more than its poses. The sections go into the bindings with their frames,
// for the program that steps the movie. Owned by the scene's table reader, for one scene.

#include <map>
#include <string>

#include "Model.h"
#include "SourceContext.h"

namespace content {

class MovieSections {
public:
    /// Reads the looks of `.sections`, by section name or id pattern (`$1` is the part chosen).
    void readLooks(const YAML::Node& looks, const SourceContext& c);

    /// Fills a movie picture's frames and sections: `figure` is the cast layer every frame draws,
    /// `sections` the runs by name with their frame counts, in frame order.
    void expand(AnimationEntry& movie, const Layer& figure, const YAML::Node& sections, const SourceContext& c) const;

    /// The bindings' table of each movie's sections (`ANIMATION_<ID>_SECTIONS`), for the class's
    /// body; empty when the scene has no movie.
    static std::string bindings(const Scene& scene);

private:
    struct Look {
        std::string motion, face, from, holds;
        int poses = 1;
        bool loop = false;
        Where where;
    };

    std::map<std::string, Look> _looks;
};

}  // namespace content
