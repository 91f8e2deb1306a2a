#pragma once

namespace marchland {

/// The first step of a program that draws, before anything takes memory. A driver that draws on the processor takes
/// the memory of each frame's picture from the heap and gives it back once the frame is drawn. Where that memory lies
/// at the top of the heap, the heap would go back to the system at the end of every frame, and each of its pages would
/// fault again in the next: a frame of 5,000 objects made 44 calls to the system and took 10.3 to 11.1 ms, against 6.2
/// to 6.9 ms with the margin. So the heap keeps a margin at its top, which holds only memory that the frames touch
/// anyway.
void KeepHeapMargin();

}  // namespace marchland
