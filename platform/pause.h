#pragma once

namespace platform {

// Blocks the calling thread; nothing else runs meanwhile.
void Pause(int milliseconds);

}  // namespace platform
