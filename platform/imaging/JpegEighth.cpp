// The decoder at an eighth. Its pixels are those of libjpeg's C code at that scale: jpeg_idct_1x1 and
// jpeg_idct_2x2 (jidctred.c), the plain upsampling and the C colour conversion, the path libjpeg takes with
// its SIMD code off. With SIMD on, libjpeg's 2 x 2 transform works in 16 and 32 bits and clamps its pixels
// where the C code wraps; a block whose values leave those ranges (only odd or damaged files have one)
// hands the whole file to libjpeg, so a thumbnail is the installed libjpeg's either way.
#include "platform/imaging/JpegEighth.h"

#include "platform/imaging/DibLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

// Bits a code is looked up by at once; longer codes are walked bit by bit.
constexpr int kLookBits = 10;
// Bits an AC code and its value are passed over by at once.
constexpr int kStepBits = 12;
// The most bits one coefficient takes: a code of 16 bits and 15 bits of value.
constexpr int kMostBitsPerCoefficient = 31;

// The entropy-coded bits of a scan. Past a marker or the end of the data it gives zeros, and counts
// them, so that a block that reads into them shows as data cut short.
class BitReader {
public:
    BitReader(const BYTE* data, std::size_t size) : m_next(data), m_end(data + size) {}

    // At least 57 bits in hand; called with fewer than 57. Bytes are read only before m_end: eight at
    // once where eight are left, else one at a time, a stuffed zero only where it is there.
    void Fill() {
        if (!m_atMarker && m_end - m_next >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, m_next, sizeof chunk);
            chunk = __builtin_bswap64(chunk);
            // Eight bytes without 0xFF, the common case, come in at once; the bits of a byte that only
            // partly fits come again with the next fill.
            const std::uint64_t inverted = ~chunk;
            if (((inverted - 0x0101010101010101) & ~inverted & 0x8080808080808080) == 0) {
                m_acc |= chunk >> m_bits;
                m_next += (63 - m_bits) >> 3;
                m_bits |= 56;
                return;
            }
        }
        while (m_bits <= 56) {
            std::uint64_t byte = 0;
            bool real = false;
            if (!m_atMarker && m_next < m_end) {
                if (*m_next != 0xFF) {
                    byte = *m_next++;
                    real = true;
                } else if (m_next + 1 < m_end && m_next[1] == 0x00) {
                    byte = 0xFF; // stuffed
                    m_next += 2;
                    real = true;
                } else {
                    m_atMarker = true;
                }
            }
            if (!real)
                m_padding += 8;
            m_acc |= byte << (56 - m_bits);
            m_bits += 8;
        }
    }
    int Bits() const { return m_bits; }
    // 1 <= count <= 16, and count bits in hand: the value is below 1 << count.
    unsigned Peek(int count) const { return static_cast<unsigned>(m_acc >> (64 - count)); }
    void Drop(int count) {
        m_acc <<= count;
        m_bits -= count;
    }
    // Whether bits were taken from beyond the data.
    bool Overrun() const { return m_bits < m_padding; }

    // Passes the restart marker with the given number, which must follow the data read so far.
    bool Restart(int number) {
        if (Overrun() || m_bits - m_padding >= 8)
            return false;
        if (m_end - m_next < 2 || m_next[0] != 0xFF || m_next[1] != JPEG_RST0 + number)
            return false;
        m_next += 2;
        m_acc = 0;
        m_bits = 0;
        m_padding = 0;
        m_atMarker = false;
        return true;
    }

private:
    const BYTE* m_next;
    const BYTE* m_end;
    std::uint64_t m_acc = 0;
    int m_bits = 0;
    int m_padding = 0;
    bool m_atMarker = false;
};

// Steps over AC coefficients found by one look-up of kStepBits bits: as many codes with their value bits
// as those bits hold whole, up to the end of the block; and the first of them alone, for a block that
// ends by its count of coefficients before the others.
struct AcStep {
    static constexpr std::uint8_t kEnd = 0x80; // in advance: the steps end the block

    std::uint8_t bits = 0; // 0: the first code or its value is longer
    std::uint8_t advance = 0;
    std::uint8_t firstBits = 0;
    std::uint8_t firstAdvance = 0;
};

