#pragma once

#include <cerrno>

namespace files {

// Runs a system call again for as long as a signal interrupts it (-1 with
// errno EINTR); gives its last result, errno as the call left it.
//
//     const int fd = files::retryInterrupted([&] { return ::open(path, O_RDONLY); });
template <typename Call>
auto retryInterrupted(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace files
