#pragma once

// The C allocator's policy for a program that loads and drops whole scenes of pictures and
// sounds. Called by the application at start-up and by the game after a scene is gone.

namespace base {

/// Serves large blocks (decoded pictures, sound, atlas pages) from pages of their own that go
/// back to the system when freed, instead of letting the threshold for that grow with the first
/// large block freed, after which such blocks stay in the heap once freed; and has every thread
/// allocate from the one heap. Call once, early, before any thread starts.
void tuneAllocator() noexcept;

/// Gives the system the free memory that the allocator still holds.
void returnFreedMemory() noexcept;

}  // namespace base