// A Huffman table as libjpeg derives it: the codes of up to kLookBits bits by a look-up of that many
// bits, the longer ones by the largest code of each length.
struct HuffmanTable {
    struct Short {
        std::uint8_t length = 0; // 0: the code is longer, or no code starts so
        std::uint8_t symbol = 0;
    };
    std::array<Short, 1 << kLookBits> shortCodes{};
    std::array<std::int32_t, 18> maxCode{};
    std::array<std::int32_t, 17> valueOffset{};
    std::array<std::uint8_t, 256> values{};
    std::array<AcStep, 1 << kStepBits> steps{};

    // False for a table that libjpeg refuses: more codes than lengths allow, or a DC category above 15.
    // Every count is checked before a code of its length is written anywhere.
    bool Build(const JHUFF_TBL& table, bool dc) {
        int count = 0;
        for (int length = 1; length <= 16; ++length)
            count += table.bits[length];
        // Bound of values[index] below: index < count <= 256.
        if (count > 256)
            return false;
        std::copy_n(table.huffval, 256, values.begin());
        std::int32_t code = 0;
        int index = 0;
        for (int length = 1; length <= 16; ++length) {
            // The codes of this length are code .. code + bits - 1, and the code after them must still fit
            // the length (libjpeg's rule: no code is all ones). So every code is below 1 << length, and
            // (code << shift) | fill below 1 << kLookBits and 1 << kStepBits: the bound of shortCodes and
            // steps.
            if (code + table.bits[length] >= (std::int32_t{1} << length))
                return false;
            valueOffset[length] = index - code;
            for (int i = 0; i < table.bits[length]; ++i, ++index, ++code) {
                if (dc && values[index] > 15)
                    return false;
                if (length <= kLookBits) {
                    const int shift = kLookBits - length;
                    for (int fill = 0; fill < 1 << shift; ++fill)
                        shortCodes[(code << shift) | fill] = {static_cast<std::uint8_t>(length),
                                                              values[index]};
                }
                const int run = values[index] >> 4, size = values[index] & 15;
                if (!dc && length + size <= kStepBits) {
                    const int shift = kStepBits - length;
                    const int advance = size != 0 ? run + 1 : run == 15 ? 16 : AcStep::kEnd;
                    for (int fill = 0; fill < 1 << shift; ++fill)
                        steps[(code << shift) | fill] = {static_cast<std::uint8_t>(length + size),
                                                         static_cast<std::uint8_t>(advance), 0, 0};
                }
            }
            maxCode[length] = table.bits[length] ? code - 1 : -1;
            code <<= 1;
        }
        maxCode[17] = 0x7FFFFFFF;
        if (!dc)
            ChainSteps();
        return true;
    }

    // Each look-up's single step followed by the steps that its remaining bits hold whole.
    void ChainSteps() {
        const std::array<AcStep, 1 << kStepBits> single = steps;
        constexpr unsigned kMask = (1u << kStepBits) - 1;
        for (unsigned index = 0; index <= kMask; ++index) {
            AcStep& chained = steps[index];
            if (chained.bits == 0)
                continue;
            chained.firstBits = chained.bits;
            chained.firstAdvance = chained.advance;
            while (!(chained.advance & AcStep::kEnd) && chained.advance < DCTSIZE2) {
                // Masked: inside the steps.
                const AcStep& next = single[(index << chained.bits) & kMask];
                if (next.bits == 0 || chained.bits + next.bits > kStepBits)
                    break;
                chained.bits = static_cast<std::uint8_t>(chained.bits + next.bits);
                chained.advance = static_cast<std::uint8_t>(chained.advance + next.advance);
            }
        }
    }

    // The next symbol, -1 for a code that is no code of the table. The reader holds enough bits.
    int Decode(BitReader& reader) const {
        // Peek(kLookBits) is below the 1 << kLookBits short codes.
        const Short& found = shortCodes[reader.Peek(kLookBits)];
        if (found.length != 0) {
            reader.Drop(found.length);
            return found.symbol;
        }
        // length stays within 11 .. 16, inside maxCode and valueOffset; the mask keeps the index inside the
        // 256 values whatever the table, as libjpeg's does.
        int length = kLookBits + 1;
        while (static_cast<std::int32_t>(reader.Peek(length)) > maxCode[length]) {
            if (++length > 16)
                return -1;
        }
        const int symbol =
            values[(valueOffset[length] + static_cast<std::int32_t>(reader.Peek(length))) & 0xFF];
        reader.Drop(length);
        return symbol;
    }
};

