#pragma once

#include <cstddef>

namespace platform {

/// Mesa's software rasteriser takes one of its scenes up again for new drawing once it reads,
/// without the lock of the scene's fence, that the fence has signalled, and lets go of the fence
/// then; it lets go of it once more when a later scene is sent, and when a wait for it ends the
/// same way. When this thread drops the last reference so while the last of the rasteriser's
/// threads to signal the fence is still inside, holding that lock, the fence is freed under that
/// thread, which goes on writing to it: under glibc's checking allocator a rasteriser thread
/// stuck in a freed condition variable and the frame waiting for the next scene for ever (in a
/// film picture's upload), without it glibc's "corrupted double-linked list". A busy machine
/// showed it about once in 440 early Backs of a film's screen.
///
/// So on a software rasteriser the drawing thread holds every scene it sends: after each GL call
/// of its that may send one (a present or flush, a change of target, an upload or read of a
/// picture that a scene still draws from or into), `hold` places a fence, which takes a
/// reference of the driver's fence of the last scene sent. It keeps it until a later fence has
/// passed: the driver's threads take up a scene only once every one of them is out of the one
/// before. The GL lets go of the driver's fence as soon as it sees a fence passed, so a second
/// fence on the same scene is the one looked at. A fence placed where the scene being drawn holds
/// draws ends that scene; after calls that sent it, there is none. Draws that read a picture the
/// GL drew into send the scene drawn so far themselves, and are held before (`Painter`).
class DriverScenes {
public:
    /// Starts holding on the calling thread, whose current context is about to draw, where its
    /// renderer is a software rasteriser with fences. Each call is matched by a `stop`.
    static void follow();
    /// Lets go of every fence held once the last `follow` is matched.
    static void stop() noexcept;
    /// After a GL call that may have sent a scene: holds the last scene sent, and lets go of the
    /// fences before the newest held one that has passed. Nothing where the thread does not hold.
    static void hold();
    /// Binds `framebuffer` as GL's framebuffer, and holds the scene of the one left when it was
    /// another: that change sends it.
    static void bindFramebuffer(unsigned framebuffer);
    /// Flushes the GL (`glFlush`), and holds the scene that this sends.
    static void flush();
    /// Whether the calling thread holds its scenes.
    [[nodiscard]] static bool holding() noexcept;
    /// The most fences that a hold of the calling thread found not yet passed, the new one
    /// included, among the few newest: how many scenes the driver has been seen drawing or
    /// waiting to draw at once. The driver makes a new scene only when every one it has is busy,
    /// so it has at most one more than this (counted up to the few looked at).
    [[nodiscard]] static std::size_t mostInFlight() noexcept;
    /// While one stands, the calling thread's holds leave `mostInFlight` as it is: for scenes
    /// sent only to have the driver take up those it keeps.
    class Uncounted {
    public:
        Uncounted() noexcept;
        ~Uncounted();
        Uncounted(const Uncounted&) = delete;
        Uncounted& operator=(const Uncounted&) = delete;
    };
    /// The fences the calling thread holds.
    [[nodiscard]] static std::size_t held() noexcept;
    /// The holds that the calling thread placed since it began holding.
    [[nodiscard]] static std::size_t placed() noexcept;
    /// Whether the oldest fence held has passed (none held counts as passed).
    [[nodiscard]] static bool oldestPassed();
};

}  // namespace platform
