#pragma once
// Work that may run beside its caller, on a thread of its own when the system gives one.

#include <system_error>
#include <thread>
#include <utility>

// The work on a thread of its own, joined when the returned object goes. When the system gives no thread
// the object is empty and the work is left undone: a caller whose work must happen then does it itself.
template <class Work>
std::jthread StartBeside(Work&& work) {
    try {
        return std::jthread(std::forward<Work>(work));
    } catch (const std::system_error&) {
        return {};
    }
}