// A coefficient's value bits as a signed number.
int Extend(unsigned bits, int size) {
    return bits < (1u << (size - 1)) ? static_cast<int>(bits) - (1 << size) + 1 : static_cast<int>(bits);
}

// libjpeg's sample of a transform's output, three bits finer than a sample and about 0: through its table
// that wraps values far outside 0 .. 255.
BYTE RangeLimit(int value) {
    const int index = value & 1023;
    if (index < 128)
        return static_cast<BYTE>(index + 128);
    if (index < 512)
        return 255;
    if (index < 896)
        return 0;
    return static_cast<BYTE>(index - 896);
}

// The positions of the coefficients in the order they come, and the last one again for runs past it: a
// coefficient's index is below 64 before its run of at most 15 is added.
constexpr std::array<std::uint8_t, DCTSIZE2 + 16> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33,
    40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36,
    29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54,
    47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63};

// A component of the scan: its tables and its plane of pixels.
struct Component {
    const HuffmanTable* dc;
    const HuffmanTable* ac;
    const UINT16* quantizers; // in the coefficients' positions
    int across;               // blocks in an MCU
    int down;
    int scale;  // pixels of a block along each side: 2 for chroma sampled 4:2:0, as libjpeg makes it
    int stride; // pixels in a row of the plane
    BYTE* plane;
    int predictor = 0;
};

// Reads the AC coefficients of a block and drops them. False for a damaged code.
bool SkipCoefficients(BitReader& reader, const HuffmanTable& ac) {
    for (int k = 1; k < DCTSIZE2;) {
        if (reader.Bits() < kMostBitsPerCoefficient)
            reader.Fill();
        // Peek(kStepBits) is below the 1 << kStepBits steps.
        const AcStep step = ac.steps[reader.Peek(kStepBits)];
        if (step.bits != 0) {
            // No end of block is coded after the last coefficient: the steps must all start before it.
            const int advance = step.advance & ~AcStep::kEnd;
            const bool whole = k + advance + (step.advance & AcStep::kEnd ? 1 : 0) <= DCTSIZE2;
            reader.Drop(whole ? step.bits : step.firstBits);
            const int taken = whole ? step.advance : step.firstAdvance;
            if (taken & AcStep::kEnd)
                break;
            k += taken;
            continue;
        }
        const int symbol = ac.Decode(reader);
        if (symbol < 0)
            return false;
        const int run = symbol >> 4, size = symbol & 15;
        if (size != 0) {
            reader.Drop(size);
            k += run + 1;
        } else if (run == 15) {
            k += 16;
        } else {
            break;
        }
    }
    return true;
}

// Reads the AC coefficients of a block into their positions. False for a damaged code.
bool ReadCoefficients(BitReader& reader, const HuffmanTable& ac, std::int16_t* block) {
    for (int k = 1; k < DCTSIZE2; ++k) {
        if (reader.Bits() < kMostBitsPerCoefficient)
            reader.Fill();
        const int symbol = ac.Decode(reader);
        if (symbol < 0)
            return false;
        const int run = symbol >> 4, size = symbol & 15;
        if (size != 0) {
            // k < 64 and run <= 15: inside kNaturalOrder, whose entries are inside the block.
            k += run;
            block[kNaturalOrder[k]] = static_cast<std::int16_t>(Extend(reader.Peek(size), size));
            reader.Drop(size);
        } else if (run == 15) {
            k += 15;
        } else {
            break;
        }
    }
    return true;
}

// Where libjpeg's SIMD 2 x 2 transform gives the C transform's results: it dequantises in 16 bits, sums
// in 32, keeps 16 bits of the first pass for the second and clamps the pixels, where the C code wraps
// them beyond 512 from the centre.
constexpr std::int64_t kSimdWord = 1 << 15;
constexpr std::int64_t kSimdDoubleWord = std::int64_t{1} << 31;
constexpr std::int64_t kSimdSameSample = 512;

bool Within(std::int64_t value, std::int64_t bound) {
    return value >= -bound && value < bound;
}

