#!/usr/bin/env python3
"""Writes the feelings game's seven character movies as scene sources.

A movie is one frame list of one atlas: frame n of the list is frame n + 1 of the movie. The
game steps the movies itself through section tables of its own (units/unit4/feelingsgame/
MovieSections.cpp); the frame counts here must match them. A section draws only a few poses and
repeats them, so equal frames share one atlas region.

    tools/feelings/movies.py            # writes data/unit4/feelingsgame/videos/<id>/<id>.yaml
"""
import os
import sys

# How each feeling moves: a motion of the cast and the face of the same name. Feelings that a
# question may put side by side never share a motion.
FEELINGS = {
    "happy": "hop", "sad": "sit", "angry": "march", "scared": "shake", "shy": "nod",
    "brave": "point", "proud": "cheer", "excited": "jump", "delighted": "clap",
    "embarrassed": "idle", "grouchy": "kick", "kind": "wave", "lonely": "sit", "worried": "walk",
}
LENGTHS = {"idle": 4.8, "hop": 0.6, "sit": 4.8, "march": 1.0, "shake": 1.0, "nod": 1.0, "point": 1.5,
           "cheer": 1.2, "jump": 1.0, "clap": 0.8, "kick": 1.0, "wave": 1.2, "walk": 0.8, "dance": 1.6}
# The other sections: motion, face, poses.
OTHERS = {
    "idle": ("idle", "happy", 2),
    "answer_right": ("cheer", "delighted", 4),
    "answer_right1": ("jump", "happy", 4),
    "answer_right2": ("dance", "delighted", 4),
    "answer_wrong": ("shake", "kind", 4),
    "payoff_with_present": ("idle", "happy", 2),
    "payoff_without_present": ("wave", "delighted", 4),
}

# id: (cast member, sections in order with their frame counts)
MOVIES = {
    "mippo": ("mippo", "idle 5, answer_right 25, answer_wrong 25, angry_cycle 41, angry_to_cycle 9, angry_to_idle 6, brave_cycle 51, brave_to_cycle 7, brave_to_idle 5, delighted_cycle 11, delighted_to_cycle 8, delighted_to_idle 5, embarrassed_cycle 36, embarrassed_to_cycle 8, embarrassed_to_idle 5, excited_cycle 32, excited_to_cycle 6, excited_to_idle 5, grouchy_cycle 36, grouchy_to_cycle 8, grouchy_to_idle 5, happy_cycle 12, happy_to_cycle 7, happy_to_idle 5, kind_cycle 29, kind_to_cycle 9, kind_to_idle 4, lonely_cycle 60, lonely_to_cycle 8, lonely_to_idle 5, proud_cycle 39, proud_to_cycle 6, proud_to_idle 5, sad_cycle 46, sad_to_cycle 9, sad_to_idle 5, scared_cycle 12, scared_to_cycle 7, scared_to_idle 5, shy_cycle 40, shy_to_cycle 10, shy_to_idle 5, worried_cycle 41, worried_to_cycle 6, worried_to_idle 5"),
    "bb": ("chick", "idle 5, answer_right1 25, answer_right2 25, answer_wrong 20, excited_cycle 14, excited_to_cycle 2, excited_to_idle 4, happy_cycle 12, happy_to_cycle 5, happy_to_idle 5, payoff_with_present 12, payoff_without_present 12"),
    "bommi": ("bommi", "idle 5, angry_cycle 41, angry_to_cycle 7, angry_to_idle 5, answer_right1 25, answer_right2 25, answer_wrong 20, brave_cycle 45, brave_to_cycle 4, brave_to_idle 4, delighted_cycle 12, delighted_to_cycle 5, delighted_to_idle 5, embarrassed_cycle 39, embarrassed_to_cycle 5, embarrassed_to_idle 4, excited_cycle 14, excited_to_cycle 2, excited_to_idle 6, grouchy_cycle 38, grouchy_to_cycle 5, grouchy_to_idle 5, kind_cycle 57, kind_to_cycle 5, kind_to_idle 6, lonely_cycle 62, lonely_to_cycle 7, lonely_to_idle 6, payoff_with_present 12, payoff_without_present 12, proud_cycle 12, proud_to_cycle 6, proud_to_idle 5, sad_cycle 63, sad_to_cycle 4, sad_to_idle 5, scared_cycle 38, scared_to_cycle 5, scared_to_idle 5, shy_cycle 38, shy_to_cycle 5, shy_to_idle 5, worried_cycle 39, worried_to_cycle 4, worried_to_idle 5"),
    "drakko": ("drakko", "idle 5, angry_cycle 40, angry_to_cycle 3, angry_to_idle 5, answer_right1 25, answer_right2 25, answer_wrong 20, brave_cycle 54, brave_to_cycle 5, brave_to_idle 5, delighted_cycle 12, delighted_to_cycle 6, delighted_to_idle 5, embarrassed_cycle 67, embarrassed_to_cycle 6, embarrassed_to_idle 6, excited_cycle 15, excited_to_cycle 5, excited_to_idle 5, grouchy_cycle 43, grouchy_to_cycle 5, grouchy_to_idle 5, kind_cycle 38, kind_to_cycle 12, kind_to_idle 5, payoff_with_present 5, payoff_without_present 5, proud_cycle 52, proud_to_cycle 6, proud_to_idle 5, scared_cycle 12, scared_to_cycle 5, scared_to_idle 5, shy_cycle 16, shy_to_cycle 5, shy_to_idle 5"),
    "okki": ("okki", "idle 5, angry_cycle 38, angry_to_cycle 4, angry_to_idle 4, answer_right1 25, answer_right2 25, answer_wrong 20, brave_cycle 32, brave_to_cycle 4, brave_to_idle 4, delighted_cycle 22, delighted_to_cycle 2, delighted_to_idle 4, embarrassed_cycle 40, embarrassed_to_cycle 5, embarrassed_to_idle 4, excited_cycle 14, excited_to_cycle 5, excited_to_idle 5, grouchy_cycle 41, grouchy_to_cycle 4, grouchy_to_idle 4, happy_cycle 36, happy_to_cycle 7, happy_to_idle 4, kind_cycle 39, kind_to_cycle 9, kind_to_idle 4, lonely_cycle 74, lonely_to_cycle 5, lonely_to_idle 4, payoff_with_present 12, payoff_without_present 12, proud_cycle 26, proud_to_cycle 8, proud_to_idle 3, sad_cycle 71, sad_to_cycle 5, sad_to_idle 2, scared_cycle 43, scared_to_cycle 3, scared_to_idle 3, shy_cycle 34, shy_to_cycle 4, shy_to_idle 3, worried_cycle 45, worried_to_cycle 5, worried_to_idle 3"),
    "caterpillar": ("tamsel", "idle 5, angry_cycle 33, angry_to_cycle 3, angry_to_idle 2, answer_right1 25, answer_right2 25, answer_wrong 20, grouchy_cycle 35, grouchy_to_cycle 3, grouchy_to_idle 3, happy_cycle 40, happy_to_cycle 3, happy_to_idle 3, payoff_with_present 12, payoff_without_present 12, sad_cycle 53, sad_to_cycle 4, sad_to_idle 4, worried_cycle 41, worried_to_cycle 2, worried_to_idle 2"),
    "rufa": ("rufa", "idle 5, answer_right1 25, answer_right2 25, answer_wrong 20, lonely_cycle 53, lonely_to_cycle 9, lonely_to_idle 5, payoff_with_present 12, payoff_without_present 12, sad_cycle 74, sad_to_cycle 5, sad_to_idle 5"),
}

