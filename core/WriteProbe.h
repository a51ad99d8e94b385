#pragma once

#include <functional>

// A point inside a database write that a test can stop at, for instance to
// kill the process while its transaction is open. No-op unless a probe is set.
using WriteProbe = std::function<void(const char* point)>;

void setWriteProbe(WriteProbe probe);
void writeProbe(const char* point);
