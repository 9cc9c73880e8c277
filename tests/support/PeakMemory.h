#pragma once
// How much resident memory a piece of work adds at its peak, whatever the process held or peaked at before.

#include <functional>
#include <optional>

// The growth of this process's resident memory at its peak while work runs, in megabytes; nothing where the
// system does not let the process set its peak back (work then does not run).
std::optional<long> PeakGrowthMegabytes(const std::function<void()>& work);