LEAD = {"size": (400, 460), "at": (150, 177), "box": (240, 280), "height": 270}
FRIEND = {"size": (220, 270), "at": (10, 10), "box": (200, 255), "height": 220}


def poses(name):
    """Motion, face and the number of distinct poses of a section, and whether it loops."""
    if name in OTHERS:
        motion, face, k = OTHERS[name]
        return motion, face, k, name == "idle" or name.startswith("payoff")
    feeling, _, kind = name.partition("_")
    motion = FEELINGS[feeling]
    if kind == "cycle":
        return motion, feeling, 4, True
    if kind == "to_cycle":
        return motion, feeling, 2, False
    return "idle", "happy", 1, False


def frame(member, motion, face, time, look, extra=""):
    at, box = look["at"], look["box"]
    return (f"{{cast: {member}, motion: {motion}, face: {face}, time: {time:g}, height: {look['height']}, "
            f"at: [{at[0]}, {at[1]}], box: [{box[0]}, {box[1]}]{extra}}}")


def movie(movie_id, member, table):
    look = LEAD if movie_id == "mippo" else FRIEND
    lines = [f"# {movie_id}'s movie for the feelings game, written by tools/feelings/movies.py: do not edit.",
             f"scene: units.unit4.feelingsgame.videos::{movie_id.capitalize()}Movie",
             "atlases:", "  frames: {}", "animations:",
             f"  {movie_id}:", "    atlas: frames", f"    size: [{look['size'][0]}, {look['size'][1]}]",
             "    pivot: top_left", "    frames:"]
    total = 0
    for entry in table.split(", "):
        name, count = entry.rsplit(" ", 1)
        count = int(count)
        motion, face, k, loops = poses(name)
        k = min(k, count)
        extra = ", holds: unit4/feelingsgame/present.svg" if name == "payoff_with_present" else ""
        for i in range(count):
            # A loop shows each pose for two frames, over and over; a passage moves through its
            # poses once.
            pose = (i // 2) % k if loops else min(k - 1, i * k // count)
            if name.endswith("_to_cycle") and pose == 0:
                lines.append("      - " + frame(member, "idle", face, 0, look, extra))
                continue
            time = pose * LENGTHS[motion] / k
            lines.append("      - " + frame(member, motion, face, time, look, extra))
        total += count
    return lines, total


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "unit4", "feelingsgame",
                        "videos")
    for movie_id, (member, table) in MOVIES.items():
        lines, total = movie(movie_id, member, table)
        folder = os.path.join(root, movie_id)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, movie_id + ".yaml"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        print(f"{movie_id}: {total} frames", file=sys.stderr)


if __name__ == "__main__":
    main()
