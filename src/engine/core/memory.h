#pragma once
// Heap memory and the process's resident size.

namespace engine {

// Hands the pages of freed heap memory back to the system. Loading a scene (the document, the
// new objects beside the old scene's, the pools and tiles of its first frame) takes the heap to
// its highest size; the pages freed afterwards lie scattered between live allocations, where
// the allocator keeps them resident (the resident size of a long run would step up at each
// scene change).
void ReleaseFreedMemory();

}  // namespace engine
