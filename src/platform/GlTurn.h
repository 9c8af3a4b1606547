#pragma once

namespace platform {

/// Mesa's software rasteriser (llvmpipe) is not safe with two contexts of a share group in its
/// code at once: a call of one context that maps a texture walks the scenes of every context of
/// the screen without the lock of the thread that fills them. A film's upload worker beside the
/// frame broke the memory of the process about every second run under glibc's checking allocator.
/// Done on the application's thread instead, the same work cost the frame its copies of pictures
/// and made the frame that reads a picture it drew wait for the rasteriser to draw it.
///
/// So where the window's context draws in software, the threads with a context of its share
/// group take turns, first come first served, and each makes its GL calls only in its turn. The
/// application's thread holds the turn whenever it runs, from the context made (`begin`) to the
/// context dropped (`end`), and gives it up while it sleeps between steps, at a step's end
/// (`pass`), and while it waits for a worker (`Away`); a worker holds it for each task (`Hold`).
/// A worker's uploads and drawings then go on while the application's thread sleeps, and its
/// steps cost the turn one lock while nobody waits. Elsewhere nothing takes turns: every call
/// returns at once.
class GlTurn {
public:
    /// Starts the taking of turns, with the turn given to the calling thread (the application's,
    /// whose context draws in software). Nothing when turns are taken already.
    static void begin();
    /// Ends the taking of turns: whoever waits goes on. Nothing when none are taken.
    static void end() noexcept;
    /// Whether threads take turns.
    [[nodiscard]] static bool on() noexcept;
    /// Whether the calling thread holds the turn.
    [[nodiscard]] static bool held() noexcept;
    /// Lets the threads that wait for the turn have it in the order they asked, then takes it
    /// back. Nothing where the calling thread does not hold it.
    static void pass();

    /// The turn held for a scope: taken at its start, unless the thread holds it already, and
    /// given back at its end.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        bool _took;
    };

    /// The turn given up for a scope in which its holder waits for another thread that may need
    /// it, and taken back at its end.
    class Away {
    public:
        Away() noexcept;
        ~Away();
        Away(const Away&) = delete;
        Away& operator=(const Away&) = delete;

    private:
        bool _gave;
    };

private:
    static bool take();
    static void give() noexcept;
};

}  // namespace platform
