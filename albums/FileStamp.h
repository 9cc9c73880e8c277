#pragma once
// FileStamp: what tells a file's content from its earlier one without reading it: its size, its last
// modification and its last status change (which a replacement that keeps the modification time still
// sets), each to the nanosecond.

#include "platform/base/String.h"

#include <cstdint>

struct FileStamp {
    std::int64_t size = -1;
    std::int64_t modified = 0;
    std::int64_t changed = 0;

    // The file's stamp now; size -1 when it cannot be read.
    static FileStamp Of(const CString& path);
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
