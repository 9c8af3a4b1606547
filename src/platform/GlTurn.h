#pragma once

namespace platform {

/// Mesa's software rasteriser (llvmpipe) is not safe with two contexts of a share group in its
/// code at once: a call of one context that maps a texture walks the scenes of every context of
/// the screen without the lock of the thread that fills them. A film's upload worker beside the
/// frame broke the memory of the process about every second run under glibc's checking allocator.
/// Done on the application's thread instead, the same work cost the frame its copies of pictures
/// and made the frame that reads a picture it drew wait for the rasteriser to draw it.
///
/// So where a context that draws in software shares its objects with a worker's, the threads of
/// the share group take turns, first come first served, and each makes its GL calls only in its
/// turn. The turns belong to the contexts made beside another (`Member`, which every
/// `SharedContext` is): the first made gives the turn to the thread that made it, the
/// application's, and the taking of turns ends with the last one gone. So whatever makes a
/// worker's context, the window, the simulated device or a test, makes its turns with it. The
/// application's thread holds the turn whenever it runs, and gives it up while it sleeps between
/// steps, at a simulated step's start and end (`settle`), and while it waits for a worker
/// (`Away`); a worker holds it for each task (`Hold`). A worker's uploads and drawings then go on
/// while the application's thread sleeps, and its steps cost the turn one lock while nobody waits.
/// Elsewhere nothing takes turns: every call returns at once.
class GlTurn {
public:
    /// One more context of the share group takes turns. The first starts the taking of turns,
    /// with the turn given to the calling thread (the application's, whose context it shares).
    static void begin();
    /// One fewer: with the last, the taking of turns ends and whoever waits goes on. Nothing when
    /// none are taken.
    static void end() noexcept;
    /// Whether threads take turns.
    [[nodiscard]] static bool on() noexcept;
    /// Whether the calling thread holds the turn.
    [[nodiscard]] static bool held() noexcept;

    /// Counts a task sent to a worker of the share group, until the worker says it `finished`:
    /// sent before the worker can see it.
    static void sent() noexcept;
    static void finished() noexcept;
    /// Gives up the turn until every task sent to a worker is finished, then takes it back, so that
    /// what the calling thread sent is done, in whatever order the workers ran it, when this returns.
    /// Without turns it waits for the tasks all the same.
    static void settle();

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

    /// A context made beside the calling thread's current one, for the life of this: where the
    /// current one draws in software, it takes turns (`begin`, and `end` when it goes). Made on
    /// the application's thread, with that context current.
    class Member {
    public:
        Member();
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        bool _takesTurns;
    };

private:
    static bool take();
    static void give() noexcept;
};

}  // namespace platform