// libjpeg's reduced inverse transform to 2 x 2 pixels, in its fixed point, from the coefficients of the
// odd rows and columns (positions below 64). False, with nothing written, for a block whose pixels
// libjpeg's SIMD transform would make otherwise.
bool Transform2x2(const std::int16_t* block, const UINT16* quantizers, BYTE* out, int stride) {
    constexpr std::int64_t k1 = 29692, k3 = -10426, k5 = 6967, k7 = -5906;
    bool same = true;
    const auto dequantized = [&](int at) {
        const std::int64_t value = block[at] * static_cast<std::int16_t>(quantizers[at]);
        same = same && Within(value, kSimdWord);
        return value;
    };
    // The sum before it is scaled down, and the scaled value that goes on.
    const auto descaled = [&](std::int64_t sum, int bits, std::int64_t bound) {
        const std::int64_t value = sum >> bits;
        same = same && Within(sum, kSimdDoubleWord) && Within(value, bound);
        return value;
    };
    std::array<std::array<std::int64_t, DCTSIZE>, 2> work{};
    for (const int column : {0, 1, 3, 5, 7}) {
        const std::int64_t even = dequantized(column) * (1 << 15);
        const std::int64_t odd = dequantized(DCTSIZE * 7 + column) * k7 +
                                 dequantized(DCTSIZE * 5 + column) * k5 +
                                 dequantized(DCTSIZE * 3 + column) * k3 + dequantized(DCTSIZE + column) * k1;
        work[0][column] = descaled(even + odd + (1 << 12), 13, kSimdWord);
        work[1][column] = descaled(even - odd + (1 << 12), 13, kSimdWord);
    }
    std::array<int, 4> samples{};
    for (int row = 0; row < 2; ++row) {
        const std::array<std::int64_t, DCTSIZE>& w = work[row];
        const std::int64_t even = w[0] * (1 << 15);
        const std::int64_t odd = w[7] * k7 + w[5] * k5 + w[3] * k3 + w[1] * k1;
        samples[2 * row] = static_cast<int>(descaled(even + odd + (1 << 19), 20, kSimdSameSample));
        samples[2 * row + 1] = static_cast<int>(descaled(even - odd + (1 << 19), 20, kSimdSameSample));
    }
    if (!same)
        return false;
    out[0] = RangeLimit(samples[0]);
    out[1] = RangeLimit(samples[1]);
    out[stride] = RangeLimit(samples[2]);
    out[stride + 1] = RangeLimit(samples[3]);
    return true;
}

// Decodes a block into its pixels in the plane, from at on.
bool DecodeBlock(BitReader& reader, Component& component, BYTE* at) {
    if (reader.Bits() < kMostBitsPerCoefficient)
        reader.Fill();
    const int size = component.dc->Decode(reader);
    if (size < 0)
        return false;
    if (size != 0) {
        // Damaged files can make the sum run over: it wraps as libjpeg's does.
        component.predictor = static_cast<int>(static_cast<unsigned>(component.predictor) +
                                               static_cast<unsigned>(Extend(reader.Peek(size), size)));
        reader.Drop(size);
    }
    const auto dc = static_cast<std::int16_t>(component.predictor);
    if (component.scale == 1) {
        *at = RangeLimit((dc * static_cast<std::int16_t>(component.quantizers[0]) + 4) >> 3);
        return SkipCoefficients(reader, *component.ac);
    }
    std::array<std::int16_t, DCTSIZE2> block{};
    block[0] = dc;
    return ReadCoefficients(reader, *component.ac, block.data()) &&
           Transform2x2(block.data(), component.quantizers, at, component.stride);
}

