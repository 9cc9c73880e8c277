// The GIF LZW encoder: an open-addressing hash of (pixel, prefix) keys over 5003 slots, with a clear code
// whenever the code table is full. All coder state lives in one call.

#include "image/GifLzwEncoder.h"

#include "image/ImageImpl.h"

#include <array>
#include <cstdint>
#include <memory>

namespace {

constexpr int kMaxEncodeCodeSize = 12;
constexpr int kEncodeTableSize = 1 << kMaxEncodeCodeSize;
constexpr int kHashSize = 5003; // a prime somewhat above 4096
// 8 less the number of doublings of 5003 that stay below 65536.
constexpr int kHashShift = 4;
// 256 and 257 follow the 256 pixel values, so 9 bits are needed from the start.
constexpr int kStartCodeSize = 9;
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFree = 258;
constexpr std::size_t kMaxBlock = 254;

class Encoder {
public:
    explicit Encoder(std::vector<BYTE>& out) : m_out(out) { ClearHash(); }

    // Each pixel after the first lengthens the current string or closes it; then come the last
    // string, the end code, leftover bits as one byte and a partial block, leaving the empty
    // terminating sub-block to the caller.
    void Encode(const CImageImpl& image) {
        Output(kClearCode);
        PixelScan scan(image);
        int prefix = scan.Next();
        while (scan.HasMore())
            Add(scan.Next(), prefix);
        Output(prefix);
        Output(kEndCode);
        if (m_bitCount > 0)
            Emit(static_cast<BYTE>(m_bits));
        FlushBlock();
    }

private:
    // One byte per pixel from the top-left pixel, row by row down the picture.
    class PixelScan {
    public:
        // Counted in 64 bits so width times height cannot overflow.
        explicit PixelScan(const CImageImpl& image)
            : m_image(image), m_left(std::int64_t{image.GetWidth()} * image.GetHeight()) {}
        bool HasMore() const { return m_left > 0; }
        int Next() {
            // Rows are stored bottom-up, so the top row is the last one stored.
            const BYTE* row = m_image.GetBits() + static_cast<std::ptrdiff_t>(m_image.GetStride()) *
                                                      (m_image.GetHeight() - 1 - m_row);
            const int pixel = row[m_column];
            --m_left;
            if (++m_column == m_image.GetWidth()) {
                m_column = 0;
                ++m_row;
            }
            return pixel;
        }

    private:
        const CImageImpl& m_image;
        std::int64_t m_left;
        int m_column = 0;
        int m_row = 0;
    };

    void ClearHash() { m_keys.fill(-1); }

    void Add(int pixel, int& prefix) {
        // The pixel sits above the 12 prefix bits: pixel 5 after prefix 300 gives key 5 * 4096 +
        // 300 = 20780 and first slot (5 << 4) ^ 300 = 380.
        const std::int32_t key = (pixel << kMaxEncodeCodeSize) + prefix;
        int index = (pixel << kHashShift) ^ prefix;
        if (m_keys[index] == key) {
            prefix = m_codes[index];
            return;
        }
        if (m_keys[index] != -1) {
            // On a collision the probe steps back by 5003 minus the first slot, wrapping around,
            // until it meets the key or a slot without a positive key.
            const int step = index == 0 ? 1 : kHashSize - index;
            do {
                index -= step;
                if (index < 0)
                    index += kHashSize;
                if (m_keys[index] == key) {
                    prefix = m_codes[index];
                    return;
                }
            } while (m_keys[index] > 0);
        }
        // Not found: the prefix's code goes out, the pixel starts the next string, and the new
        // string takes the next free code in the slot where probing stopped.
        Output(prefix);
        prefix = pixel;
        if (m_freeCode < kEncodeTableSize) {
            m_codes[index] = static_cast<WORD>(m_freeCode++);
            m_keys[index] = key;
            return;
        }
        // With all 4096 codes given out, the table starts over and a clear code goes out, after
        // which the width returns to 9 bits.
        ClearHash();
        m_freeCode = kFirstFree;
        m_clearMarked = true;
        Output(kClearCode);
    }

    void Output(int code) {
        m_bits |= static_cast<std::uint32_t>(code) << m_bitCount;
        m_bitCount += m_codeSize;
        while (m_bitCount >= 8) {
            Emit(static_cast<BYTE>(m_bits));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
        // The width grows only after the code that needs it is written: at 9 bits the largest code
        // is 511, so when the free code reaches 512 the next code still goes out in 9 bits. At 12
        // bits the largest is 4096, which the free code never passes.
        if (m_freeCode > m_largestCode || m_clearMarked) {
            if (m_clearMarked) {
                m_codeSize = kStartCodeSize;
                m_largestCode = (1 << m_codeSize) - 1;
                m_clearMarked = false;
            } else {
                ++m_codeSize;
                m_largestCode = m_codeSize == kMaxEncodeCodeSize ? kEncodeTableSize : (1 << m_codeSize) - 1;
            }
        }
    }

    void Emit(BYTE byte) {
        m_block[m_blockFill++] = byte;
        if (m_blockFill == kMaxBlock)
            FlushBlock();
    }

    void FlushBlock() {
        if (m_blockFill == 0)
            return;
        m_out.push_back(static_cast<BYTE>(m_blockFill));
        m_out.insert(m_out.end(), m_block.begin(),
                     m_block.begin() + static_cast<std::ptrdiff_t>(m_blockFill));
        m_blockFill = 0;
    }

    std::vector<BYTE>& m_out;
    std::array<std::int32_t, kHashSize> m_keys;
    std::array<WORD, kHashSize> m_codes{};
    std::array<BYTE, kMaxBlock> m_block{};
    std::size_t m_blockFill = 0;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    int m_codeSize = kStartCodeSize;
    int m_largestCode = (1 << kStartCodeSize) - 1;
    int m_freeCode = kFirstFree;
    bool m_clearMarked = false;
};

} // namespace

// An image without bits or pixels adds nothing to out.
void EncodeGifPixels(const CImageImpl& image, std::vector<BYTE>& out) {
    if (!image.GetBits() || image.GetWidth() < 1 || image.GetHeight() < 1)
        return;
    auto encoder = std::make_unique<Encoder>(out);
    encoder->Encode(image);
}
