// The byte source of the GIF reader.

#include "image/GifByteSource.h"

#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes asked of the file per refill.
constexpr std::size_t kReadBufferSize = 16384;

} // namespace

// With no file, Refill fails at once, so the source ends exactly where the span ends; an empty
// span ends before its first byte.
CGifByteSource::CGifByteSource(std::span<const BYTE> bytes)
    : m_next(bytes.data()), m_end(bytes.data() + bytes.size()) {}

CGifByteSource::CGifByteSource(CFile& file) : m_file(&file), m_buffer(kReadBufferSize) {}

// Called only once every buffered byte is used, so the buffer can be overwritten from its start.
bool CGifByteSource::Refill() {
    if (!m_file)
        return false;
    UINT got = 0;
    try {
        got = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    } catch (CException* e) {
        // A read that throws counts as the end of the file.
        e->Delete();
        got = 0;
    }
    if (got == 0) {
        // A file that failed once is not asked again.
        m_file = nullptr;
        return false;
    }
    m_next = m_buffer.data();
    m_end = m_next + got;
    return true;
}

// Buffered bytes plus what the file holds past its position: 100 buffered with the file at 16384
// of 50000 gives 100 + 33616 = 33716.
std::uint64_t CGifByteSource::Remaining() const {
    const auto buffered = static_cast<std::uint64_t>(m_end - m_next);
    if (!m_file)
        return buffered;
    try {
        const ULONGLONG length = m_file->GetLength();
        const ULONGLONG position = m_file->GetPosition();
        return buffered + (length > position ? length - position : 0);
    } catch (CException* e) {
        e->Delete();
        // A file that cannot tell its length gives the largest value, so a size check against it
        // never refuses.
        return UINT64_MAX;
    }
}

bool CGifByteSource::Read(BYTE* out, std::size_t count) {
    while (count > 0) {
        if (m_next == m_end && !Refill())
            return false;
        const std::size_t part = std::min<std::size_t>(count, static_cast<std::size_t>(m_end - m_next));
        std::memcpy(out, m_next, part);
        m_next += part;
        out += part;
        count -= part;
    }
    return true;
}

// Moves past bytes in the same buffer-sized parts as Read, without copying them.
bool CGifByteSource::Skip(std::size_t count) {
    while (count > 0) {
        if (m_next == m_end && !Refill())
            return false;
        const std::size_t part = std::min<std::size_t>(count, static_cast<std::size_t>(m_end - m_next));
        m_next += part;
        count -= part;
    }
    return true;
}
