/*
 * writeProbe calls the process-wide probe only after setWriteProbe gave it a callable.
 */
#include "core/WriteProbe.h"

namespace {

WriteProbe& probe() {
    static WriteProbe instance;
    return instance;
}

}  // namespace

void setWriteProbe(WriteProbe p) { probe() = std::move(p); }

void writeProbe(const char* point) {
    if (probe()) probe()(point);
}