// libjpeg's colour conversion from YCbCr, in its fixed point.
struct ColourTables {
    std::array<int, 256> crRed, cbBlue, crGreen, cbGreen;
    ColourTables() {
        constexpr int kScaleBits = 16;
        constexpr std::int64_t kHalf = std::int64_t{1} << (kScaleBits - 1);
        auto fix = [](double x) { return static_cast<std::int64_t>(x * (1 << kScaleBits) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const std::int64_t x = i - 128;
            crRed[i] = static_cast<int>((fix(1.40200) * x + kHalf) >> kScaleBits);
            cbBlue[i] = static_cast<int>((fix(1.77200) * x + kHalf) >> kScaleBits);
            crGreen[i] = static_cast<int>(-fix(0.71414) * x);
            cbGreen[i] = static_cast<int>(-fix(0.34414) * x + kHalf);
        }
    }
};

BYTE ClampSample(int value) {
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

// Whether the file is one this decoder takes.
bool IsPlainBaseline(const jpeg_decompress_struct& info) {
    if (info.progressive_mode || info.arith_code || info.data_precision != 8 ||
        info.comps_in_scan != info.num_components || info.Ss != 0 || info.Se != DCTSIZE2 - 1 ||
        info.Ah != 0 || info.Al != 0 || info.src == nullptr)
        return false;
    if (info.num_components == 1)
        return info.jpeg_color_space == JCS_GRAYSCALE;
    if (info.num_components != 3 || info.jpeg_color_space != JCS_YCbCr)
        return false;
    const jpeg_component_info* c = info.comp_info;
    const bool chromaWhole = c[1].h_samp_factor == 1 && c[1].v_samp_factor == 1 && c[2].h_samp_factor == 1 &&
                             c[2].v_samp_factor == 1;
    const int h = c[0].h_samp_factor, v = c[0].v_samp_factor;
    return chromaWhole && ((h == 1 && v == 1) || (h == 2 && v == 1) || (h == 2 && v == 2));
}

// The one scan of a file, decoded into a plane of pixels for each component.
class Scan {
public:
    explicit Scan(const jpeg_decompress_struct& info)
        : m_info(info), m_width(static_cast<int>((info.image_width + 7) / 8)),
          m_height(static_cast<int>((info.image_height + 7) / 8)), m_interleaved(info.comps_in_scan > 1),
          m_mcusAcross(DivideUp(m_width, m_interleaved ? info.max_h_samp_factor : 1)),
          m_mcusDown(DivideUp(m_height, m_interleaved ? info.max_v_samp_factor : 1)) {}

    // The components' tables and planes. False for tables that libjpeg refuses or lacks.
    bool Prepare() {
        for (int i = 0; i < m_info.comps_in_scan; ++i) {
            const jpeg_component_info& c = *m_info.cur_comp_info[i];
            if (c.dc_tbl_no >= NUM_HUFF_TBLS || c.ac_tbl_no >= NUM_HUFF_TBLS ||
                c.quant_tbl_no >= NUM_QUANT_TBLS)
                return false;
            const JHUFF_TBL* dc = m_info.dc_huff_tbl_ptrs[c.dc_tbl_no];
            const JHUFF_TBL* ac = m_info.ac_huff_tbl_ptrs[c.ac_tbl_no];
            const JQUANT_TBL* quant = m_info.quant_tbl_ptrs[c.quant_tbl_no];
            if (!dc || !ac || !quant || !m_dcTables[c.dc_tbl_no].Build(*dc, true) ||
                !m_acTables[c.ac_tbl_no].Build(*ac, false))
                return false;
            Component& component = m_components[i];
            component.dc = &m_dcTables[c.dc_tbl_no];
            component.ac = &m_acTables[c.ac_tbl_no];
            component.quantizers = quant->quantval;
            component.across = m_interleaved ? c.h_samp_factor : 1;
            component.down = m_interleaved ? c.v_samp_factor : 1;
            component.scale = m_interleaved ? BlockScale(c) : 1;
            component.stride = m_mcusAcross * component.across * component.scale;
            m_planes[i].resize(static_cast<std::size_t>(component.stride) * m_mcusDown * component.down *
                               component.scale);
            component.plane = m_planes[i].data();
        }
        return true;
    }

    // False for data that is damaged or cut short.
    bool Decode() {
        BitReader reader(m_info.src->next_input_byte, m_info.src->bytes_in_buffer);
        const int interval = static_cast<int>(m_info.restart_interval);
        int untilRestart = interval, restart = 0;
        for (int my = 0; my < m_mcusDown; ++my) {
            for (int mx = 0; mx < m_mcusAcross; ++mx) {
                if (interval != 0 && untilRestart-- == 0) {
                    if (!reader.Restart(restart))
                        return false;
                    restart = (restart + 1) & 7;
                    untilRestart = interval - 1;
                    for (Component& component : m_components)
                        component.predictor = 0;
                }
                if (!DecodeMcu(reader, mx, my))
                    return false;
            }
            if (reader.Overrun())
                return false;
        }
        return true;
    }

    // The DIB, rows bottom first, each row's padding cleared.
    bool WriteDib(DibBlockMaker make, void* context) const {
        const bool grey = m_info.num_components == 1;
        const int bitsPerPixel = grey ? 8 : 24;
        std::vector<RGBQUAD> palette;
        for (int i = 0; grey && i < 256; ++i)
            palette.push_back(RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
        BYTE* block = make(DibBlockBytes(m_width, m_height, bitsPerPixel, palette.size()), context);
        if (!block)
            return false;
        BYTE* bottom = WriteDibHead(block, m_width, m_height, bitsPerPixel, palette);
        const std::size_t rowBytes = static_cast<std::size_t>(DibRowBytes(m_width, bitsPerPixel));
        const std::size_t pixelBytes = static_cast<std::size_t>(m_width) * (bitsPerPixel / 8);
        for (int y = 0; y < m_height; ++y) {
            BYTE* out = bottom + rowBytes * static_cast<std::size_t>(m_height - 1 - y);
            if (grey)
                std::memcpy(out, Plane(0).plane + static_cast<std::size_t>(y) * Plane(0).stride, pixelBytes);
            else
                ConvertRow(y, out);
            std::memset(out + pixelBytes, 0, rowBytes - pixelBytes);
        }
        return true;
    }

private:
    static int DivideUp(int value, int by) { return (value + by - 1) / by; }

    // libjpeg's choice: a chroma component sampled at half the luma's resolution both ways comes out of
    // its reduced transform at twice the size, rather than upsampled afterwards.
    int BlockScale(const jpeg_component_info& c) const {
        int scale = 1;
        while (scale < DCTSIZE && m_info.max_h_samp_factor % (c.h_samp_factor * scale * 2) == 0 &&
               m_info.max_v_samp_factor % (c.v_samp_factor * scale * 2) == 0)
            scale *= 2;
        return scale;
    }

    // A plane holds mcusDown * down * scale rows of stride = mcusAcross * across * scale pixels: with
    // mx, my, h and v below their counts, a block's scale x scale pixels lie inside it.
    bool DecodeMcu(BitReader& reader, int mx, int my) {
        for (int i = 0; i < m_info.comps_in_scan; ++i) {
            Component& c = m_components[i];
            for (int v = 0; v < c.down; ++v) {
                BYTE* row = c.plane + static_cast<std::size_t>((my * c.down + v) * c.scale) * c.stride;
                for (int h = 0; h < c.across; ++h)
                    if (!DecodeBlock(reader, c, row + (mx * c.across + h) * c.scale))
                        return false;
            }
        }
        return true;
    }

    // The component of the file's index (luma first), wherever the scan has it.
    const Component& Plane(int index) const {
        for (int i = 0; i < m_info.comps_in_scan; ++i)
            if (m_info.cur_comp_info[i] == &m_info.comp_info[index])
                return m_components[i];
        return m_components[index];
    }

    // libjpeg's conversion of a row, each chroma sample repeated over the luma pixels it covers. y and
    // x lie inside the picture's m_height x m_width blocks, which the MCUs cover, and a chroma plane
    // covers the same MCUs at across and down luma pixels a sample; cb and cr are bytes, inside the
    // tables.
    void ConvertRow(int y, BYTE* out) const {
        static const ColourTables colours;
        const Component &luma = Plane(0), &blue = Plane(1), &red = Plane(2);
        const int across = (luma.across * luma.scale) / (blue.across * blue.scale);
        const int down = (luma.down * luma.scale) / (blue.down * blue.scale);
        const BYTE* l = luma.plane + static_cast<std::size_t>(y) * luma.stride;
        const BYTE* b = blue.plane + static_cast<std::size_t>(y / down) * blue.stride;
        const BYTE* r = red.plane + static_cast<std::size_t>(y / down) * red.stride;
        for (int x = 0; x < m_width; ++x, out += 3) {
            const int cb = b[x / across], cr = r[x / across];
            out[0] = ClampSample(l[x] + colours.cbBlue[cb]);
            out[1] = ClampSample(l[x] + ((colours.cbGreen[cb] + colours.crGreen[cr]) >> 16));
            out[2] = ClampSample(l[x] + colours.crRed[cr]);
        }
    }

    const jpeg_decompress_struct& m_info;
    int m_width;
    int m_height;
    bool m_interleaved;
    int m_mcusAcross;
    int m_mcusDown;
    std::array<HuffmanTable, NUM_HUFF_TBLS> m_dcTables;
    std::array<HuffmanTable, NUM_HUFF_TBLS> m_acTables;
    std::array<Component, MAX_COMPS_IN_SCAN> m_components{};
    std::array<std::vector<BYTE>, MAX_COMPS_IN_SCAN> m_planes;
};

} // namespace

bool DecodeJpegEighth(const jpeg_decompress_struct& info, DibBlockMaker make, void* context) {
    if (!IsPlainBaseline(info))
        return false;
    Scan scan(info);
    return scan.Prepare() && scan.Decode() && scan.WriteDib(make, context);
}
