#pragma once

// Hands memory freed by a large document job back to the system: the allocator keeps freed
// blocks for reuse, and a workbook or report of the largest installation frees hundreds of MB.
namespace memoryrelease {
void toSystem();
} // namespace memoryrelease
